/*
 * Checks the report windows against a small set of seeded records: how they open, which rows a
 * filter or a delivered card leaves, how cells are worded, and what the exports are titled. Each
 * test gets a fresh database from init(), filled by seed(), and most expected lists are subsets of
 * those rows. Many tests are table driven: they build a window by name through reports() and reach
 * its controls by object name, so renaming a control breaks them at run time and not at compile
 * time. The card route is global state, which cleanup() puts back to zero.
 */
#include "CardRoutes.h"
#include "FrmCzjl.h"
#include "FrmGoodsXf.h"
#include "FrmJfcx.h"
#include "FrmMemXf.h"
#include "FrmRizhi.h"
#include "FrmThjl.h"
#include "FrmYuee.h"
#include "FrmYyqk.h"
#include "FrmZgjl.h"
#include "Globals.h"
#include "ListCells.h"
#include "PdfPrinters.h"
#include "ProgressWindows.h"
#include "ReportWindows.h"
#include "SaveFile.h"
#include "ShellOpen.h"
#include "TestSupport.h"
#include "WindowRegistry.h"
#include "ZipEntry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <zip.h>

namespace {

// The seeded records lie on this day or one second beyond its ends, so results do not depend on
// the date of the run.
const QDate Day(2025, 3, 10);

using Factory = std::function<QDialog *()>;

// The report windows by name, each made the way the registry makes it.
QMap<QString, Factory> reports()
{
    // The caller owns the window it gets, and the tests put it into a unique_ptr. A name not
    // listed here gives an empty function, and calling that throws.
    return {
        {"FrmThjl", [] { return new FrmThjl; }},     {"FrmCzjl", [] { return new FrmCzjl; }},
        {"FrmJfcx", [] { return new FrmJfcx; }},     {"FrmZgjl", [] { return new FrmZgjl; }},
        {"FrmYuee", [] { return new FrmYuee; }},     {"FrmRizhi", [] { return new FrmRizhi; }},
        {"FrmMemXf", [] { return new FrmMemXf; }},   {"FrmYyqk", [] { return new FrmYyqk; }},
        {"FrmGoodsXf", [] { return new FrmGoodsXf; }},
    };
}

// The cells of the row whose column c holds key.
QStringList rowOf(const QAbstractItemView *lv, int c, const QString &key)
{
    // The first match wins, so the key should occur once among the rows shown.
    for (int i = 0; i < RowCount(lv); ++i)
        if (lv->model()->index(i, c).data().toString() == key) return RowTexts(lv, i);
    // No match gives an empty list, which shows up as a plain difference in a comparison; indexing
    // into it needs a match.
    return {};
}

// Works on its own copy. Used where a test is about which rows appear and not about their order.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// Only for windows that have both date boxes; cardRunsTheQuery leaves FrmYuee out for that call.
void setRange(QDialog *w, const QDate &first, const QDate &last)
{
    w->findChild<QDateEdit *>("dtStart")->setDate(first);
    w->findChild<QDateEdit *>("dtEnd")->setDate(last);
}

// Sets a filter control by its name: a list to the named item, a box to the text.
void setFilter(QDialog *w, const QString &control, const QString &value)
{
    if (auto *list = w->findChild<QComboBox *>(control)) {
        const int i = list->findText(value);
        // A failed check here returns from this helper only: the test is marked as failed, but its
        // caller carries on.
        QVERIFY2(i >= 0, qPrintable(control + " offers no " + value));
        list->setCurrentIndex(i);
    } else {
        auto *box = w->findChild<QLineEdit *>(control);
        QVERIFY2(box, qPrintable(control));
        // Blanks are passed on as given, so that trimming is left to the window under test.
        box->setText(value);
    }
}

// The text of cell C1 (where the export writes the title).
QString titleCell(const QString &workbook)
{
    const QString sheet = QString::fromUtf8(ZipEntry(workbook, "xl/worksheets/sheet1.xml"));
    // Takes the first text element after the start of C1, as raw XML with entities left undecoded.
    // The text has to stand in the sheet itself; a cell that refers to the shared strings holds
    // just an index.
    const auto m = QRegularExpression(R"(<c r="C1"[^>]*>.*?<t[^>]*>(.*?)</t>)").match(sheet);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

// Tests add to or damage the seeded data freely, as balanceReport and databaseFailureEndsIdle do,
// because the folder is replaced for the next one.
class TstReports : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;

    // Cards, levels and operators are spread so that different filters leave different rows. Among
    // the day's returns, operator zhang leaves B2 while level 金卡 leaves A1 and C3. A further
    // record on this day changes the expected lists in filters().
    void seed()
    {
        folder->exec("insert into czy (name, pwd, per) values ('zhang', '', '111111111111')");
        folder->exec("insert into lv (name) values ('金卡')");
        folder->exec("insert into lv (name) values ('银卡')");
        // The only member row added here. A1 and C3 exist just in the records, so a report that
        // lists them takes name and level from the record.
        folder->exec("insert into mber (id, name, ye) values ('B2', '乙', 5)");
        // Returns: the day's both ends, and the moments just outside it.
        const char *thjl = "insert into thjl (conid, MberID, mbername, mberlb, je, thfs, czy, createtime, ps) "
                           "values (1, ?, ?, ?, ?, ?, ?, ?, ?)";
        // The first second of the day, with refund way -1, which the report words as a refund to
        // the stored-value card.
        folder->exec(thjl, {"A1", "甲", "金卡", 100, -1, "admin", "2025-03-10 00:00:00", "整单"});
        // The last second of the day, refund way 0 for cash, and a remark that is null and not
        // merely empty.
        folder->exec(thjl, {"B2", "乙", "银卡", 12.5, 0, "zhang", "2025-03-10 23:59:59", QVariant()});
        // Refund way null, which must read like 0.
        folder->exec(thjl, {"C3", "丙", "金卡", 3, QVariant(), "admin", "2025-03-10 12:00:00", ""});
        // One second too early, and the next row is the midnight that begins the following day.
        // Both have to stay out of a query for the day.
        folder->exec(thjl, {"A1", "甲", "金卡", 1, 0, "admin", "2025-03-09 23:59:59", ""});
        folder->exec(thjl, {"A1", "甲", "金卡", 1, 0, "admin", "2025-03-11 00:00:00", ""});
        const char *czjl = "insert into czjl (MberID, ssje, Czje, mbername, mberlb, czy, createtime, yhsm, ps) "
                           "values (?, ?, ?, ?, ?, ?, ?, '送10%', '')";
        // The two amounts differ, so swapped columns would be noticed.
        folder->exec(czjl, {"A1", 100, 110, "甲", "金卡", "admin", "2025-03-10 09:00:00"});
        folder->exec(czjl, {"B2", 50, 50, "乙", "银卡", "zhang", "2025-03-10 10:00:00"});
        const char *dhjl = "insert into dhjl (MberID, mbername, mberlb, jf, czy, createtime, ps) "
                           "values (?, ?, ?, ?, ?, ?, '')";
        // A1 is recorded with 银卡 here but with 金卡 in the other tables, so a level taken from
        // anywhere but this record gives a wrong result.
        folder->exec(dhjl, {"A1", "甲", "银卡", 30, "zhang", "2025-03-10 09:00:00"});
        folder->exec(dhjl, {"B2", "乙", "金卡", 20, "admin", "2025-03-10 10:00:00"});
        const char *zzjl = "insert into zzjl (zcid, zcname, zclv, zrid, zrname, zrlv, je, czy, createtime, ps) "
                           "values (?, '', ?, ?, '', ?, 10, ?, '2025-03-10 08:00:00', '')";
        // B2 receives in this transfer and gives in the next, with the levels reversed, so a
        // filter that mixes up source and target finds the wrong row.
        folder->exec(zzjl, {"A1", "金卡", "B2", "银卡", "admin"});
        folder->exec(zzjl, {"B2", "银卡", "C3", "金卡", "zhang"});
        const char *log = "insert into syslog (czy, czlx, cznr, createtime) values (?, '新增商品', ?, ?)";
        folder->exec(log, {"admin", "编号：S1", "2025-03-10 08:00:00"});
        folder->exec(log, {"zhang", "编号：S2", "2025-03-10 09:00:00"});
    }

private slots:
    // Called for every data row too, so each row starts from the same records.
    void init()
    {
        folder = std::make_unique<TestFolder>();
        OperatorName = "admin";
        OperatorRights = "111111111111";
        seed();
    }
    void cleanup()
    {
        folder.reset();
        // cardRoutes leaves RouteMemberQuery behind on purpose; without this reset later tests
        // would start with it.
        CardRouteMode = 0;
        SavedCardRouteMode = 0;
    }

    void opensIdleWithTodayAndNoFilter_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("list");
        // The list goes by another object name in FrmMemXf and FrmYyqk, hence their separate rows
        // below.
        for (const char *w : {"FrmThjl", "FrmCzjl", "FrmJfcx", "FrmZgjl", "FrmRizhi", "FrmGoodsXf"})
            QTest::newRow(w) << w << "lvTb";
        QTest::newRow("FrmMemXf") << "FrmMemXf" << "lvXfjl";
        QTest::newRow("FrmYyqk") << "FrmYyqk" << "lvTb1";
    }
    void opensIdleWithTodayAndNoFilter()
    {
        QFETCH(QString, window);
        QFETCH(QString, list);
        std::unique_ptr<QDialog> w(reports()[window]());
        for (auto *d : w->findChildren<QDateEdit *>()) QCOMPARE(d->date(), QDate::currentDate());
        for (auto *c : w->findChildren<QComboBox *>()) {
            // These boxes do not open on the "不限" entry and are left out of the check.
            if (c->objectName().startsWith("comY") || c->objectName().startsWith("comM")) continue;
            QCOMPARE(c->currentText(), "不限");
        }
        // Opening a window must not run its query.
        QCOMPARE(w->findChild<ListView *>(list)->rowCount(), 0);
        // isHidden reports explicit hiding, so it is meaningful although the dialog itself is
        // never shown; isVisible would be false in any case.
        for (auto *p : w->findChildren<QWidget *>(QRegularExpression("^picShow")))
            QVERIFY(p->isHidden());
    }

    void filterListsHoldTheNames()
    {
        FrmZgjl w;
        // The "不限" entry plus the operators admin and zhang.
        QCOMPARE(w.comCzy->count(), 3);
        QCOMPARE(w.comCzy->itemText(0), "不限");
        for (QComboBox *c : {w.comZclb, w.comZrlb}) {
            QCOMPARE(c->count(), 3);
            // Above 0 and not merely found, because the first place is kept for the "不限" entry.
            QVERIFY(c->findText("金卡") > 0 && c->findText("银卡") > 0);
        }
    }

    // The window closes the opener's busy window once it has loaded.
    void closesTheBusyWindow()
    {
        // Has to come first, since it is what sets the openers called below.
        RegisterReportWindows();
        const std::pair<const char *, BusyWindowOpener *> openers[] = {
            {"FrmMemXf", &Open::FrmMemXf}, {"FrmGoodsXf", &Open::FrmGoodsXf}, {"FrmYyqk", &Open::FrmYyqk},
            {"FrmCzjl", &Open::FrmCzjl},   {"FrmYuee", &Open::FrmYuee},       {"FrmRizhi", &Open::FrmRizhi},
            {"FrmJfcx", &Open::FrmJfcx},   {"FrmZgjl", &Open::FrmZgjl},       {"FrmThjl", &Open::FrmThjl},
        };
        for (const auto &[name, open] : openers) {
            BusyWindow busy;
            // A QPointer turns null if the window is deleted, so both a deleted and a hidden busy
            // window count as closed.
            QPointer<frmS> handed = busy.release();
            // Arranged before the opener is called, because that call blocks until the report
            // closes. The callback runs while the report is up, checks the busy window and closes
            // the report so that the loop can go on.
            OnNextModal([&](QWidget *w) {
                QVERIFY2(!handed || !handed->isVisible(), name);
                w->close();
            });
            QVERIFY2(*open, name);
            (*open)(nullptr, handed.data());
            // Clears away a busy window that was not deleted, before the next round.
            if (handed) handed->close();
        }
    }

    void cardRoutes_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("route");
        QTest::newRow("FrmMemXf") << "FrmMemXf" << int(RouteConsumptionSummary);
        QTest::newRow("FrmJfcx") << "FrmJfcx" << int(RouteExchangeReport);
        // No route on opening; this window sets one by focus, as transferReportFocusRoutes shows.
        QTest::newRow("FrmZgjl") << "FrmZgjl" << int(RouteNone);
        QTest::newRow("FrmThjl") << "FrmThjl" << int(RouteReturnReport);
        QTest::newRow("FrmCzjl") << "FrmCzjl" << int(RouteRechargeReport);
        QTest::newRow("FrmYuee") << "FrmYuee" << int(RouteBalanceReport);
        QTest::newRow("FrmRizhi") << "FrmRizhi" << int(RouteNone);
        QTest::newRow("FrmYyqk") << "FrmYyqk" << int(RouteNone);
        QTest::newRow("FrmGoodsXf") << "FrmGoodsXf" << int(RouteNone);
    }
    void cardRoutes()
    {
        QFETCH(QString, window);
        QFETCH(int, route);
        // Stands for the route of a window underneath. No row expects it from a report, so saving
        // and restoring can be told from the report's own route.
        CardRouteMode = RouteMemberQuery;
        {
            std::unique_ptr<QDialog> w(reports()[window]());
            QCOMPARE(CardRouteMode, route);
            QCOMPARE(SavedCardRouteMode, int(RouteMemberQuery));
        }
        // The block above has destroyed the window without ever showing or closing it, so the
        // restoring has to happen on destruction.
        QCOMPARE(CardRouteMode, int(RouteMemberQuery));
    }

    // A routed card fills the box and runs the window's query.
    void cardRunsTheQuery_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("FrmThjl") << "FrmThjl";
        QTest::newRow("FrmCzjl") << "FrmCzjl";
        QTest::newRow("FrmJfcx") << "FrmJfcx";
        QTest::newRow("FrmYuee") << "FrmYuee";
    }
    void cardRunsTheQuery()
    {
        QFETCH(QString, window);
        std::unique_ptr<QDialog> w(reports()[window]());
        // Without this the windows would search today, where no record is seeded.
        if (window != "FrmYuee") setRange(w.get(), Day, Day);
        QVERIFY(DeliverCard("B2"));
        QCOMPARE(w->findChild<QLineEdit *>("txtID")->text(), "B2");
        auto *lv = w->findChild<ListView *>("lvTb");
        // The recharge report puts the time in column 0 and the card after it.
        const int cardColumn = window == "FrmCzjl" ? 1 : 0;
        // Keeps the loop below from passing on an empty list. B2 has a record on the day in each
        // of these reports and a balance as a member.
        QVERIFY(lv->rowCount() > 0);
        for (const QString &card : ColumnTexts(lv, cardColumn)) QCOMPARE(card, "B2");
    }

    // The transfer report takes a card only into the card box that has the focus.
    void transferReportFocusRoutes()
    {
        FrmZgjl w;
        w.show();
        w.activateWindow();
        // Focus changes take effect only in the active window, so the test waits for that before
        // it relies on setFocus.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(CardRouteMode, int(RouteNone));
        // With no card box focused the card is turned away, and the caller learns it from the
        // false result.
        QVERIFY(!DeliverCard("A1"));
        w.txtZcID->setFocus();
        QCOMPARE(CardRouteMode, int(RouteTransferOutBox));
        QVERIFY(DeliverCard("A1"));
        QCOMPARE(w.txtZcID->text(), "A1");
        QCOMPARE(w.lvTb->rowCount(), 0);  // filled, not queried
        w.txtZrID->setFocus();
        QCOMPARE(CardRouteMode, int(RouteTransferInBox));
        QVERIFY(DeliverCard("B2"));
        QCOMPARE(w.txtZrID->text(), "B2");
        // Moving on to a control that is no card box has to withdraw the route again.
        w.dtStart->setFocus();
        QCOMPARE(CardRouteMode, int(RouteNone));
    }

    void returnsOfOneWholeDay()
    {
        FrmThjl w;
        // The same day as start and end must cover all of it: three of the five seeded returns
        // remain, from 00:00:00 to 23:59:59.
        setRange(&w, Day, Day);
        w.cmdSearch_Click();
        QCOMPARE(sorted(ColumnTexts(w.lvTb, 4)),
                 (QStringList{"2025-03-10 00:00:00", "2025-03-10 12:00:00", "2025-03-10 23:59:59"}));
        // A1 has three returns, but the other two lie outside the range, so the match is unique.
        QCOMPARE(rowOf(w.lvTb, 0, "A1"), (QStringList{"A1", "甲", "金卡", "100元", "2025-03-10 00:00:00",
                                                     "退款至储值卡", "admin", "整单"}));
        // No remark stored: an empty cell.
        QCOMPARE(rowOf(w.lvTb, 0, "B2"), (QStringList{"B2", "乙", "银卡", "12.5元", "2025-03-10 23:59:59",
                                                     "现金退款", "zhang", ""}));
        // Needs the row to be there, as at() on an empty list fails hard.
        QCOMPARE(rowOf(w.lvTb, 0, "C3").at(5), "现金退款");  // no refund way stored
        // The search is over: the button can be used again and the panel is gone.
        QVERIFY(w.cmdSearch->isEnabled());
        QVERIFY(w.picShow->isHidden());
    }

    void filters_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("settings");  // control=value
        // Where the compared value stands: mostly the card, for transfers the source card, and for
        // the log the operator.
        QTest::addColumn<int>("cardColumn");
        QTest::addColumn<QStringList>("cards");
        QTest::newRow("returns, operator") << "FrmThjl" << QStringList{"comCzy=zhang"} << 0 << QStringList{"B2"};
        QTest::newRow("returns, level") << "FrmThjl" << QStringList{"comLb=金卡"} << 0 << QStringList{"A1", "C3"};
        QTest::newRow("returns, card") << "FrmThjl" << QStringList{"txtID= C3 "} << 0 << QStringList{"C3"};
        // The filters are combined: B2 did return goods on the day, but with level 银卡, so nothing
        // is left.
        QTest::newRow("returns, card and level")
            << "FrmThjl" << QStringList{"txtID=B2", "comLb=金卡"} << 0 << QStringList{};
        // A box of blanks counts as no filter.
        QTest::newRow("returns, blanks only") << "FrmThjl" << QStringList{"txtID=   "} << 0
                                              << QStringList{"A1", "B2", "C3"};
        QTest::newRow("recharges, level") << "FrmCzjl" << QStringList{"comLb=银卡"} << 1 << QStringList{"B2"};
        QTest::newRow("recharges, operator") << "FrmCzjl" << QStringList{"comCzy=admin"} << 1 << QStringList{"A1"};
        // The card is found regardless of case: a1 finds A1.
        QTest::newRow("recharges, card") << "FrmCzjl" << QStringList{"txtID=a1"} << 1 << QStringList{"A1"};
        // The level recorded with the exchange, not the member's level now.
        QTest::newRow("exchanges, level") << "FrmJfcx" << QStringList{"comLv=银卡"} << 0 << QStringList{"A1"};
        QTest::newRow("exchanges, operator") << "FrmJfcx" << QStringList{"comCzy=admin"} << 0 << QStringList{"B2"};
        // A1's exchange was made by zhang at level 银卡, so both lists contradict it; the row
        // appears only because the card takes precedence.
        QTest::newRow("exchanges, card overrides the lists")
            << "FrmJfcx" << QStringList{"txtID=A1", "comLv=金卡", "comCzy=admin"} << 0 << QStringList{"A1"};
        QTest::newRow("transfers, operator") << "FrmZgjl" << QStringList{"comCzy=zhang"} << 0 << QStringList{"B2"};
        QTest::newRow("transfers, source level") << "FrmZgjl" << QStringList{"comZclb=金卡"} << 0
                                                 << QStringList{"A1"};
        QTest::newRow("transfers, target level") << "FrmZgjl" << QStringList{"comZrlb=金卡"} << 0
                                                 << QStringList{"B2"};
        QTest::newRow("transfers, source card") << "FrmZgjl" << QStringList{"txtZcID=B2"} << 0 << QStringList{"B2"};
        // The target is B2, but the first column shows the source, hence A1.
        QTest::newRow("transfers, target card") << "FrmZgjl" << QStringList{"txtZrID= B2"} << 0
                                                << QStringList{"A1"};
        QTest::newRow("log, operator") << "FrmRizhi" << QStringList{"comCzy=zhang"} << 0 << QStringList{"zhang"};
        QTest::newRow("log, no filter") << "FrmRizhi" << QStringList{} << 0 << QStringList{"admin", "zhang"};
    }
    void filters()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, settings);
        QFETCH(int, cardColumn);
        QFETCH(QStringList, cards);
        std::unique_ptr<QDialog> w(reports()[window]());
        setRange(w.get(), Day, Day);
        // Splits at the first equals sign only, with blanks kept: "txtID= C3 " sets txtID to " C3
        // ".
        for (const QString &s : settings) setFilter(w.get(), s.section('=', 0, 0), s.section('=', 1));
        w->findChild<QPushButton *>("cmdSearch")->click();
        // Only the result is sorted, so the expected cards in the table must already be in sorted
        // order.
        QCOMPARE(sorted(ColumnTexts(w->findChild<ListView *>("lvTb"), cardColumn)), cards);
    }

    // The card box is trimmed and written back, except in the exchange report.
    void cardBoxTrimming()
    {
        // The dates stay as the windows open, since only the text left in the box matters here.
        FrmThjl returns;
        returns.txtID->setText("  ");
        returns.cmdSearch_Click();
        QCOMPARE(returns.txtID->text(), "");
        FrmJfcx exchanges;
        exchanges.txtID->setText(" A1 ");
        exchanges.cmdSearch_Click();
        QCOMPARE(exchanges.txtID->text(), " A1 ");
        FrmZgjl transfers;
        transfers.txtZcID->setText(" A1 ");
        transfers.txtZrID->setText(" B2 ");
        transfers.cmdSearch_Click();
        QCOMPARE(transfers.txtZcID->text(), "A1");
        QCOMPARE(transfers.txtZrID->text(), "B2");
    }

    void recordColumns()
    {
        FrmCzjl recharges;
        setRange(&recharges, Day, Day);
        recharges.cmdSearch_Click();
        // A1 at 09:00 is expected ahead of B2 at 10:00. The amount received, 100, stands before
        // the amount credited, 110.
        QCOMPARE(RowTexts(recharges.lvTb, 0), (QStringList{"2025-03-10 09:00:00", "A1", "甲", "金卡", "100元", "110元",
                                                     "送10%", "admin", ""}));
        FrmJfcx exchanges;
        setRange(&exchanges, Day, Day);
        exchanges.cmdSearch_Click();
        QCOMPARE(RowTexts(exchanges.lvTb, 0),
                 (QStringList{"A1", "甲", "银卡", "30", "2025-03-10 09:00:00", "zhang", ""}));
        FrmRizhi log;
        setRange(&log, Day, Day);
        log.cmdSearch_Click();
        QCOMPARE(RowTexts(log.lvTb, 0), (QStringList{"admin", "新增商品", "编号：S1", "2025-03-10 08:00:00"}));
        // The log offers neither export nor print, so it has no row in exportTitles_data.
        QVERIFY(!log.findChild<QPushButton *>("cmdExcel") && !log.findChild<QPushButton *>("cmdPrint"));
    }

    void balanceReport()
    {
        // Gives three members in all: the seeded B2, this one, and the walk-in member that the
        // database already holds.
        folder->exec("insert into mber (id, name, ye, st) values ('A1', '甲', 12.5, 2)");
        MsgRecorder rec;
        FrmYuee w;
        w.cmdAll_Click();
        QCOMPARE(ColumnTexts(w.lvTb, 0).size(), 3);
        QVERIFY(ColumnTexts(w.lvTb, 0).contains(WalkInMemberId));

        rec.answer();
        // Blanks are refused before any query, which is why the three rows are still there
        // afterwards.
        w.txtID->setText("   ");
        w.cmdSearch_Click();
        QCOMPARE(rec.lastText(), "请输入会员卡号！");
        QCOMPARE(rec.shown.last().title, "提示");
        QCOMPARE(w.lvTb->rowCount(), 3);  // the rows stay

        w.txtID->setText(" a1 ");
        w.cmdSearch_Click();
        // The box is trimmed but keeps its case, while the row shows the number as stored, A1.
        QCOMPARE(w.txtID->text(), "a1");
        QCOMPARE(RowTexts(w.lvTb, 0), (QStringList{"A1", "甲", "12.5元"}));

        rec.answer();
        w.txtID->setText("NOPE");
        w.cmdSearch_Click();
        QCOMPARE(rec.lastText(), "您输入的卡号不存在！");
        // Unlike the blank box, an unknown card empties the list, and its number is selected so
        // that the next entry replaces it.
        QCOMPARE(w.lvTb->rowCount(), 0);
        QCOMPARE(w.txtID->selectedText(), "NOPE");
        QVERIFY(w.cmdSearch->isEnabled() && w.cmdAll->isEnabled());
        // Both queued answers were used, so neither message failed to appear.
        QCOMPARE(rec.pending(), 0);
    }

    // A database that fails leaves the window idle with the failure shown.
    void databaseFailureEndsIdle()
    {
        // Built before the table is dropped, so that the failure comes from the search and not
        // from opening the window.
        FrmThjl w;
        folder->exec("drop table thjl");
        MsgRecorder rec;
        rec.answer();
        w.cmdSearch_Click();
        // One message for one failure, not a second one from the clean-up.
        QCOMPARE(rec.shown.size(), 1);
        QCOMPARE(rec.shown.last().title, "错误提示");
        QVERIFY(w.cmdSearch->isEnabled());
        QVERIFY(w.picShow->isHidden());
        // The shared connection must not be left open after the error.
        QVERIFY(!DbConn.isOpen());
    }

    void exportTitles_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("excel");
        QTest::addColumn<QString>("print");
        QTest::addColumn<QString>("title");
        QTest::newRow("returns") << "FrmThjl" << "cmdExcel" << "cmdPrint" << "退货记录报表";
        QTest::newRow("recharges") << "FrmCzjl" << "cmdExcel" << "cmdPrint" << "会员充值记录报表";
        QTest::newRow("exchanges") << "FrmJfcx" << "cmdExcel" << "cmdPrint" << "积分兑换统计报表";
        QTest::newRow("transfers") << "FrmZgjl" << "cmdExcel" << "cmdPrint" << "转账记录报表";
        QTest::newRow("balances") << "FrmYuee" << "cmdExcel" << "cmdPrint" << "会员余额报表";
        QTest::newRow("consumptions") << "FrmMemXf" << "cmdExcel" << "cmdPrint" << "消费记录报表";
        // FrmMemXf and FrmYyqk each have two pairs of buttons with a title of their own, so each
        // takes two rows.
        QTest::newRow("consumption lines") << "FrmMemXf" << "dcButton11" << "dcButton12" << "会员消费明细报表";
        QTest::newRow("turnover by day") << "FrmYyqk" << "cmdExcel1" << "cmdPrint1" << "日营业额统计报表";
        QTest::newRow("turnover by month") << "FrmYyqk" << "cmdExcel2" << "cmdPrint2" << "月营业额统计报表";
        QTest::newRow("goods") << "FrmGoodsXf" << "cmdExcel" << "cmdPrint" << "商品消费统计报表";
    }
    void exportTitles()
    {
        QFETCH(QString, window);
        QFETCH(QString, excel);
        QFETCH(QString, print);
        QFETCH(QString, title);
        // The workbook template is expected in the data folder. The copy fails if the file is
        // already there, which the fresh folder rules out.
        QVERIFY(QFile::copy(MBRDESK_RESOURCES_DIR "/m.xlsx", folder->path() + "m.xlsx"));
        const QString saved = folder->path() + "saved.xlsx";
        // Answers the save dialog with a fixed path. The next hook swallows the request to open
        // the result, so no outside program starts.
        HookGuard saveAs(SetSaveFileHook, [&](const QString &) { return saved; });
        HookGuard shell(SetShellOpenHook, [](const QString &) {});
        PdfPrinters printers({});
        std::unique_ptr<QDialog> w(reports()[window]());

        // No search is run before either button, so the title must not depend on one.
        w->findChild<QPushButton *>(excel)->click();
        QCOMPARE(titleCell(saved), title);
        // Set up before the click, because the preview is modal and would otherwise hold the test.
        OnNextModal([](QWidget *preview) { preview->close(); });
        w->findChild<QPushButton *>(print)->click();
        // Printing writes a workbook of its own into the data folder and not to the path chosen
        // for saving, so both files are checked.
        QCOMPARE(titleCell(folder->path() + "print.xlsx"), title);
    }
};

QTEST_MAIN(TstReports)
#include "tst_reports.moc"
