/*
 * Pins how stored date text is read and written. A row without a usable date expects an invalid
 * QDateTime, and one with a good date but no complete, valid time expects midnight of that day.
 * The write test then checks the text forms and that reading them back gives the same moment.
 */
#include "StoredDates.h"

#include <QTest>

class TstStoredDates : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void read_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        const QDate day(2026, 3, 1);
        const QDateTime none;
        QTest::newRow("date and time") << "2026-03-01 12:34:56" << QDateTime(day, QTime(12, 34, 56));
        QTest::newRow("date alone is its first moment") << "2026-03-01" << QDateTime(day, QTime(0, 0));
        QTest::newRow("blanks around") << " 2026-03-01 12:34:56 " << QDateTime(day, QTime(12, 34, 56));
        QTest::newRow("more after the seconds") << "2026-03-01 12:34:56.789" << QDateTime(day, QTime(12, 34, 56));
        // 12:34 is not taken as 12:34:00: without seconds the whole time part is dropped and the
        // day starts at 00:00:00.
        QTest::newRow("time without seconds gives the date") << "2026-03-01 12:34" << QDateTime(day, QTime(0, 0));
        QTest::newRow("text after the date") << "2026-03-01 (old)" << QDateTime(day, QTime(0, 0));
        QTest::newRow("hour out of range gives the date") << "2026-03-01 24:00:00" << QDateTime(day, QTime(0, 0));
        QTest::newRow("empty") << "" << none;
        QTest::newRow("blanks") << "   " << none;
        QTest::newRow("garbage") << "abc" << none;
        QTest::newRow("time alone") << "12:34:56" << none;
        // A bad date voids the whole value even though its time is valid, whereas a bad time costs
        // only the time.
        QTest::newRow("day out of range") << "2026-02-30 00:00:00" << none;
        QTest::newRow("month out of range") << "2026-13-01" << none;
        QTest::newRow("single-digit month") << "2026-3-01" << none;
    }
    void read()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const QDateTime dt = StoredDateTime(text);
        // Validity is compared for each row, the value only where one is expected.
        QCOMPARE(dt.isValid(), expected.isValid());
        if (expected.isValid()) QCOMPARE(dt, expected);
    }

    void write()
    {
        const QDate day(2026, 3, 1);
        // Milliseconds are cut, not rounded: 9.999 seconds is written as 09, not 10.
        QCOMPARE(DateTimeText(QDateTime(day, QTime(7, 8, 9, 999))), QString("2026-03-01 07:08:09"));
        QCOMPARE(DateTimeText(day), QString("2026-03-01 00:00:00"));
        QCOMPARE(DateText(day), QString("2026-03-01"));
        const QDateTime moment(day, QTime(23, 59, 59));
        QCOMPARE(StoredDateTime(DateTimeText(moment)), moment);
        QCOMPARE(StoredDateTime(DateText(day)), QDateTime(day, QTime(0, 0)));
    }
};

QTEST_MAIN(TstStoredDates)
#include "tst_storeddates.moc"
