/*
 * Shows two lists, one at a time: members with a birthday in the coming days and the member events
 * of one day. The constructor fills both through the shared database connection and then picks the
 * list to show, so HasReminders can be asked before the dialog is displayed. Card input is held on
 * RouteNone from construction until done, which also saves the start-up choice.
 */
#include "FrmRemind.h"

#include "DbWork.h"
#include "Forms.h"
#include "Globals.h"
#include "ListView.h"
#include "MemberState.h"
#include "MsgBox.h"
#include "Numbers.h"
#include "Settings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// A look-ahead this long covers every day of the year.
constexpr int WholeYear = 366;

// The look-ahead in days: the largest whole number not above the setting.
int lookAheadDays()
{
    // The setting is rounded down and then limited to 0 to 366: "7.9" gives 7, "500" gives 366 and
    // "-3" gives 0. A result of 0 turns the birthday list off.
    const double n = std::floor(ParseNum(ReadSetting("txtian")));
    return int(WholeChecked(n, 0, WholeYear).value_or(n > 0 ? WholeYear : 0));
}

// Both parts are zero-padded, so comparing these texts gives calendar order within a year.
QString monthDay(const QDate &d)
{
    return d.toString("MM-dd");
}

QString birthdayText(const QString &stored)
{
    const QDateTime dt = StoredDateTime(stored);
    return dt.isValid() ? dt.toString(QStringLiteral("MM月dd日")) : QString();
}

} // namespace

FrmRemind::FrmRemind(QWidget *parent, const QDate &today) : QDialog(parent)
{
    setObjectName("FrmRemind");
    setWindowTitle(QStringLiteral("会员提醒"));
    route_.emplace(RouteNone);

    cmdSr = MakeButton(this, "cmdSr", QStringLiteral("生日提醒"));
    cmdSj = MakeButton(this, "cmdSj", QStringLiteral("事件提醒"));
    lvSr = new ListView(this, "lvSr",
                        {{QStringLiteral("会员卡号")},
                         {QStringLiteral("会员姓名")},
                         {QStringLiteral("性别"), CellFormat::Text, true},
                         {QStringLiteral("会员类别"), CellFormat::Text, true},
                         {QStringLiteral("会员生日")}});
    lvSj = new ListView(this, "lvSj",
                        {{QStringLiteral("会员卡号")},
                         {QStringLiteral("会员姓名")},
                         {QStringLiteral("提醒类型"), CellFormat::Text, true},
                         {QStringLiteral("提醒内容")}});
    chkShow = MakeCheck(this, "chkShow", QStringLiteral("启动软件时提示(&S)"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdSr);
    buttons->addWidget(cmdSj);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(lvSr, 1);
    layout->addWidget(lvSj, 1);
    layout->addWidget(chkShow);

    connect(cmdSr, &QPushButton::clicked, this, &FrmRemind::cmdSr_Click);
    connect(cmdSj, &QPushButton::clicked, this, &FrmRemind::cmdSj_Click);

    // The events list is the starting view, set before any reading so that exactly one list is
    // visible whatever the database work does.
    showList(lvSj);
    RunDbWork([&] {
        // Read first: a choice that could not be read is never written back.
        chkShow->setChecked(ReadSetting("showtx") == "yes");
        showtxRead_ = true;
        const int days = lookAheadDays();
        cmdSr->setEnabled(days >= 1);
        if (days >= 1) fillBirthdays(today, days);
        fillEvents(today);
    });
    // Birthdays take precedence when there are some; otherwise the events stay in view, even if
    // empty.
    if (lvSr->rowCount() > 0) showList(lvSr);
}

bool FrmRemind::HasReminders() const
{
    return lvSr->rowCount() > 0 || lvSj->rowCount() > 0;
}

// The length test leaves out null and short dates, from which no month and day could be cut. For
// "1990-05-17" the substr call, counting from 1, yields "05-17".
void FrmRemind::fillBirthdays(const QDate &today, int days)
{
    // Month and day of the stored "yyyy-MM-dd ..." text, compared as "MM-dd".
    QString sql = "select id, name, sex, lv, csny from mber where length(csny) >= 10";
    QVariantList params;
    // A whole year needs no date condition. With one, 366 days from 2025-03-10 would end on
    // 2026-03-10, and the range "03-10" to "03-10" would match a single day.
    if (days < WholeYear) {
        const QString first = monthDay(today);
        // Today counts as the first day, hence the minus one. Five days from 12-30 end on 01-03;
        // first is then the greater text, and the "or" form is chosen.
        const QString last = monthDay(today.addDays(days - 1));
        // A window across the year end keeps the days after first and those up to last.
        sql += first <= last ? " and substr(csny, 6, 5) >= ? and substr(csny, 6, 5) <= ?"
                             : " and (substr(csny, 6, 5) >= ? or substr(csny, 6, 5) <= ?)";
        params << first << last;
    }
    OpenDb();
    lvSr->fillFromQuery(sql, params, [](const Recordset &rs, ListRows &row) {
        row.read(rs, 0);
        row.read(rs, 1);
        row.text(SexText(rs.value("sex")));
        row.read(rs, 3);
        row.text(birthdayText(rs.text("csny")));
    });
    CloseDb();
}

// The half-open range takes every time of day on the given date and nothing from the next. The
// left join keeps events whose member record no longer exists, with a null name.
void FrmRemind::fillEvents(const QDate &today)
{
    OpenDb();
    lvSj->fillFromQuery("select sjtx.MberID, mber.name, sjtx.lx, sjtx.ps from sjtx "
                        "left join mber on mber.id = sjtx.MberID where sjtx.txsj >= ? and sjtx.txsj < ?",
                        {DateText(today), DateText(today.addDays(1))}, [](const Recordset &rs, ListRows &row) {
                            for (int c = 0; c < 4; ++c) row.read(rs, c);
                        });
    CloseDb();
}

void FrmRemind::showList(ListView *list)
{
    lvSr->setVisible(list == lvSr);
    lvSj->setVisible(list == lvSj);
    if (list == lvSr) MarkActiveTab(cmdSr, cmdSj);
    else MarkActiveTab(cmdSj, cmdSr);
}

void FrmRemind::cmdSr_Click()
{
    showList(lvSr);
}

void FrmRemind::cmdSj_Click()
{
    showList(lvSj);
}

void FrmRemind::done(int result)
{
    RunDbWork([&] { if (showtxRead_) WriteSetting("showtx", chkShow->isChecked() ? "yes" : "no"); });
    // Ends the card block before the base class closes the dialog, so handlers of its closing
    // signals already run under the earlier route.
    route_.reset();
    QDialog::done(result);
}
