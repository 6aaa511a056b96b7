/*
 * Runs the turnover, goods and member consumption reports against sales and returns inserted for
 * known days, and compares the list cells as text. The helpers write straight to the tables; each
 * test then sets a date range, starts the search and reads the rows. Many expected values depend
 * on amounts being cut to two decimals after each addition, so the order of the additions matters.
 * The member report tests also cover card delivery by the active tab, loading page by page and the
 * export.
 */
#include "CardRoutes.h"
#include "FrmGoodsXf.h"
#include "FrmMemXf.h"
#include "FrmYyqk.h"
#include "Globals.h"
#include "ListCells.h"
#include "ListView.h"
#include "SaveFile.h"
#include "ShellOpen.h"
#include "TestSupport.h"
#include "ZipEntry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

// A consumption with its goods lines (code, name, quantity, amount).
struct Line {
    QString code;
    QString name;
    // Quantity and amount are independent inputs: the helper writes a fixed price of 10, discount
    // 90 and discounted price 9, so je need not equal sl times a price.
    double sl;
    double je;
};

} // namespace

class TstStatReports : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;

    // Inserts one consumption and returns its ID. card_ is the part paid from the card (czkfk),
    // cash the rest (xjfk). Without lines boolsp is 0, a direct consumption; with lines it is -1.
    qint64 consumption(const QString &card, const QString &time, double card_, double cash,
                       const QList<Line> &lines = {}, const QString &czy = "admin")
    {
        folder->exec("insert into con (MberID, boolsp, czkfk, xjfk, jf, createtime, czy, ps) "
                     "values (?, ?, ?, ?, 5, ?, ?, '')",
                     {card, lines.isEmpty() ? 0 : -1, card_, cash, time, czy});
        // The rows are inserted one at a time, so the highest ID belongs to the one just written;
        // the goods lines need it as their conid.
        const qint64 id = folder->scalar("select max(ID) from con").toLongLong();
        for (const Line &l : lines)
            folder->exec("insert into xiangxi (conid, spid, spmc, dj, zk, zhdj, sl, jf, je) "
                         "values (?, ?, ?, 10, 90, 9, ?, 0, ?)",
                         {id, l.code, l.name, l.sl, l.je});
        return id;
    }
    // The consumption and card named here are fixed and need not exist; the reports tested here
    // pick up a return by its time and amount.
    void returned(const QString &time, double je)
    {
        folder->exec("insert into thjl (conid, MberID, je, thfs, czy, createtime) values (1, 'A1', ?, 0, 'admin', ?)",
                     {je, time});
    }

private slots:
    void init()
    {
        folder = std::make_unique<TestFolder>();
        OperatorName = "admin";
        OperatorRights = "111111111111";
    }
    // Opening FrmMemXf or changing its tab sets the card route, a global that would otherwise
    // carry over into the next test.
    void cleanup()
    {
        folder.reset();
        CardRouteMode = 0;
        SavedCardRouteMode = 0;
    }

    // ---- turnover ----

    void turnoverOpensOnTheDays()
    {
        FrmYyqk w;
        QVERIFY(!w.Pic2->isHidden() && w.Pic1->isHidden());
        const QString year = QString::number(QDate::currentDate().year());
        // 1980 to 2299 inclusive is 320 years.
        QCOMPARE(w.comY1->count(), 320);
        QCOMPARE(w.comY1->itemText(0), "1980");
        QCOMPARE(w.comY2->itemText(319), "2299");
        QCOMPARE(w.comM1->itemText(0), "1");
        QCOMPARE(w.comY1->currentText(), year);
        QCOMPARE(w.comY2->currentText(), year);
        // Both month boxes start at January, not at the current month.
        QCOMPARE(w.comM1->currentText(), "1");
        QCOMPARE(w.comM2->currentText(), "1");
        w.cmdSearch2_Click();  // January to January of this year
        QCOMPARE(ColumnTexts(w.lvTb2, 0), QStringList{year + "-01"});
        w.dcButton2_Click();
        QVERIFY(w.Pic2->isHidden() && !w.Pic1->isHidden());
        // Changing the panel keeps the rows already queried.
        QCOMPARE(w.lvTb2->rowCount(), 1);
    }

    void turnoverPerDay()
    {
        consumption("A1", "2025-03-10 09:00:00", 30, 20);
        // The last second of the day still counts, while midnight of the 12th further down does
        // not.
        consumption("A1", "2025-03-10 23:59:59", 0, 0.125);
        // Sales without a member card belong to the turnover too. Of this 0.125 just 0.12 adds up,
        // as 20.12 + 0.125 = 20.245 is cut to 20.24.
        consumption(WalkInMemberId, "2025-03-10 10:00:00", 0, 0.125);
        returned("2025-03-10 11:00:00", 5);
        consumption("A1", "2025-03-12 00:00:00", 1, 0);  // outside the range
        FrmYyqk w;
        w.dtStart->setDate(QDate(2025, 3, 9));
        w.dtEnd->setDate(QDate(2025, 3, 11));
        w.cmdSearch1_Click();
        // One row for each day in the range, also for days without sales. The 5 returned on the
        // 10th has its own column and is not taken off the total.
        QCOMPARE(w.lvTb1->rowCount(), 3);
        QCOMPARE(RowTexts(w.lvTb1, 0), (QStringList{"2025-03-09", "0元", "0元", "0元", "0元"}));
        // Cash cut after each addition: 20, 20.12, 20.24 (not 20.25); returns apart.
        QCOMPARE(RowTexts(w.lvTb1, 1), (QStringList{"2025-03-10", "50.24元", "30元", "20.24元", "5元"}));
        QCOMPARE(RowTexts(w.lvTb1, 2), (QStringList{"2025-03-11", "0元", "0元", "0元", "0元"}));
        QVERIFY(w.cmdSearch1->isEnabled() && w.picShow->isHidden());

        // A start after the end gives an empty list, and the rows of the earlier search must go.
        w.dtStart->setDate(QDate(2025, 3, 12));
        w.dtEnd->setDate(QDate(2025, 3, 11));
        w.cmdSearch1_Click();
        QCOMPARE(w.lvTb1->rowCount(), 0);
    }

    void turnoverPerMonth_data()
    {
        QTest::addColumn<QStringList>("range");  // y1, m1, y2, m2
        QTest::addColumn<QStringList>("months");
        // Here 11 is greater than 2, so comparing the months without their years would wrongly
        // give an empty list.
        QTest::newRow("across a year") << QStringList{"2024", "11", "2025", "2"}
                                       << QStringList{"2024-11", "2024-12", "2025-01", "2025-02"};
        QTest::newRow("first month after the last") << QStringList{"2025", "5", "2025", "3"} << QStringList{};
        // The reverse case: month 1 comes before month 12, yet the year makes the range empty.
        QTest::newRow("first year after the last") << QStringList{"2026", "1", "2025", "12"} << QStringList{};
    }
    void turnoverPerMonth()
    {
        QFETCH(QStringList, range);
        QFETCH(QStringList, months);
        FrmYyqk w;
        // The texts are written as the boxes list them, without a leading zero; the result column
        // pads the month, "2" giving "2025-02".
        w.comY1->setCurrentText(range[0]);
        w.comM1->setCurrentText(range[1]);
        w.comY2->setCurrentText(range[2]);
        w.comM2->setCurrentText(range[3]);
        w.cmdSearch2_Click();
        QCOMPARE(ColumnTexts(w.lvTb2, 0), months);
    }

    void turnoverMonthSums()
    {
        // The first and last second of December belong to it; midnight of January 1 opens the next
        // month.
        consumption("A1", "2024-12-01 00:00:00", 10, 1);
        // 10 + 0.005 is cut back to 10, and the same happens with the next 0.005. Cash is 1 + 2 =
        // 3, so the total is 13.
        consumption("A1", "2024-12-31 23:59:59", 0.005, 2);
        consumption("A1", "2024-12-15 12:00:00", 0.005, 0);
        consumption("A1", "2025-01-01 00:00:00", 7, 0);
        returned("2024-12-20 10:00:00", 2.5);
        FrmYyqk w;
        w.comY1->setCurrentText("2024");
        w.comM1->setCurrentText("12");
        w.comY2->setCurrentText("2025");
        w.comM2->setCurrentText("1");
        w.cmdSearch2_Click();
        // 10 + 0.005 + 0.005: each addition cut, so the half cents never add up.
        QCOMPARE(RowTexts(w.lvTb2, 0), (QStringList{"2024-12", "13元", "10元", "3元", "2.5元"}));
        QCOMPARE(RowTexts(w.lvTb2, 1), (QStringList{"2025-01", "7元", "7元", "0元", "0元"}));
    }

    // ---- goods sales and profit ----

    void goodsReport()
    {
        folder->exec("insert into splb (name) values ('饮料')");
        folder->exec("insert into splb (name) values ('零食')");
        folder->exec("insert into sp (spid, name, lb, dw, jj, sj) values ('G1', '可乐', '饮料', '瓶', 8, 10)");
        // The purchase price has three decimals and lies above the amount taken, which gives a
        // loss that has to be cut.
        folder->exec("insert into sp (spid, name, lb, dw, jj, sj) values ('G2', '薯片', '零食', '袋', 5.152, 4)");
        folder->exec("insert into sp (spid, name, lb, dw, jj, sj) values ('G3', '赠品', '零食', '个', 1, 0)");
        consumption("A1", "2025-03-10 09:00:00", 0, 0, {{"G1", "可乐", 1, 10}, {"G2", "薯片", 1, 1.7}});
        consumption("A1", "2025-03-10 10:00:00", 12, 0);  // a direct consumption has no lines
        // GX has no row in sp. G1 appears under a second name, which must not replace the first or
        // open another row.
        consumption("B2", "2025-03-10 11:00:00", 0, 0,
                    {{"GX", "旧商品", 2, 7}, {"G1", "可乐大瓶", 2, 20}, {"G3", "赠品", 1, 0}});
        consumption("A1", "2025-03-11 00:00:00", 0, 0, {{"G1", "可乐", 100, 1000}});  // outside
        // A return on the same day leaves quantities and amounts of this report unchanged.
        returned("2025-03-10 12:00:00", 10);
        FrmGoodsXf w;
        // One entry more than the two categories; as the box opens, the search covers goods of
        // both and also GX, which has none.
        QCOMPARE(w.comLb->count(), 3);
        w.dtStart->setDate(QDate(2025, 3, 10));
        w.dtEnd->setDate(QDate(2025, 3, 10));
        w.cmdSearch->click();
        // Rows stand in the order the codes are first met: G1, G2, GX, G3. The rate is taken from
        // the profit after cutting: for G2 -3.45 / 1.7 gives -202.94%, where -3.452 would give
        // -203.05%.
        QCOMPARE(w.lvTb->rowCount(), 4);
        // Price 8, quantity 3, amount 30: profit 6, rate 20%; the first name met.
        QCOMPARE(RowTexts(w.lvTb, 0), (QStringList{"G1", "饮料", "可乐", "瓶", "8", "3", "30", "6", "20%"}));
        // Below the purchase price: 1.7 - 5.152 = -3.452, cut toward zero.
        QCOMPARE(RowTexts(w.lvTb, 1), (QStringList{"G2", "零食", "薯片", "袋", "5.152", "1", "1.7", "-3.45", "-202.94%"}));
        // No longer in the catalogue: the whole amount is profit.
        QCOMPARE(RowTexts(w.lvTb, 2), (QStringList{"GX", "", "旧商品", "", "", "2", "7", "7", "100%"}));
        // Nothing taken for it: no rate.
        QCOMPARE(RowTexts(w.lvTb, 3), (QStringList{"G3", "零食", "赠品", "个", "1", "1", "0", "-1", ""}));

        // GX drops out as well, since goods outside the catalogue have no category to match.
        w.comLb->setCurrentText("零食");
        w.cmdSearch->click();
        QCOMPARE(ColumnTexts(w.lvTb, 0), (QStringList{"G2", "G3"}));
        w.txtSpID->setText(" G1 ");  // the code wins over the category
        w.cmdSearch->click();
        QCOMPARE(ColumnTexts(w.lvTb, 0), QStringList{"G1"});
        // The blanks are cut for the search alone; the box keeps what was typed.
        QCOMPARE(w.txtSpID->text(), " G1 ");
        w.txtSpID->setText("g1");  // letter case counts
        w.cmdSearch->click();
        QCOMPARE(w.lvTb->rowCount(), 0);
        // Blanks count as no code, so the category still selected in comLb applies again.
        w.txtSpID->setText("  ");
        w.cmdSearch->click();
        QCOMPARE(ColumnTexts(w.lvTb, 0), (QStringList{"G2", "G3"}));
    }

    // Each addition goes on from the number the cell shows: sixty lines of 0.1
    // show 6, where a plain double sum would show 5.99999999999999 and its
    // profit would be cut to 5.99.
    void goodsRunningSumsGoOnFromTheShownNumber()
    {
        folder->exec("insert into sp (spid, name, lb, dw, jj, sj) values ('G1', '糖', '零食', '颗', 0, 0.1)");
        // Sixty equal lines in one sale, enough additions for the binary error of 0.1 to show.
        consumption("A1", "2025-03-10 09:00:00", 0, 0, QList<Line>(60, Line{"G1", "糖", 1, 0.1}));
        FrmGoodsXf w;
        w.dtStart->setDate(QDate(2025, 3, 10));
        w.dtEnd->setDate(QDate(2025, 3, 10));
        w.cmdSearch->click();
        // With a purchase price of 0 the profit equals the amount, so an error in the sum would
        // appear in both cells.
        QCOMPARE(RowTexts(w.lvTb, 0), (QStringList{"G1", "零食", "糖", "颗", "0", "60", "6", "6", "100%"}));
    }

    void goodsReportEmptyRange()
    {
        consumption("A1", "2025-03-10 09:00:00", 0, 0, {{"G1", "可乐", 1, 10}});
        FrmGoodsXf w;
        w.dtStart->setDate(QDate(2025, 3, 11));
        w.dtEnd->setDate(QDate(2025, 3, 12));
        w.cmdSearch->click();
        QCOMPARE(w.lvTb->rowCount(), 0);
        // The search must release its button and hide the progress panel also when nothing is
        // found.
        QVERIFY(w.cmdSearch->isEnabled() && w.picShow->isHidden());
    }

    // ---- member consumptions ----

    void memberConsumptionSummary()
    {
        // The operator has to exist before the window opens, so that comCzy can offer the name.
        folder->exec("insert into czy (name, pwd, per) values ('zhang', '', '111111111111')");
        folder->exec("insert into mber (id, name, lv) values ('A12', '甲', '金卡')");
        folder->exec("insert into mber (id, name, lv) values ('B12', '乙', null)");
        // 30 from the card and 20.5 in cash give the 50.5元 shown as one amount.
        const qint64 sale = consumption("A12", "2025-03-10 09:00:00", 30, 20.5, {{"G1", "可乐", 2, 50.5}});
        consumption("B12", "2025-03-10 10:00:00", 5, 0);
        // No member row has this card; the consumption is still listed, with blank name and level.
        consumption("GONE", "2025-03-10 11:00:00", 1, 0, {}, "zhang");
        consumption("A12", "2025-03-11 00:00:00", 1, 0);

        FrmMemXf w;
        // Opening the window is enough to direct cards to the summary tab.
        QCOMPARE(CardRouteMode, int(RouteConsumptionSummary));
        w.dtStart->setDate(QDate(2025, 3, 10));
        w.dtEnd->setDate(QDate(2025, 3, 10));
        w.cmdSearch_Click();
        QCOMPARE(ColumnTexts(w.lvXfjl, 2), (QStringList{"GONE", "B12", "A12"}));  // newest first
        QCOMPARE(RowTexts(w.lvXfjl, 2), (QStringList{QString::number(sale), "2025-03-10 09:00:00", "A12", "甲", "金卡",
                                               "50.5元", "5", "admin", ""}));
        QCOMPARE(RowTexts(w.lvXfjl, 1).mid(3, 2), (QStringList{"乙", ""}));  // no level
        QCOMPARE(RowTexts(w.lvXfjl, 0).mid(3, 2), (QStringList{"", ""}));    // member deleted
        QCOMPARE(w.lvXfxx->rowCount(), 0);  // the newest is a direct consumption

        // The lines follow the current consumption, moved by keyboard or mouse.
        w.show();
        w.lvXfjl->setFocus();
        // The search leaves the newest row current, so two presses lead from row 0 to row 2.
        QTest::keyClick(w.lvXfjl, Qt::Key_Down);
        QTest::keyClick(w.lvXfjl, Qt::Key_Down);
        QCOMPARE(w.lvXfjl->currentRow(), 2);
        QCOMPARE(RowTexts(w.lvXfxx, 0), (QStringList{"G1", "可乐", "10元", "90%", "9元", "2", "50.5元"}));
        // visualRect() gives viewport coordinates, which is why the click goes to the viewport and
        // not to the list.
        const QRect b12 = w.lvXfjl->visualRect(w.lvXfjl->model()->index(1, 0));
        QTest::mouseClick(w.lvXfjl->viewport(), Qt::LeftButton, {}, b12.center());
        // B12 has no goods lines, so those of the sale shown before must disappear.
        QCOMPARE(w.lvXfxx->rowCount(), 0);
        // Goes from row 1 to row 2, which works only if the mouse click really moved the current
        // row.
        QTest::keyClick(w.lvXfjl, Qt::Key_Down);
        QCOMPARE(w.lvXfxx->rowCount(), 1);

        w.comCzy->setCurrentText("zhang");
        w.cmdSearch_Click();
        QCOMPARE(ColumnTexts(w.lvXfjl, 2), QStringList{"GONE"});
        // The first entry stands for all operators.
        w.comCzy->setCurrentIndex(0);
        w.txtID->setText("   ");  // no card filter, the blanks stay
        w.cmdSearch_Click();
        QCOMPARE(w.lvXfjl->rowCount(), 3);
        QCOMPARE(w.txtID->text(), "   ");

        // A card on the summary tab: its consumptions and the lines of the newest.
        QVERIFY(DeliverCard("A12"));
        // No search is called here: delivering the card fills the box and runs the query by
        // itself.
        QCOMPARE(w.txtID->text(), "A12");
        QCOMPARE(ColumnTexts(w.lvXfjl, 2), QStringList{"A12"});
        QCOMPARE(w.lvXfxx->rowCount(), 1);
    }

    // Two consumptions in one second: the later record first, its lines together.
    void sameSecondLaterRecordFirst()
    {
        consumption("W1", "2025-03-10 14:00:00", 1, 0, {{"G6", "醋", 1, 1}});
        // Two lines, so the detail list has to turn the consumptions round without turning round
        // the lines inside one.
        consumption("W2", "2025-03-10 14:00:00", 2, 0, {{"G7", "酱", 1, 1}, {"G8", "油", 1, 1}});
        FrmMemXf w;
        w.dtStart->setDate(QDate(2025, 3, 10));
        w.dtEnd->setDate(QDate(2025, 3, 10));
        w.cmdSearch_Click();
        QCOMPARE(ColumnTexts(w.lvXfjl, 2), (QStringList{"W2", "W1"}));
        w.dtStart2->setDate(QDate(2025, 3, 10));
        w.dtEnd2->setDate(QDate(2025, 3, 10));
        w.cmdSearch2_Click();
        // W2 comes before W1, but G7 stays ahead of G8 as they were entered.
        QCOMPARE(ColumnTexts(w.lvXfmx, 1), (QStringList{"G7", "G8", "G6"}));
    }

    // Lists longer than a page: the first page at once; scrolling to the end
    // reaches every row once, in order, the lines of a consumption together
    // across the page boundary (seven consumptions a second there); the
    // member's name on every page; the export has every row.
    void listsLongerThanAPage_data()
    {
        // 260 consumptions, ID i at 09:00:(i / 7) for card M(i % 3); those
        // whose ID is a multiple of five have no lines, the others two.
        QStringList ids, codes, names, lineNames;
        // Counts down because the lists show the newest first; within one second the higher ID
        // leads. The rules here must match the SQL in the test below.
        for (int i = 260; i >= 1; --i) {
            // Just M1 has a member row, so the other cards show a blank name.
            const QString name = i % 3 == 1 ? QStringLiteral("甲") : QString();
            ids << QString::number(i);
            names << name;
            // Comes after ids and names, as a consumption without lines is still in the summary.
            // It is missing from the detail, which leaves 208 consumptions with 416 lines.
            if (i % 5 == 0) continue;
            codes << QString("G%1a").arg(i) << QString("G%1b").arg(i);
            lineNames << name << name;
        }
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("keyColumn");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("nameColumn");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("excel");
        QTest::newRow("summary") << 0 << "lvXfjl" << 0 << ids << 3 << names << "cmdExcel";
        QTest::newRow("detail") << 1 << "lvXfmx" << 1 << codes << 4 << lineNames << "dcButton11";
    }
    void listsLongerThanAPage()
    {
        QFETCH(int, tab);
        QFETCH(QString, list);
        QFETCH(int, keyColumn);
        QFETCH(QStringList, keys);
        QFETCH(int, nameColumn);
        QFETCH(QStringList, names);
        QFETCH(QString, excel);
        folder->exec("insert into mber (id, name, lv) values ('M1', '甲', '金卡')");
        // Gives the IDs explicitly, so they equal the expected keys. Integer division puts seven
        // consumptions in one second; 260 / 7 = 37 keeps the seconds valid.
        folder->exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 260) "
                     "insert into con (ID, MberID, boolsp, czkfk, xjfk, jf, createtime, czy, ps) "
                     "select i, 'M' || (i % 3), 0, 1, 0, 0, printf('2025-03-10 09:00:%02d', i / 7), 'admin', '' from n");
        // Joining each consumption with the parts a and b makes two lines, and the sorting enters
        // them in that order.
        folder->exec("insert into xiangxi (conid, spid, spmc, dj, zk, zhdj, sl, jf, je) "
                     "select c.ID, 'G' || c.ID || s.part, '糖', 1, 100, 1, 1, 0, 1 from con c, "
                     "(select 'a' as part union all select 'b') s where c.ID % 5 <> 0 order by c.ID, s.part");
        FrmMemXf w;
        // The dates of both tabs are set, so the same code serves either row.
        for (QDateEdit *d : {w.dtStart, w.dtEnd, w.dtStart2, w.dtEnd2}) d->setDate(QDate(2025, 3, 10));
        w.cmdTab_Click(tab);
        // Shown for real, because scrolling to the end needs a list that has been laid out.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const auto search = [&] { tab == 0 ? w.cmdSearch_Click() : w.cmdSearch2_Click(); };
        auto *lv = w.findChild<ListView *>(list);

        search();
        // The page size is left open: whatever has been loaded must be the start of the expected
        // list, and the next check wants it incomplete.
        QCOMPARE(ColumnTexts(lv, keyColumn), keys.mid(0, lv->rowCount()));
        QVERIFY(lv->rowCount() < keys.size());
        // Each pass jumps to the present end and lets pending events run, so that more rows can be
        // added; ten passes must be enough to reach the last row.
        for (int i = 0; i < 10; ++i) {
            lv->scrollToBottom();
            QCoreApplication::processEvents();
        }
        QCOMPARE(ColumnTexts(lv, keyColumn), keys);
        QCOMPARE(ColumnTexts(lv, nameColumn), names);

        // Searching again puts the list back to its first page, so the export cannot rely on rows
        // already scrolled into view.
        search();
        // The export finds this workbook in the data folder, so it is copied there before the
        // click.
        QVERIFY(QFile::copy(MBRDESK_RESOURCES_DIR "/m.xlsx", folder->path() + "m.xlsx"));
        const QString saved = folder->path() + "saved.xlsx";
        // Supplies the file name in place of a dialog; the second hook keeps the saved file from
        // being opened.
        HookGuard saveAs(SetSaveFileHook, [&](const QString &) { return saved; });
        HookGuard shell(SetShellOpenHook, [](const QString &) {});
        w.findChild<QPushButton *>(excel)->click();
        const QString sheet = QString::fromUtf8(ZipEntry(saved, "xl/worksheets/sheet1.xml"));
        // Matches inline text cells of the key column and captures row number and text: column 0
        // searches "A", column 1 "B".
        const QRegularExpression cell(QString(R"re(<c r="%1(\d+)"[^>]*><is><t[^>]*>([^<]*)</t>)re").arg(QChar('A' + keyColumn)));
        QStringList exported;
        // The data begins in row 4 of the sheet; the rows above it are skipped.
        for (const auto &m : cell.globalMatch(sheet))
            if (m.captured(1).toInt() >= 4) exported << m.captured(2);
        QCOMPARE(exported, keys);
    }

    // The member's name and level are found whatever the letter case of the card number.
    void memberFoundIgnoringLetterCase()
    {
        // Covers both directions: an upper-case member with a lower-case sale, and the reverse.
        folder->exec("insert into mber (id, name, lv) values ('AB12', '甲', '金卡'), ('cd34', '乙', '银卡')");
        consumption("ab12", "2025-03-10 09:00:00", 1, 0, {{"G1", "可乐", 1, 1}});
        consumption("CD34", "2025-03-10 10:00:00", 1, 0, {{"G2", "糖", 1, 1}});
        FrmMemXf w;
        w.dtStart->setDate(QDate(2025, 3, 10));
        w.dtEnd->setDate(QDate(2025, 3, 10));
        w.cmdSearch_Click();
        // The card number is shown as the sale recorded it, not as the member row spells it.
        QCOMPARE(RowTexts(w.lvXfjl, 0).mid(2, 3), (QStringList{"CD34", "乙", "银卡"}));
        QCOMPARE(RowTexts(w.lvXfjl, 1).mid(2, 3), (QStringList{"ab12", "甲", "金卡"}));
        w.dtStart2->setDate(QDate(2025, 3, 10));
        w.dtEnd2->setDate(QDate(2025, 3, 10));
        // The filter ignores case as well and matches inside the number: "b1" finds "ab12".
        w.txtID2->setText("b1");
        w.cmdSearch2_Click();
        QCOMPARE(RowTexts(w.lvXfmx, 0).mid(3, 3), (QStringList{"ab12", "甲", "金卡"}));
    }

    void memberConsumptionDetail()
    {
        folder->exec("insert into mber (id, name, lv) values ('X120', '甲', '金卡')");
        consumption("X120", "2025-03-10 09:00:00", 10, 0, {{"G1", "可乐", 1, 5}, {"G2", "薯片", 1, 5}});
        consumption("Y125", "2025-03-10 10:00:00", 3, 0, {{"G3", "糖", 1, 3}});
        consumption("Z300", "2025-03-10 11:00:00", 3, 0, {{"G4", "面", 1, 3}});
        // Has nothing to list here, so it must not appear in the detail, not even as an empty row.
        consumption("X120", "2025-03-10 12:00:00", 3, 0);  // no lines
        consumption("A_1", "2025-03-10 13:00:00", 3, 0, {{"G5", "盐", 1, 3}});

        FrmMemXf w;
        w.cmdTab_Click(1);
        QCOMPARE(CardRouteMode, int(RouteConsumptionDetail));
        QVERIFY(w.Pic1->isHidden() && !w.Pic2->isHidden());
        w.dtStart2->setDate(QDate(2025, 3, 10));
        w.dtEnd2->setDate(QDate(2025, 3, 10));
        w.cmdSearch2_Click();
        // The newest consumption leads, yet G1 stays ahead of G2, which belong to the same one.
        QCOMPARE(ColumnTexts(w.lvXfmx, 1), (QStringList{"G5", "G4", "G3", "G1", "G2"}));

        w.txtID2->setText(" 12 ");
        w.cmdSearch2_Click();
        // On this tab the trimmed text is written back to the box.
        QCOMPARE(w.txtID2->text(), "12");
        // "12" is found anywhere in the number, in Y125 as in X120; the latter appears twice
        // because it has two goods lines.
        QCOMPARE(ColumnTexts(w.lvXfmx, 3), (QStringList{"Y125", "X120", "X120"}));
        QCOMPARE(RowTexts(w.lvXfmx, 1), (QStringList{"2025-03-10 09:00:00", "G1", "可乐", "X120", "甲", "金卡", "10元",
                                               "90%", "9元", "1", "5元"}));
        // In a LIKE pattern "_" matches any one character, so unescaped it would return all five
        // lines.
        w.txtID2->setText("_");  // wildcard characters are plain text
        w.cmdSearch2_Click();
        QCOMPARE(ColumnTexts(w.lvXfmx, 3), QStringList{"A_1"});

        QVERIFY(DeliverCard("Z300"));
        // With the detail tab active, the card goes to that tab's own box and replaces the filter
        // typed there.
        QCOMPARE(w.txtID2->text(), "Z300");
        QCOMPARE(ColumnTexts(w.lvXfmx, 1), QStringList{"G4"});

        w.cmdTab_Click(0);
        QCOMPARE(CardRouteMode, int(RouteConsumptionSummary));
        QCOMPARE(w.lvXfmx->rowCount(), 1);  // the rows stay across tabs
        // The active tab is marked by its style sheet, and the one left must lose its mark.
        QVERIFY(w.cmdTab[0]->styleSheet().contains("color: #0000ff"));
        QCOMPARE(w.cmdTab[1]->styleSheet(), "");
    }

    // Enter in a card box runs that tab's query and clicks nothing else.
    void enterRunsTheTabsQuery()
    {
        // Dated today, because this test leaves the date boxes as the window opens them.
        consumption("A1", QDate::currentDate().toString("yyyy-MM-dd") + " 09:00:00", 1, 0, {{"G1", "可乐", 1, 1}});
        FrmMemXf w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.txtID->setFocus();
        // The main Return key is used here and the keypad's Enter below, as Qt reports them as two
        // different keys.
        QTest::keyClick(w.txtID, Qt::Key_Return);
        QCOMPARE(w.lvXfjl->rowCount(), 1);
        // Still open, so the key press did not also set off a button that closes the window.
        QVERIFY(w.isVisible());
        w.cmdTab_Click(1);
        w.txtID2->setFocus();
        QTest::keyClick(w.txtID2, Qt::Key_Enter);
        QCOMPARE(w.lvXfmx->rowCount(), 1);
        QVERIFY(w.isVisible());
    }
};

QTEST_MAIN(TstStatReports)
#include "tst_statreports.moc"
