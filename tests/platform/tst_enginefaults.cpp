// Transactions when the engine fails under them, and opening beside another writer.
#include "TestSupport.h"
#include "db/Engine.h"

#include <QTest>
#include <atomic>
#include <chrono>
#include <sqlcipher/sqlite3.h>
#include <thread>

namespace {

// The engine's allocator, with a switch that makes its next allocations fail.
sqlite3_mem_methods engineAllocator;
std::atomic<int> failingAllocations{0};

bool allocationFails()
{
    int left = failingAllocations.load();
    while (left > 0 && !failingAllocations.compare_exchange_weak(left, left - 1)) {
    }
    return left > 0;
}

void *failingMalloc(int n)
{
    return allocationFails() ? nullptr : engineAllocator.xMalloc(n);
}

void *failingRealloc(void *p, int n)
{
    return allocationFails() ? nullptr : engineAllocator.xRealloc(p, n);
}

// Before the engine starts: every allocation then goes through the switch.
const bool allocatorInstalled = [] {
    sqlite3_config(SQLITE_CONFIG_GETMALLOC, &engineAllocator);
    sqlite3_mem_methods methods = engineAllocator;
    methods.xMalloc = failingMalloc;
    methods.xRealloc = failingRealloc;
    sqlite3_config(SQLITE_CONFIG_MALLOC, &methods);
    sqlite3_config(SQLITE_CONFIG_LOOKASIDE, 0, 0);
    return true;
}();

QString categories(const TestFolder &folder)
{
    Connection::closeForReal();
    return folder.scalar("select group_concat(name) from (select name from splb order by name)").toString();
}

} // namespace

class TstEngineFaults : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(allocatorInstalled); }

    // The rollback of a failed posting cannot even be prepared: the handle is
    // closed for real, so the next posting is not a savepoint inside the dead one.
    void failedRollbackClosesTheHandle()
    {
        TestFolder folder;
        Connection posting;
        posting.open(folder.dbPath(), TestFolder::password());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("rollback failed"));
        {
            Transaction t(posting);
            posting.exec("insert into splb (name) values ('lost')");
            failingAllocations = 1;
        }
        QCOMPARE(failingAllocations.load(), 0);
        Connection next;
        next.open(folder.dbPath(), TestFolder::password());
        {
            Transaction t(next);
            next.exec("insert into splb (name) values ('posted')");
            t.commit();
        }
        QCOMPARE(categories(folder), QString("posted"));
    }

    // A transaction left open outside any Transaction object is rolled back
    // (and reported) before a posting begins.
    void strayTransactionEndedFirst()
    {
        TestFolder folder;
        Connection stray, posting;
        stray.open(folder.dbPath(), TestFolder::password());
        stray.exec("begin");
        stray.exec("insert into splb (name) values ('stray')");
        posting.open(folder.dbPath(), TestFolder::password());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("transaction left open"));
        {
            Transaction t(posting);
            posting.exec("insert into splb (name) values ('posted')");
            t.commit();
        }
        QCOMPARE(categories(folder), QString("posted"));
    }

    // A savepoint that could not be rolled back may not be committed by its
    // outer transaction.
    void lostSavepointRefusesTheOuterCommit()
    {
        TestFolder folder;
        Connection outer, inner;
        outer.open(folder.dbPath(), TestFolder::password());
        inner.open(folder.dbPath(), TestFolder::password());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("rollback failed"));
        {
            Transaction t(outer);
            outer.exec("insert into splb (name) values ('outer')");
            {
                Transaction n(inner);
                inner.exec("insert into splb (name) values ('inner')");
                failingAllocations = 1;
            }
            QVERIFY_THROWS_EXCEPTION(DbError, t.commit());
        }
        QCOMPARE(categories(folder), QString());
        Connection again;
        again.open(folder.dbPath(), TestFolder::password());
        Transaction t(again);
        again.exec("insert into splb (name) values ('later')");
        t.commit();
        QCOMPARE(categories(folder), QString("later"));
    }

    // A start while another program writes waits for it instead of failing
    // with "database is locked" at the first read.
    void openWaitsForAnotherWriter()
    {
        TestFolder folder;
        std::atomic<bool> holding{false};
        std::thread writer([&] {
            sqlite3 *db = nullptr;
            sqlite3_open_v2(folder.dbPath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
            const QByteArray key = TestFolder::password().toUtf8();
            sqlite3_key(db, key.constData(), key.size());
            sqlite3_exec(db, "begin exclusive; insert into splb (name) values ('other')", nullptr, nullptr, nullptr);
            holding = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
            sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        });
        while (!holding) std::this_thread::yield();
        Connection c;
        try {
            c.open(folder.dbPath(), TestFolder::password());
        } catch (const DbError &e) {
            writer.join();
            QFAIL(qPrintable(e.description()));
        }
        writer.join();
        QCOMPARE(c.scalar("select count(*) from splb").toInt(), 1);
    }
};

QTEST_MAIN(TstEngineFaults)
#include "tst_enginefaults.moc"
