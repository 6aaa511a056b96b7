// Showing a member on the desk: the labels, the four history lists and the
// goods lines of the chosen consumption.
#include "FrmMain.h"

#include "CardPause.h"
#include "Forms.h"
#include "Globals.h"
#include "ListView.h"
#include "MemberState.h"
#include "Money.h"
#include "MsgBox.h"
#include "Numbers.h"
#include "ProgressWindows.h"

#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <memory>

namespace {

// A stored date/time, or a date alone meaning its first moment.
QString dateOnly(const QString &stored)
{
    const QDateTime dt = StoredDateTime(stored);
    return dt.isValid() ? DateText(dt.date()) : stored;
}

// A member's records in table, newest first with the record number as
// tie-break, read page by page; the select list begins with ID, createtime.
PagedQuery newestFirst(const QString &columns, const QString &table, const QString &member,
                       std::function<void(const Recordset &, ListRows &)> row)
{
    const QString select = "select " + columns + " from " + table + " where MberID = ?1 ";
    return {select + "order by createtime desc, ID desc limit ?2",
            select + "and createtime <= ?2 and (createtime < ?2 or ID < ?3) order by createtime desc, ID desc limit ?4",
            {member},
            {1, 0},
            std::move(row)};
}

struct Totals {
    int count = 0;
    double amount = 0;
};

// The number of a member's consumptions and the sum of their amounts, read
// from the index alone. An amount that is not a number counts as 0.
Totals consumptionTotals(const QString &member)
{
    DbRs.open("select count(*), total(case typeof(czkfk) when 'text' then 0 else czkfk end) + "
              "total(case typeof(xjfk) when 'text' then 0 else xjfk end) from con where MberID = ?",
              DbConn, {member});
    const Totals totals{int(DbRs.whole(0)), DbRs.number(1)};
    DbRs.close();
    return totals;
}

} // namespace

void FrmMain::ShowMber(const QString &theID)
{
    if (showingMember_) return;
    const QScopedValueRollback<bool> guard(showingMember_, true);
    for (ListView *lv : {lvInfo, lvCz, lvTx, lvDh}) lv->clear();
    auto busy = std::make_unique<BusyWindow>();

    bool found = false;
    Totals totals;
    QString failure;
    try {
        OpenDb();
        found = loadMemberRow(theID);
        if (found) {
            loadConsumptions(NowMberID);
            totals = consumptionTotals(NowMberID);
            loadRecharges(NowMberID);
            loadEvents(NowMberID);
            loadExchanges(NowMberID);
            // The member list shows these stored totals. Totals already
            // stored are not written again: a write waits for the disk.
            DbConn.exec("update mber set ljxfje = ?1, ljxfcs = ?2 where id = ?3 and (ljxfje is not ?1 or ljxfcs is not ?2)",
                        {Money9(totals.amount), totals.count, NowMberID});
        }
        CloseDb();
    } catch (const DbError &e) {
        CloseDb();
        failure = e.description();
    }
    if (!found || !failure.isEmpty()) {
        // Never leave another member's data on the desk.
        cmdCls_Click();
        busy.reset();
        if (failure.isEmpty())
            ShowWarning(QStringLiteral("您查找的会员不存在！"));
        else
            ShowError(failure);
        return;
    }

    consumptions_ = totals.count;
    consumed_ = CutToCents(totals.amount);
    lblXfje->setText(YuanText(consumed_));
    lblXfcs->setText(QString::number(consumptions_) + QStringLiteral("次"));
    if (lvInfo->rowCount() == 0) {
        lblLastJe->setText(QStringLiteral("0元"));
        lblLastTime->setText(QStringLiteral("无"));
        lvXiangxi->clear();
    } else {
        lblLastJe->setText(lvInfo->text(0, 2));
        lblLastTime->setText(lvInfo->text(0, 1));
        ShowXiangxi(lvInfo->key(0).toLongLong());
    }
}

bool FrmMain::loadMemberRow(const QString &theID)
{
    DbRs.open("select * from mber where id = ?", DbConn, {theID});
    if (DbRs.eof()) {
        DbRs.close();
        return false;
    }
    const Recordset &rs = DbRs;
    NowMberID = rs.text("id");
    const MemberState state = MemberStateOfRow(rs);
    NowMberSt = state.expired() ? 3 : state.st;
    lblID->setText(rs.text("id"));
    lblName->setText(rs.text("name"));
    lblSex->setText(SexText(rs.value("sex")));
    lblLv->setText(rs.text("lv"));
    lblXfcs->setText(FormatNum(rs.number("ljxfcs")) + QStringLiteral("次"));
    balance_ = rs.number("ye");
    points_ = rs.number("jf");
    lblKnye->setText(YuanText(balance_));
    lblJf->setText(FormatNum(points_));
    lblTel->setText(rs.text("tel"));
    lblJrsj->setText(rs.text("createtime"));
    lblCzje->setText(YuanText(rs.number("ljczje")));
    lblDqsj->setText(state.hasExpiry ? dateOnly(rs.text("jzrq")) : QStringLiteral("无限制"));
    lblPs->setText(rs.text("ps"));
    cmdShowPho->setVisible(!rs.text("photo").isEmpty());
    DbRs.close();
    return true;
}

void FrmMain::loadConsumptions(const QString &theID)
{
    lvInfo->setPages(newestFirst("ID, createtime, czkfk, xjfk, jf, czy, ps", "con", theID,
                                 [](const Recordset &rs, ListRows &row) {
                                     row.number(double(rs.whole(0)));
                                     row.read(rs, 1);
                                     row.number(rs.number(2) + rs.number(3));
                                     row.read(rs, 4);
                                     row.read(rs, 5);
                                     row.read(rs, 6);
                                 }));
}

void FrmMain::loadRecharges(const QString &theID)
{
    lvCz->setPages(newestFirst("ID, createtime, ssje, Czje, yhsm, czy, ps", "czjl", theID,
                               [](const Recordset &rs, ListRows &row) {
                                   row.number(double(rs.whole(0)));
                                   row.read(rs, 1);
                                   row.number(rs.number(2));
                                   row.number(rs.number(3));
                                   for (int c = 4; c <= 6; ++c) row.read(rs, c);
                               }));
}

void FrmMain::loadEvents(const QString &theID)
{
    lvTx->fillFromQuery("select ID, txsj, lx, ps, czy from sjtx where MberID = ?", {theID},
                        [](const Recordset &rs, ListRows &row) {
                            row.number(double(rs.whole(0)));
                            row.text(dateOnly(rs.text(1)));
                            for (int c = 2; c <= 4; ++c) row.read(rs, c);
                        });
}

void FrmMain::loadExchanges(const QString &theID)
{
    lvDh->setPages(newestFirst("ID, createtime, jf, ps, czy", "dhjl", theID, [](const Recordset &rs, ListRows &row) {
        row.number(double(rs.whole(0)));
        for (int c = 1; c <= 4; ++c) row.read(rs, c);
    }));
}

void FrmMain::ShowXiangxi(qint64 conId)
{
    lvXiangxi->clear();
    picShowXX->show();
    picShowXX->raise();
    PauseCardPolling();
    QString failure;
    try {
        OpenDb();
        // A missing price, discount, quantity or amount shows as 0; missing points as empty.
        lvXiangxi->fillFromQuery("select spid, spmc, dj, zk, zhdj, sl, jf, je from xiangxi where conid = ?", {conId},
                                 [](const Recordset &rs, ListRows &row) {
                                     row.read(rs, 0);
                                     row.read(rs, 1);
                                     for (int c = 2; c <= 5; ++c) row.number(rs.number(c));
                                     row.read(rs, 6);
                                     row.number(rs.number(7));
                                 });
        CloseDb();
    } catch (const DbError &e) {
        CloseDb();
        failure = e.description();
    }
    picShowXX->hide();
    if (!failure.isEmpty()) ShowError(failure);
}

void FrmMain::lvInfo_Click(int row)
{
    if (row < 0 || showingMember_) return;
    const QScopedValueRollback<bool> guard(showingMember_, true);
    ShowXiangxi(lvInfo->key(row).toLongLong());
}
