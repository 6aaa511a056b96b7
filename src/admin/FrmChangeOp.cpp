/*
 * Shows what the operator took in a period and ends the shift or the program on confirmation. The
 * constructor sets the period from login to now and runs the statistics at once; that first
 * successful run also fixes the figures for the handover row. Later searches change only what is
 * displayed. Confirming writes the row, makes the backup, disconnects the reader and sets the
 * global isExitOK, which the opener reads after exec().
 */
#include "FrmChangeOp.h"

#include "CutSum.h"
#include "DbBackup.h"
#include "DbWork.h"
#include "DeskState.h"
#include "Forms.h"
#include "Globals.h"
#include "ListView.h"
#include "Money.h"
#include "Numbers.h"
#include "ReportFrame.h"
#include "Settings.h"
#include "ShellOpen.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// Drops the milliseconds, which the time fields do not display: 08:30:15.750 becomes 08:30:15.
QTime wholeSeconds(const QTime &t)
{
    return QTime(t.hour(), t.minute(), t.second());
}

} // namespace

FrmChangeOp::FrmChangeOp(QWidget *parent) : QDialog(parent)
{
    setObjectName("FrmChangeOp");
    setWindowTitle(QStringLiteral("操作员交班"));
    isExit = false;
    // This global outlives the window. Without the reset, a cancelled window could return the
    // confirmation of an earlier one.
    isExitOK = false;

    dtStart = new QDateEdit(this);
    TimeStart = new QTimeEdit(this);
    dtEnd = new QDateEdit(this);
    TimeEnd = new QTimeEdit(this);
    for (QDateEdit *d : {dtStart, dtEnd}) {
        d->setDisplayFormat("yyyy-MM-dd");
        d->setCalendarPopup(true);
    }
    for (QTimeEdit *t : {TimeStart, TimeEnd}) t->setDisplayFormat("HH:mm:ss");
    dtStart->setObjectName("dtStart");
    TimeStart->setObjectName("TimeStart");
    dtEnd->setObjectName("dtEnd");
    TimeEnd->setObjectName("TimeEnd");
    cmdSearch = MakeButton(this, "cmdSearch", QStringLiteral("查询(&S)"));

    auto *period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("起始时间："), this));
    period->addWidget(dtStart);
    period->addWidget(TimeStart);
    period->addSpacing(12);
    period->addWidget(new QLabel(QStringLiteral("截止时间："), this));
    period->addWidget(dtEnd);
    period->addWidget(TimeEnd);
    period->addWidget(cmdSearch);
    period->addStretch();

    const QString tabCaptions[3] = {QStringLiteral("综合信息"), QStringLiteral("消费信息"),
                                    QStringLiteral("会员充值记录")};
    auto *tabs = new QHBoxLayout;
    auto *stack = new QStackedWidget(this);
    for (int i = 0; i < 3; ++i) {
        cmdOp[i] = MakeButton(this, QStringLiteral("cmdOp_%1").arg(i), tabCaptions[i]);
        connect(cmdOp[i], &QPushButton::clicked, this, [this, i] { cmdOp_Click(i); });
        tabs->addWidget(cmdOp[i]);
    }
    tabs->addStretch();
    lvXf = new ListView(this, "lvXf",
                        {{QStringLiteral("流水编号")},
                         {QStringLiteral("会员卡号")},
                         {QStringLiteral("会员姓名")},
                         {QStringLiteral("消费金额"), CellFormat::Yuan},
                         {QStringLiteral("消费时间")}});
    lvCz = new ListView(this, "lvCz",
                        {{QStringLiteral("会员卡号")},
                         {QStringLiteral("会员姓名")},
                         {QStringLiteral("会员付款"), CellFormat::Yuan},
                         {QStringLiteral("实际充值"), CellFormat::Yuan},
                         {QStringLiteral("优惠说明")},
                         {QStringLiteral("充值时间")}});
    // The position in picOp is also the index of the tab button and of cmdOp_Click. buildSummary()
    // creates the Label2 labels, so it must run before the statistics and before setExitMode().
    picOp[0] = buildSummary();
    picOp[1] = lvXf;
    picOp[2] = lvCz;
    for (int i = 0; i < 3; ++i) {
        picOp[i]->setObjectName(QStringLiteral("picOp_%1").arg(i));
        stack->addWidget(picOp[i]);
    }

    chkJilu = new QCheckBox(QStringLiteral("记录本次交班信息(&I)"), this);
    chkJilu->setObjectName("chkJilu");
    chkJilu->setChecked(true);
    chkBk = new QCheckBox(QStringLiteral("备份数据(&B)"), this);
    chkBk->setObjectName("chkBk");
    cmdSelBkPath = MakeButton(this, "cmdSelBkPath", QStringLiteral("选择备份路径..."));
    cmdPrint = MakeButton(this, "cmdPrint", QStringLiteral("打印"));
    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("确认交班(&E)"));
    cmdCC = MakeButton(this, "cmdCC", QStringLiteral("取消(&C)"));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(chkJilu);
    bottom->addWidget(chkBk);
    bottom->addWidget(cmdSelBkPath);
    bottom->addLayout(ButtonRow({cmdPrint, cmdOK, cmdCC}), 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(period);
    layout->addLayout(tabs);
    layout->addWidget(stack, 1);
    layout->addLayout(bottom);
    resize(720, 480);

    connect(cmdSearch, &QPushButton::clicked, this, &FrmChangeOp::cmdSearch_Click);
    connect(cmdSelBkPath, &QPushButton::clicked, this, &FrmChangeOp::cmdSelBkPath_Click);
    connect(cmdOK, &QPushButton::clicked, this, &FrmChangeOp::cmdOK_Click);
    connect(cmdCC, &QPushButton::clicked, this, &QDialog::reject);

    // The default period starts at the login, so it covers the whole shift.
    dtStart->setDate(LoginTime.date());
    TimeStart->setTime(wholeSeconds(LoginTime.time()));
    // Read once, so that the date and the time belong to the same moment even around midnight.
    const QDateTime now = QDateTime::currentDateTime();
    dtEnd->setDate(now.date());
    TimeEnd->setTime(wholeSeconds(now.time()));
    cmdOp_Click(0);
    // Must come after the period is set and the lists and labels exist, since it uses all of them.
    cmdSearch_Click();
    // Restores the choice that backUp() stored at the last confirmation. If the read fails, the
    // box stays unchecked.
    RunDbWork([this] { chkBk->setChecked(ReadSetting("exitbk") == "yes"); });
}

// Builds the first tab as a column of eight labels. Labels 0 and 2 start empty and get the period
// and the operator from runStatistics(), which also rewrites labels 3 to 7 with their amounts.
// Label 1 is the heading.
QWidget *FrmChangeOp::buildSummary()
{
    auto *panel = new QWidget(this);
    auto *column = new QVBoxLayout(panel);
    const QString captions[8] = {QString(),
                                 QStringLiteral("交班统计"),
                                 QString(),
                                 QStringLiteral("现金消费："),
                                 QStringLiteral("储值卡消费："),
                                 QStringLiteral("退货金额："),
                                 QStringLiteral("营业金额："),
                                 QStringLiteral("充值实收现金：")};
    for (int i = 0; i < 8; ++i) {
        Label2[i] = new QLabel(captions[i], panel);
        Label2[i]->setObjectName(QStringLiteral("Label2_%1").arg(i));
        column->addWidget(Label2[i]);
    }
    QFont heading = Label2[1]->font();
    heading.setBold(true);
    heading.setPointSize(heading.pointSize() + 4);
    Label2[1]->setFont(heading);
    column->addStretch();
    return panel;
}

// Changes the captions only; confirming takes the same steps in both modes. It is called after
// construction, when the labels and buttons exist.
void FrmChangeOp::setExitMode()
{
    isExit = true;
    setWindowTitle(QStringLiteral("退出系统"));
    Label2[1]->setText(QStringLiteral("退出统计"));
    cmdOK->setText(QStringLiteral("确认退出(&X)"));
}

void FrmChangeOp::cmdOp_Click(int index)
{
    // Each inactive button is passed together with the active one, so one click makes two calls.
    for (int i = 0; i < 3; ++i)
        if (i != index) MarkActiveTab(cmdOp[index], cmdOp[i]);
    // Adding a page to the stack made the stack its parent, so the stack can be found from the
    // page without a member of its own.
    qobject_cast<QStackedWidget *>(picOp[index]->parentWidget())->setCurrentWidget(picOp[index]);
}

void FrmChangeOp::cmdSearch_Click()
{
    RunDbWork([this] { runStatistics(); });
}

// Every running sum is cut to 2 decimals after each addition; the amounts are
// read first and summed once the results are closed. Only the first run sets
// the figures of the handover row.
void FrmChangeOp::runStatistics()
{
    const QString from = DateTimeText(QDateTime(dtStart->date(), TimeStart->time()));
    const QString to = DateTimeText(QDateTime(dtEnd->date(), TimeEnd->time()));
    Label2[0]->setText(QStringLiteral("统计时间：") + from + QStringLiteral(" 至 ") + to);
    Label2[2]->setText(QStringLiteral("操作员：") + OperatorName);
    // The order matches the three placeholders shared by the queries below. "between" includes
    // both ends, so a record stamped exactly at the start or end second counts.
    const QVariantList period{from, to, OperatorName};
    QList<double> cash, card, returns, returnsCash, returnsBalance, rechargeCash, rechargeCredited;
    // The new rows are collected apart from the visible lists. A DbError during reading leaves
    // this method before setRows(), so the lists keep their earlier content.
    ListRows consumptions = lvXf->newRows();
    ListRows recharges = lvCz->newRows();

    OpenDb();
    // The left join keeps a consumption whose member has no row in mber; an inner join would drop
    // it from the totals.
    DbRs.open("select con.ID, con.MberID, con.xjfk, con.czkfk, con.createtime, mber.name from con"
              " left join mber on mber.id = con.MberID"
              " where con.createtime between ? and ? and con.czy = ?",
              DbConn, period);
    for (; !DbRs.eof(); DbRs.moveNext()) {
        // cash and card get one entry per row, so their index is also the row number when the
        // amounts are filled in later.
        cash << DbRs.number("xjfk");
        card << DbRs.number("czkfk");
        consumptions.text(DbRs.text("ID"));
        consumptions.read(DbRs, "MberID");
        consumptions.read(DbRs, "name");
        consumptions.empty();  // the amount, once the results are closed
        consumptions.read(DbRs, "createtime");
    }
    DbRs.open("select je, thfs from thjl where createtime between ? and ? and czy = ?", DbConn, period);
    for (; !DbRs.eof(); DbRs.moveNext()) {
        // Each return enters the total and exactly one of two parts: a thfs other than 0 goes to
        // the balance part, 0 to the cash part.
        returns << DbRs.number("je");
        (DbRs.whole("thfs") != 0 ? returnsBalance : returnsCash) << DbRs.number("je");
    }
    DbRs.open("select MberID, mbername, ssje, Czje, yhsm, createtime from czjl"
              " where createtime between ? and ? and czy = ?",
              DbConn, period);
    for (; !DbRs.eof(); DbRs.moveNext()) {
        rechargeCash << DbRs.number("ssje");
        rechargeCredited << DbRs.number("Czje");
        // The six selected columns stand in the order of the columns of lvCz; changing one order
        // requires changing the other.
        for (int c = 0; c < 6; ++c) recharges.read(DbRs, c);
    }
    CloseDb();

    // Fills column 3, left empty above. A row with 10.50 in cash and 5.25 from the card shows
    // 15.75.
    for (int i = 0; i < consumptions.rowCount(); ++i) consumptions.setNumber(i, 3, Trunc2(cash[i] + card[i]));
    // The values follow the member order of Recorded. All are doubles, so a swapped pair would
    // compile and put amounts under the wrong heading.
    const Recorded sums{CutSum(cash),         CutSum(card),        CutSum(returns),
                        CutSum(rechargeCash), CutSum(rechargeCredited), CutSum(returnsCash),
                        CutSum(returnsBalance)};
    lvXf->setRows(std::move(consumptions));
    lvCz->setRows(std::move(recharges));
    Label2[3]->setText(QStringLiteral("现金消费：") + YuanText(sums.cash));
    Label2[4]->setText(QStringLiteral("储值卡消费：") + YuanText(sums.card));
    Label2[5]->setText(QStringLiteral("退货金额：") + YuanText(sums.returns));
    // Turnover is cash plus card consumption; returns are shown separately and not deducted. With
    // 100 cash, 50 card and 20 returned, it shows 150.
    Label2[6]->setText(QStringLiteral("营业金额：") + YuanText(sums.cash + sums.card));
    Label2[7]->setText(QStringLiteral("充值实收现金：") + YuanText(sums.rechargeCash));
    // Reached only when all reading succeeded, so after a failed first run the next successful one
    // supplies the figures.
    if (!frozen_) {
        recorded_ = sums;
        frozen_ = true;
    }
}

void FrmChangeOp::cmdSelBkPath_Click()
{
    const QString folder = BrowseFolder(this, QStringLiteral("请选择备份数据存放的文件夹："));
    // Without a folder the stored path stays as it is.
    if (folder.isEmpty()) return;
    try {
        WriteSetting("bkpath", FolderWithSlash(folder));
    } catch (const DbError &) {
        // The folder choice reports nothing, as the confirmation does.
    }
}

// Each step runs whatever became of the earlier ones; none reports a failure,
// so the operator is never kept from ending the shift.
void FrmChangeOp::cmdOK_Click()
{
    // The row is written before the backup, so that the copy already contains this handover.
    if (chkJilu->isChecked()) writeHandoverRow();
    backUp();
    // There may be no current desk, in which case there is nothing to disconnect.
    if (DeskState *desk = DeskState::current()) desk->disconnectCardReader();
    // Has to be set before the window closes, because the opener reads it as soon as exec()
    // returns.
    isExitOK = true;
    accept();
}

void FrmChangeOp::writeHandoverRow()
{
    // The end of the shift is taken from the end fields as they stand at confirmation, in whole
    // seconds.
    const QString jbtime = DateTimeText(QDateTime(dtEnd->date(), wholeSeconds(TimeEnd->time())));
    try {
        OpenDb();
        // Takes the amounts from recorded_, not from the labels: yyje is cash plus card
        // consumption, ssxj the cash received for recharges, czje the amount credited, and thfhxj
        // and thfhcz the returns in cash and to the balance.
        DbConn.exec("insert into jbjl (czy, logintime, jbtime, yyje, ssxj, czje, thfhxj, thfhcz)"
                    " values (?, ?, ?, ?, ?, ?, ?, ?)",
                    {OperatorName, DateTimeText(LoginTime), jbtime, Money9(recorded_.cash + recorded_.card),
                     recorded_.rechargeCash, recorded_.rechargeCredited, recorded_.returnsCash,
                     recorded_.returnsBalance});
    } catch (const DbError &) {
        // A handover that cannot be recorded still ends the shift.
    }
    // Stands after the try block, so the shared objects are closed whether or not the insert
    // succeeded.
    CloseDb();
}

void FrmChangeOp::backUp()
{
    const bool wanted = chkBk->isChecked();
    try {
        // The path is read only when a backup is wanted. An empty path means no backup, and the
        // failure text of BackupDatabase is dropped on purpose.
        const QString folder = wanted ? ReadSetting("bkpath") : QString();
        if (!folder.isEmpty()) BackupDatabase(folder);
    } catch (const DbError &) {
    }
    try {
        // Has its own try block, so the choice is remembered even when reading the path or the
        // backup has thrown. The constructor compares with "yes".
        WriteSetting("exitbk", wanted ? "yes" : "no");
    } catch (const DbError &) {
    }
}
