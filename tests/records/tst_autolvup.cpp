/*
 * Checks how AutoLvUp picks a member's level from the points and the thresholds in the lv table.
 * Each test builds a fresh database, sets the lvup switch in sysinfo, adds levels and a member,
 * calls AutoLvUp and reads the stored level back. The switch has to be set before the call, since
 * any value other than yes that is tried here leaves the level alone. Two of the tests also
 * require that the shared DbConn is closed again afterwards.
 */
#include "AutoLvUp.h"
#include "Globals.h"
#include "TestSupport.h"

#include <QTest>

// Levels are given as "name:threshold" pairs; "-" is a threshold never set.
class TstAutoLvUp : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void walk_data()
    {
        QTest::addColumn<QString>("levels");
        QTest::addColumn<QString>("member");
        // A QVariant, so that a row can tell a null level from an empty text, both before and
        // after the call.
        QTest::addColumn<QVariant>("level");
        QTest::addColumn<double>("points");
        QTest::addColumn<QVariant>("expected");
        const QString abc = "A:0,B:100,C:500";
        const QString m = "000000000001";
        QTest::newRow("A with 250 -> B") << abc << m << QVariant("A") << 250.0 << QVariant("B");
        // Levels go up but not down: 50 points are below C's 500, yet C is kept.
        QTest::newRow("C with 50 stays") << abc << m << QVariant("C") << 50.0 << QVariant("C");
        QTest::newRow("none with 0 -> A") << abc << m << QVariant("") << 0.0 << QVariant("A");
        QTest::newRow("none with 600 -> C") << abc << m << QVariant("") << 600.0 << QVariant("C");
        QTest::newRow("B with exactly 500 -> C") << abc << m << QVariant("B") << 500.0 << QVariant("C");
        // Even A's threshold of 0 is not reached by -5, and the null level stays null instead of
        // turning into an empty text.
        QTest::newRow("negative points: nothing written") << abc << m << QVariant() << -5.0 << QVariant();
        // 900 points would be enough for C, but a level that is not in lv gives the walk no place
        // to start from, so it stays.
        QTest::newRow("unknown level written back") << abc << m << QVariant("Old") << 900.0 << QVariant("Old");
        QTest::newRow("walk-in skipped") << abc << WalkInMemberId << QVariant("") << 600.0 << QVariant("");
        // Points are rounded before they are compared: 99.5 becomes 100 and just reaches B.
        QTest::newRow("points 99.5 round to 100 -> B") << abc << m << QVariant("A") << 99.5 << QVariant("B");
        QTest::newRow("equal thresholds: first -> second") << "A:0,X:100,Y:100" << m << QVariant("X") << 150.0 << QVariant("Y");
        QTest::newRow("equal thresholds: second stays") << "A:0,X:100,Y:100" << m << QVariant("Y") << 150.0 << QVariant("Y");
        // Y is inserted first and still wins, so insertion order does not settle a tie; the name
        // that sorts last does.
        QTest::newRow("equal thresholds: none -> last") << "Y:100,X:100" << m << QVariant("") << 150.0 << QVariant("Y");
        QTest::newRow("zero thresholds everywhere -> last") << "B:0,A:0" << m << QVariant("") << 0.0 << QVariant("B");
        QTest::newRow("threshold never set is never reached") << "N:-" << m << QVariant("") << 1000.0 << QVariant("");
        // Unlike the row with negative points, this one does write: the null level becomes an
        // empty text.
        QTest::newRow("no levels: empty text written") << "" << m << QVariant() << 10.0 << QVariant("");
    }
    void walk()
    {
        QFETCH(QString, levels);
        QFETCH(QString, member);
        QFETCH(QVariant, level);
        QFETCH(double, points);
        QFETCH(QVariant, expected);
        TestFolder folder;
        folder.exec("update sysinfo set keyvalue = 'yes' where infokey = 'lvup'");
        // Skipping empty parts matters for the row without levels, where splitting would otherwise
        // yield one empty pair and insert a nameless level.
        for (const QString &pair : levels.split(',', Qt::SkipEmptyParts)) {
            const QString threshold = pair.section(':', 1);
            folder.exec("insert into lv (name, jf) values (?, ?)",
                        {pair.section(':', 0, 0), threshold == "-" ? QVariant() : QVariant(threshold.toDouble())});
        }
        // The walk-in member is already in a new database, so its row is updated; the others have
        // to be inserted first.
        if (member == WalkInMemberId)
            folder.exec("update mber set lv = ?, jf = ? where id = ?", {level, points, member});
        else
            folder.exec("insert into mber (id, lv, jf) values (?, ?, ?)", {member, level, points});

        AutoLvUp(member);

        QCOMPARE(folder.scalar("select lv from mber where id = ?", {member}), expected);
        QVERIFY(!DbConn.isOpen());
    }

    void switchedOff_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::newRow("no") << "no";
        QTest::newRow("YES") << "YES";
        QTest::newRow("empty") << "";
    }
    // The member has 10 points and level A needs 0, so a working switch would set A. A level that
    // is still null shows that nothing ran; YES in capitals does not count as on.
    void switchedOff()
    {
        QFETCH(QString, setting);
        TestFolder folder;
        folder.exec("update sysinfo set keyvalue = ? where infokey = 'lvup'", {setting});
        folder.exec("insert into lv (name, jf) values ('A', 0)");
        folder.exec("insert into mber (id, jf) values ('1', 10)");
        AutoLvUp("1");
        QVERIFY(folder.scalar("select lv from mber where id = '1'").isNull());
    }

    void missingMemberWritesNothing()
    {
        TestFolder folder;
        folder.exec("update sysinfo set keyvalue = 'yes' where infokey = 'lvup'");
        folder.exec("insert into lv (name, jf) values ('A', 0)");
        AutoLvUp("nobody");
        // The single row is the walk-in member, so no row was created for the unknown number.
        QCOMPARE(folder.scalar("select count(*) from mber").toInt(), 1);
        QVERIFY(!DbConn.isOpen());
    }
};

QTEST_MAIN(TstAutoLvUp)
#include "tst_autolvup.moc"
