/*
 * Pins how text becomes a number and how a number becomes text. The two data-driven tests run once
 * per row of the matching _data slot and fetch its columns by name, so column names and types must
 * agree in both places. The rounding and range checks use fixed values directly.
 */
#include "Numbers.h"

#include <QTest>
#include <climits>

class TstNumbers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void numbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("lenient");
        QTest::addColumn<bool>("strictOk");
        QTest::newRow("plain") << "12.5" << 12.5 << true;
        QTest::newRow("blanks") << "  7 " << 7.0 << true;
        // The lenient parse keeps the leading 3.5, while the strict one refuses the text as a
        // whole.
        QTest::newRow("trailing text") << "3.5元" << 3.5 << false;
        QTest::newRow("empty") << "" << 0.0 << false;
        QTest::newRow("letters") << "abc" << 0.0 << false;
        QTest::newRow("negative") << "-2" << -2.0 << true;
        QTest::newRow("point first") << ".5" << 0.5 << true;
        QTest::newRow("lone point") << "." << 0.0 << false;
        QTest::newRow("full-width digits") << "１２" << 0.0 << false;
    }
    void numbers()
    {
        QFETCH(QString, text);
        QFETCH(double, lenient);
        QFETCH(bool, strictOk);
        QCOMPARE(ParseNum(text), lenient);
        QCOMPARE(ParseNumStrict(text).has_value(), strictOk);
    }

    void formatNum_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("text");
        // As doubles, 0.1 + 0.2 gives 0.30000000000000004, which must not reach the text.
        QTest::newRow("sum residue") << 0.1 + 0.2 << "0.3";
        QTest::newRow("whole") << 100.0 << "100";
        QTest::newRow("minus zero") << -0.0 << "0";
        QTest::newRow("big") << 1e20 << "100000000000000000000";
        QTest::newRow("small") << 0.00001 << "0.00001";
        QTest::newRow("15 digits") << 1.0 / 3 << "0.333333333333333";
        QTest::newRow("negative") << -12.5 << "-12.5";
    }
    void formatNum()
    {
        QFETCH(double, x);
        QFETCH(QString, text);
        QCOMPARE(FormatNum(x), text);
    }

    void money9()
    {
        // The residue is about -5.6e-17, and QCOMPARE's relative tolerance does not excuse it
        // against 0.0.
        QCOMPARE(Money9(0.3 - (0.1 + 0.2)), 0.0);
        QCOMPARE(Money9(0.1 + 0.2), 0.3);
        QVERIFY(!WholeChecked(qInf(), 0, 10));
        QVERIFY(!WholeChecked(1e12, INT_MIN, INT_MAX));
        // The fraction is cut toward zero; rounding down would give -3.
        QCOMPARE(*WholeChecked(-2.7, INT_MIN, INT_MAX), qint64(-2));
        QCOMPARE(*WholeRoundedEven(2.5, 0, 100), qint64(2));
        QCOMPARE(*WholeRoundedEven(3.5, 0, 100), qint64(4));
    }
};

QTEST_MAIN(TstNumbers)
#include "tst_numbers.moc"
