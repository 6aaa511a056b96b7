/*
 * Exercises the helpers reached through Shared.h: operator rights, money rounding, level discounts
 * and the deletion of a consumption. The rights and money tests feed their inputs through the
 * globals OperatorRights and DecimalPlaces, set just before each call. The last two tests work on
 * the database of a TestFolder of their own, filling the tables first and then checking what the
 * helpers return or leave behind.
 */
#include "Globals.h"
#include "Shared.h"
#include "TestSupport.h"

#include <QTest>
#include <limits>

class TstShared : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void hasRight_data()
    {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("granted");
        // Position 12 lies beyond the four characters of "1110". A missing position counts as
        // granted, as the empty string row also expects.
        QTest::newRow("past a short string") << "1110" << 12 << true;
        QTest::newRow("new operator, 12") << "111011101000" << 12 << false;
        QTest::newRow("new operator, 4") << "111011101000" << 4 << false;
        QTest::newRow("new operator, 1") << "111011101000" << 1 << true;
        QTest::newRow("anything but 0 grants") << "x" << 1 << true;
        QTest::newRow("empty string") << "" << 5 << true;
    }
    void hasRight()
    {
        QFETCH(QString, rights);
        QFETCH(int, n);
        QFETCH(bool, granted);
        OperatorRights = rights;
        QCOMPARE(HasRight(n), granted);
    }

    void noRightBox()
    {
        MsgRecorder rec;
        rec.answer();
        ShowNoRight();
        QCOMPARE(rec.lastText(), QString("您没有权限执行此操作！"));
        QCOMPARE(rec.shown[0].title, QString("提示"));
        QCOMPARE(rec.shown[0].icon, QMessageBox::Warning);
    }

    void roundMoney_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("expected");
        QTest::newRow("1.005, 0") << 1.005 << 0 << 1.0;
        // 1.005 * 100 is 100.49999999999999 in binary, just under the half, so it rounds to 100
        // cents and not 101.
        QTest::newRow("1.005, 2 cuts below") << 1.005 << 2 << 1.0;
        QTest::newRow("0.125, 2") << 0.125 << 2 << 0.13;
        QTest::newRow("-1.25, 1 moves toward zero") << -1.25 << 1 << -1.2;
        QTest::newRow("2.5, 0") << 2.5 << 0 << 3.0;
        QTest::newRow("12.34, 1") << 12.34 << 1 << 12.3;
    }
    void roundMoney()
    {
        QFETCH(double, x);
        QFETCH(int, decimals);
        QFETCH(double, expected);
        DecimalPlaces = decimals;
        QCOMPARE(RoundMoney(x), expected);
    }

    void trunc2_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("expected");
        QTest::newRow("19.999") << 19.999 << 19.99;
        // The cut goes toward zero, so -3.456 gives -3.45, where rounding down would give -3.46.
        QTest::newRow("-3.456") << -3.456 << -3.45;
        QTest::newRow("0.29 cuts below") << 0.29 << 0.28;
        QTest::newRow("whole") << 7.0 << 7.0;
    }
    void trunc2()
    {
        QFETCH(double, x);
        QFETCH(double, expected);
        QCOMPARE(Trunc2(x), expected);
    }

    void overflowShowsAndGivesZero()
    {
        MsgRecorder rec;
        rec.answer().answer();
        DecimalPlaces = 2;
        QCOMPARE(RoundMoney(std::numeric_limits<double>::max()), 0.0);
        QCOMPARE(Trunc2(std::numeric_limits<double>::infinity()), 0.0);
        QCOMPARE(rec.shown.size(), 2);
        QCOMPARE(rec.shown[0].title, QString("错误提示"));
        QCOMPARE(rec.shown[0].icon, QMessageBox::Critical);
    }

    void levelDiscount()
    {
        TestFolder folder;
        folder.exec("insert into lv (name, zk) values ('Gold', 85.5)");
        folder.exec("insert into lv (name, zk) values ('Plain', null)");
        // The stored name is "Gold": the lookup ignores letter case. A null zk, an empty name and
        // an unknown level all give 100.
        QCOMPARE(GetLvZk("gold"), 85.5f);
        QCOMPARE(GetLvZk("Plain"), 100.0f);
        QCOMPARE(GetLvZk(""), 100.0f);
        QCOMPARE(GetLvZk("none"), 100.0f);
    }

    void deleteConsumption()
    {
        TestFolder folder;
        folder.exec("insert into con (MberID) values ('A')");
        folder.exec("insert into con (MberID) values ('A')");
        // Two detail rows belong to consumption 1 and one to consumption 2, so the test sees both
        // that all details of the deleted one go and that the other's stay.
        for (int conid : {1, 1, 2}) folder.exec("insert into xiangxi (conid) values (?)", {conid});
        DelCon(1);
        // group_concat names the rows that are left, where a count would not show that the wrong
        // one was deleted.
        QCOMPARE(folder.scalar("select group_concat(ID) from con").toString(), QString("2"));
        QCOMPARE(folder.scalar("select group_concat(conid) from xiangxi").toString(), QString("2"));
        // An id without a consumption deletes nothing.
        DelCon(99);
        QCOMPARE(folder.scalar("select count(*) from con").toInt(), 1);
    }
};

QTEST_MAIN(TstShared)
#include "tst_shared.moc"
