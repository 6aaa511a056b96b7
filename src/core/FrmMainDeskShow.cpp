// Showing a member on the desk: the labels, the four history lists and the
// goods lines of the chosen consumption.
#include "FrmMain.h"

#include "CardPause.h"
#include "Globals.h"
#include "ListView.h"
#include "MemberState.h"
#include "MsgBox.h"
#include "Numbers.h"
#include "ProgressWindows.h"
#include "Shared.h"

#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTreeWidget>
#include <memory>

namespace {

QString money(double x)
{
    return FormatNum(x) + QStringLiteral("元");
}

// A number column that stays empty when the stored value is Null.
QString numberOrEmpty(const Recordset &rs, const QString &column)
{
    return rs.isNull(column) ? QString() : FormatNum(rs.number(column));
}

// A stored date/time, or a date alone meaning its first moment.
QString dateOnly(const QString &stored)
{
    const QDateTime dt = StoredDateTime(stored);
    return dt.isValid() ? dt.toString("yyyy-MM-dd") : stored;
}

} // namespace

void FrmMain::ShowMber(const QString &theID)
{
    if (showingMember_) return;
    const QScopedValueRollback<bool> guard(showingMember_, true);
    for (QTreeWidget *lv : {lvInfo, lvCz, lvTx, lvDh}) ClearListView(lv);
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
                        {Money9(total), lvInfo->topLevelItemCount(), NowMberID});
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

    lblXfje->setText(money(Trunc2(Money9(total))));
    lblXfcs->setText(QString::number(lvInfo->topLevelItemCount()) + QStringLiteral("次"));
    if (lvInfo->topLevelItemCount() == 0) {
        lblLastJe->setText(QStringLiteral("0元"));
        lblLastTime->setText(QStringLiteral("无"));
        ClearListView(lvXiangxi);
    } else {
        const QTreeWidgetItem *newest = lvInfo->topLevelItem(0);
        lblLastJe->setText(newest->text(2));
        lblLastTime->setText(newest->text(1));
        ShowXiangxi(newest->data(0, Qt::UserRole).toLongLong());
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
    lblKnye->setText(money(rs.number("ye")));
    lblJf->setText(FormatNum(rs.number("jf")));
    lblTel->setText(rs.text("tel"));
    lblJrsj->setText(rs.text("createtime"));
    lblCzje->setText(money(rs.number("ljczje")));
    lblDqsj->setText(state.hasExpiry ? dateOnly(rs.text("jzrq")) : QStringLiteral("无限制"));
    lblPs->setText(rs.text("ps"));
    cmdShowPho->setVisible(!rs.text("photo").isEmpty());
    DbRs.close();
    return true;
}

// Fills lvInfo, newest first, and returns the sum of the amounts. The rows are
// fetched in the order they are stored and sorted afterwards: walking them in
// time order would visit the pages of a member with many consumptions at random.
double FrmMain::loadConsumptions(const QString &theID)
{
    double total = 0;
    FillListFromQuery(lvInfo,
                      "select ID, createtime, czkfk, xjfk, jf, czy, ps from con "
                      "where ID in (select ID from con where MberID = ?) order by createtime desc",
                      {theID}, [&total](const Recordset &rs) {
                          const qint64 id = rs.whole("ID");
                          const double amount = rs.number("czkfk") + rs.number("xjfk");
                          total += amount;
                          return KeyedRow({QString::number(id), rs.text("createtime"), money(amount),
                                           numberOrEmpty(rs, "jf"), rs.text("czy"), rs.text("ps")},
                                          id);
                      });
    return total;
}

void FrmMain::loadRecharges(const QString &theID)
{
    FillListFromQuery(lvCz,
                      "select ID, createtime, ssje, Czje, yhsm, czy, ps from czjl where MberID = ? "
                      "order by createtime desc",
                      {theID}, [](const Recordset &rs) {
                          const qint64 id = rs.whole("ID");
                          return KeyedRow({QString::number(id), rs.text("createtime"), money(rs.number("ssje")),
                                           money(rs.number("Czje")), rs.text("yhsm"), rs.text("czy"), rs.text("ps")},
                                          id);
                      });
}

void FrmMain::loadEvents(const QString &theID)
{
    FillListFromQuery(lvTx, "select ID, txsj, lx, ps, czy from sjtx where MberID = ?", {theID},
                      [](const Recordset &rs) {
                          const qint64 id = rs.whole("ID");
                          return KeyedRow({QString::number(id), dateOnly(rs.text("txsj")), rs.text("lx"),
                                           rs.text("ps"), rs.text("czy")},
                                          id);
                      });
}

void FrmMain::loadExchanges(const QString &theID)
{
    FillListFromQuery(lvDh,
                      "select ID, createtime, jf, ps, czy from dhjl where MberID = ? order by createtime desc",
                      {theID}, [](const Recordset &rs) {
                          const qint64 id = rs.whole("ID");
                          return KeyedRow({QString::number(id), rs.text("createtime"), numberOrEmpty(rs, "jf"),
                                           rs.text("ps"), rs.text("czy")},
                                          id);
                      });
}

void FrmMain::ShowXiangxi(qint64 conId)
{
    ClearListView(lvXiangxi);
    picShowXX->show();
    picShowXX->raise();
    PauseCardPolling();
    QString failure;
    try {
        OpenDb();
        FillListFromQuery(lvXiangxi, "select spid, spmc, dj, zk, zhdj, sl, jf, je from xiangxi where conid = ?",
                          {conId}, [](const Recordset &rs) {
                              return new QTreeWidgetItem(QStringList{
                                  rs.text("spid"), rs.text("spmc"), money(rs.number("dj")),
                                  FormatNum(rs.number("zk")) + "%", money(rs.number("zhdj")),
                                  FormatNum(rs.number("sl")), numberOrEmpty(rs, "jf"), money(rs.number("je"))});
                          });
        CloseDb();
    } catch (const DbError &e) {
        CloseDb();
        failure = e.description();
    }
    picShowXX->hide();
    if (!failure.isEmpty()) ShowError(failure);
}

void FrmMain::lvInfo_Click(QTreeWidgetItem *item)
{
    if (!item || showingMember_) return;
    const QScopedValueRollback<bool> guard(showingMember_, true);
    ShowXiangxi(item->data(0, Qt::UserRole).toLongLong());
}
