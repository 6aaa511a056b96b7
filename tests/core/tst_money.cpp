#include "Globals.h"
#include "Money.h"
#include "TestSupport.h"

#include <QTest>
#include <limits>

class TstMoney : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundMoney_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("expected");
        QTest::newRow("1.005, 0") << 1.005 << 0 << 1.0;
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
};

QTEST_MAIN(TstMoney)
#include "tst_money.moc"
