// Showing a member on the desk: the labels, the four history lists and the
// goods lines of the chosen consumption.
#include "FrmMain.h"

#include "CardPause.h"
#include "Forms.h"
#include "Globals.h"
#include "ListView.h"
#include "MemberState.h"
#include "MsgBox.h"
#include "Numbers.h"
#include "ProgressWindows.h"
#include "Money.h"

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

} // namespace

void FrmMain::ShowMber(const QString &theID)
{
    if (showingMember_) return;
    const QScopedValueRollback<bool> guard(showingMember_, true);
    for (ListView *lv : {lvInfo, lvCz, lvTx, lvDh}) lv->clear();
    auto busy = std::make_unique<BusyWindow>();

    bool found = false;
    double total = 0;
    QString failure;
    try {
        OpenDb();
        found = loadMemberRow(theID);
        if (found) {
            total = loadConsumptions(NowMberID);
            loadRecharges(NowMberID);
            loadEvents(NowMberID);
            loadExchanges(NowMberID);
            // The member list shows these stored totals.
            DbConn.exec("update mber set ljxfje = ?, ljxfcs = ? where id = ?",
                        {Money9(total), lvInfo->rowCount(), NowMberID});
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

    consumptions_ = lvInfo->rowCount();
    consumed_ = Trunc2(Money9(total));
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

// Fills lvInfo, newest first, and returns the sum of the amounts. The rows are
// fetched in the order they are stored and sorted afterwards: walking them in
// time order would visit the pages of a member with many consumptions at random.
// Cells are read by their position in the select list.
double FrmMain::loadConsumptions(const QString &theID)
{
    double total = 0;
    lvInfo->fillFromQuery("select ID, createtime, czkfk, xjfk, jf, czy, ps from con "
                          "where ID in (select ID from con where MberID = ?) order by createtime desc, ID desc",
                          {theID}, [&total](const Recordset &rs, ListRows &row) {
                              const double amount = rs.number(2) + rs.number(3);
                              total += amount;
                              row.number(double(rs.whole(0)));
                              row.read(rs, 1);
                              row.number(amount);
                              row.read(rs, 4);
                              row.read(rs, 5);
                              row.read(rs, 6);
                          });
    return total;
}

void FrmMain::loadRecharges(const QString &theID)
{
    lvCz->fillFromQuery("select ID, createtime, ssje, Czje, yhsm, czy, ps from czjl where MberID = ? "
                        "order by createtime desc, ID desc",
                        {theID}, [](const Recordset &rs, ListRows &row) {
                            row.number(double(rs.whole(0)));
                            row.read(rs, 1);
                            row.number(rs.number(2));
                            row.number(rs.number(3));
                            for (int c = 4; c <= 6; ++c) row.read(rs, c);
                        });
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
    lvDh->fillFromQuery("select ID, createtime, jf, ps, czy from dhjl where MberID = ? order by createtime desc, ID desc",
                        {theID}, [](const Recordset &rs, ListRows &row) {
                            row.number(double(rs.whole(0)));
                            for (int c = 1; c <= 4; ++c) row.read(rs, c);
                        });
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
