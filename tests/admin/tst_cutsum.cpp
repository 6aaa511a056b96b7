// The running sums of the handover and turnover windows: cut to 2 decimals
// after each addition, and a failure box only once no result is open.
#include "CutSum.h"
#include "FrmChangeOp.h"
#include "FrmYyqk.h"
#include "Globals.h"
#include "MsgBox.h"
#include "TestSupport.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

class TstCutSum : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> db;

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<TestFolder>();
        OperatorName = "admin";
        OperatorRights = "111111111111";
        LoginTime = QDateTime(QDate::currentDate(), QTime(0, 0));
    }
    void cleanup() { db.reset(); }

    void cutAfterEachAddition_data()
    {
        QTest::addColumn<QList<double>>("amounts");
        QTest::addColumn<double>("sum");
        QTest::newRow("none") << QList<double>{} << 0.0;
        QTest::newRow("two of 0.015") << QList<double>{0.015, 0.015} << 0.02;
        QTest::newRow("two of 0.125") << QList<double>{0.125, 0.125} << 0.24;
        QTest::newRow("toward zero below 0") << QList<double>{-3.456} << -3.45;
        QTest::newRow("exact cents stay") << QList<double>{10.5, 2.33} << 12.83;
    }
    void cutAfterEachAddition()
    {
        QFETCH(QList<double>, amounts);
        QFETCH(double, sum);
        QCOMPARE(CutSum(amounts), sum);
    }

    // An amount beyond what a double can hold: the box of Trunc2 comes while
    // no result of the window is open, and the window goes on with 0. A large
    // finite amount is summed as it is.
    void overflowBoxWithNoResultOpen()
    {
        const QDate day = QDate::currentDate();
        const QString today = day.toString("yyyy-MM-dd");
        db->exec("insert into con (MberID, xjfk, czkfk, createtime, czy) values ('A1', 1e999, 1e14, ?, 'admin')",
                 {today + " 00:00:00"});
        db->exec("insert into thjl (conid, MberID, je, thfs, czy, createtime) values (1, 'A1', 1e999, 0, 'admin', ?)",
                 {today + " 00:00:00"});
        QStringList texts;
        bool resultOpen = false;
        {
            HookGuard boxes(
                SetMsgHook,
                [&](const MsgRequest &r) {
                    texts << r.text;
                    resultOpen = resultOpen || DbRs.isOpen();
                    return QMessageBox::Ok;
                },
                CurrentMsgHook());
            FrmChangeOp handover;
            QCOMPARE(handover.Label2[3]->text(), QString("现金消费：0元"));
            QCOMPARE(handover.Label2[4]->text(), QString("储值卡消费：100000000000000元"));
            FrmYyqk turnover;
            turnover.dtStart->setDate(day);
            turnover.dtEnd->setDate(day);
            turnover.cmdSearch1->click();
            QCOMPARE(turnover.lvTb1->text(0, 3), QString("0元"));
            QCOMPARE(turnover.lvTb1->text(0, 4), QString("0元"));
        }
        QVERIFY(!texts.isEmpty());
        QVERIFY(texts.count("溢出") == texts.size());
        QVERIFY(!resultOpen);
    }
};

QTEST_MAIN(TstCutSum)
#include "tst_cutsum.moc"
