/*
 * Checks the discount lookup by level name and the deletion of a consumption with its detail rows,
 * each against a database of its own. An unknown, empty or null discount counts as 100, the full
 * price.
 */
#include "LevelsAndConsumptions.h"
#include "TestSupport.h"

#include <QTest>

class TstLevelsAndConsumptions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void levelDiscount()
    {
        TestFolder folder;
        folder.exec("insert into lv (name, zk) values ('Gold', 85.5)");
        folder.exec("insert into lv (name, zk) values ('Plain', null)");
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
        // Two detail rows belong to record 1 and one to record 2, so DelCon(1) must remove both
        // and leave the third.
        for (int conid : {1, 1, 2}) folder.exec("insert into xiangxi (conid) values (?)", {conid});
        DelCon(1);
        QCOMPARE(folder.scalar("select group_concat(ID) from con").toString(), QString("2"));
        QCOMPARE(folder.scalar("select group_concat(conid) from xiangxi").toString(), QString("2"));
        // An ID without a record deletes nothing.
        DelCon(99);
        QCOMPARE(folder.scalar("select count(*) from con").toInt(), 1);
    }
};

QTEST_MAIN(TstLevelsAndConsumptions)
#include "tst_levelsandconsumptions.moc"
