// Database work run for a window: what the operator is shown and what the
// caller is told.
#include "DbWork.h"
#include "Globals.h"
#include "TestSupport.h"

#include <QTest>

class TstDbWork : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void outcomes_data()
    {
        QTest::addColumn<QString>("failure");  // what the work throws; none when empty
        QTest::addColumn<bool>("succeeded");
        QTest::newRow("work done") << QString() << true;
        QTest::newRow("engine failure") << "no such table: nothing" << false;
        // A failure is a failure even when the engine says nothing about it.
        QTest::newRow("failure without a description") << "" << false;
    }
    void outcomes()
    {
        QFETCH(QString, failure);
        QFETCH(bool, succeeded);
        TestFolder db;
        MsgRecorder rec;
        if (!succeeded) rec.answer();
        const bool ran = RunDbWork([&] {
            // Left open: the helper closes the shared objects in both cases.
            OpenDb();
            DbRs.open("select count(*) from mber", DbConn);
            if (!succeeded) throw DbError(1, failure);
        });
        QCOMPARE(ran, succeeded);
        QVERIFY(!DbRs.isOpen());
        QVERIFY(!DbConn.isOpen());
        QCOMPARE(rec.shown.size(), succeeded ? 0 : 1);
        if (succeeded) return;
        QCOMPARE(rec.shown[0].title, QString("错误提示"));
        QCOMPARE(rec.shown[0].text, failure);
        QCOMPARE(rec.shown[0].icon, QMessageBox::Critical);
    }

    void failingStatementShowsTheEngineText()
    {
        TestFolder db;
        MsgRecorder rec;
        rec.answer();
        QVERIFY(!RunDbWork([] {
            OpenDb();
            DbConn.exec("insert into nothing values (1)");
        }));
        QCOMPARE(rec.shown.size(), 1);
        QVERIFY(rec.lastText().contains("nothing"));
    }
};

QTEST_MAIN(TstDbWork)
#include "tst_dbwork.moc"
