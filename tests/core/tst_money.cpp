/*
 * Checks the money helpers against tables of amounts: QtTest runs each test once per row of its
 * matching _data function. RoundMoney takes its number of decimals from the global DecimalPlaces,
 * which is not reset between tests, so each test sets it before calling. Ordinary amounts are
 * compared with QCOMPARE's tolerance, large ones and cents through exact().
 */
#include "Globals.h"
#include "Money.h"
#include "TestSupport.h"

#include <QTest>
#include <cmath>
#include <limits>

namespace {

// Every digit of a double, where a fuzzy comparison would pass a cent off.
QString exact(double x)
{
    // 17 significant digits tell any two doubles apart. QCOMPARE on doubles allows a relative
    // error of about 1e-12, which near 1e14 would let a difference of 100 pass.
    return QString::number(x, 'g', 17);
}

} // namespace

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
        // Halves go up, not away from zero: -1.25 scales to -12.5, and the upper neighbour is -12,
        // hence -1.2, while 2.5 becomes 3.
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
        // 0.29 * 100 is 28.999999999999996 in binary, so a plain cut leaves 28 cents. CutToCents
        // is expected to keep 0.29 for the same input.
        QTest::newRow("0.29 cuts below") << 0.29 << 0.28;
        QTest::newRow("whole") << 7.0 << 7.0;
    }
    void trunc2()
    {
        QFETCH(double, x);
        QFETCH(double, expected);
        QCOMPARE(Trunc2(x), expected);
    }

    // Every finite amount has its cut or rounded value, with no box, however
    // large; never one above the amount itself.
    void largeAmounts_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("rounded");  // RoundMoney with 2 decimals
        QTest::addColumn<double>("cut");      // Trunc2
        const double max = std::numeric_limits<double>::max();
        QTest::newRow("largest") << max << max << max;
        QTest::newRow("largest negative") << -max << -max << -max;
        QTest::newRow("whole beyond 2^52") << 0x1p52 + 1 << 0x1p52 + 1 << 0x1p52 + 1;
        QTest::newRow("half a cent past 9e15 scaled") << 1e14 + 0.5 << 1e14 + 0.5 << 1e14 + 0.5;
        QTest::newRow("fraction of a cent cut") << 123456789012345.671875 << 123456789012345.671875
                                                << 123456789012345.67;
        // Doubles of this size are 1/64 apart, so 1e14 + 0.24 is the direct neighbour of 1e14 +
        // 0.25: rounding may move the amount by that one step, cutting may not.
        QTest::newRow("negative moves toward zero") << -(1e14 + 0.25) << -(1e14 + 0.24) << -(1e14 + 0.25);
        QTest::newRow("below 2^52 scaled") << 4e13 + 0.125 << 4e13 + 0.13 << 4e13 + 0.12;
    }
    void largeAmounts()
    {
        QFETCH(double, x);
        QFETCH(double, rounded);
        QFETCH(double, cut);
        MsgRecorder rec;
        DecimalPlaces = 2;
        QCOMPARE(exact(RoundMoney(x)), exact(rounded));
        QCOMPARE(exact(Trunc2(x)), exact(cut));
        QVERIFY(std::fabs(Trunc2(x)) <= std::fabs(x));
        QCOMPARE(rec.shown.size(), 0);
    }

    void nonFiniteShowsAndGivesZero()
    {
        MsgRecorder rec;
        rec.answer().answer();
        DecimalPlaces = 2;
        QCOMPARE(RoundMoney(std::numeric_limits<double>::quiet_NaN()), 0.0);
        QCOMPARE(Trunc2(-std::numeric_limits<double>::infinity()), 0.0);
        QCOMPARE(rec.shown.size(), 2);
        QCOMPARE(rec.shown[0].title, QString("错误提示"));
        QCOMPARE(rec.shown[0].text, QString("溢出"));
        QCOMPARE(rec.shown[0].icon, QMessageBox::Critical);
    }

    void cutToCents_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("expected");
        QTest::newRow("0.29 keeps its cent") << 0.29 << 0.29;
        QTest::newRow("binary sum of 0.28 and 0.01") << 0.28 + 0.01 << 0.29;
        QTest::newRow("fraction of a cent") << 0.2899999 << 0.28;
        QTest::newRow("negative toward zero") << -3.456 << -3.45;
        QTest::newRow("-0.001 is 0") << -0.001 << 0.0;
        QTest::newRow("large") << 1e15 + 0.25 << 1e15 + 0.25;
    }
    void cutToCents()
    {
        QFETCH(double, x);
        QFETCH(double, expected);
        QCOMPARE(exact(CutToCents(x)), exact(expected));
        // -0.0 equals 0.0 in a comparison, so only the sign bit shows whether a cut to nothing
        // left a minus sign behind.
        QVERIFY(!std::signbit(CutToCents(-0.001)));
    }
};

QTEST_MAIN(TstMoney)
#include "tst_money.moc"
