// Backup and restore of the database file.
#include "DbBackup.h"
#include "FrmDateBak.h"
#include "Globals.h"
#include "ShellOpen.h"
#include "TestSupport.h"
#include "db/Schema.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <atomic>
#include <chrono>
#include <memory>
#include <sqlcipher/sqlite3.h>
#include <thread>

class TstBackup : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestFolder> db;
    QString chosen;  // what the folder picker answers; "" cancels
    QStringList prompts;

    // Reads through the test folder's own access; membersSeenByTheProgram goes through DbConn
    // instead.
    int members() const { return db->scalar("select count(*) from mber").toInt(); }

    // Through the program's own shared connection, as the next query reads it.
    int membersSeenByTheProgram()
    {
        OpenDb();
        const int n = DbConn.scalar("select count(*) from mber").toInt();
        CloseDb();
        return n;
    }

    // Opens any database file under the test password. closeForReal follows close() so that no
    // connection to the file lingers and a later step can replace or damage it.
    static int membersIn(const QString &file)
    {
        Connection other;
        other.open(file, TestFolder::password());
        const int n = other.scalar("select count(*) from mber").toInt();
        other.close();
        Connection::closeForReal(file);
        return n;
    }

    // True when group and others can neither read nor write and the owner can read. Execute bits
    // are not looked at.
    static bool ownerOnly(const QString &file)
    {
        const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
        return (QFile::permissions(file) & others) == QFileDevice::Permissions() && (QFile::permissions(file) & QFileDevice::ReadOwner);
    }

    // Overwrites the start of a page (of 1 KiB) in the middle of the file: the
    // file still opens, and the engine meets the damage only when it reads that page.
    static void damagePage(const QString &file)
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // The minimum size keeps the damaged page well away from the first one, which has to stay
        // intact for the file to open.
        QVERIFY(f.size() > 8 * 1024);
        // Integer division rounds down to a page boundary: a file of 20480 bytes gives 10 * 1024 =
        // 10240, so writing starts at byte 10245. The 64 bytes stay inside that one page.
        f.seek(f.size() / 2048 * 1024 + 5);
        f.write(QByteArray(64, 'x'));
    }

    // Makes a backup into the chosen folder and expects the success box. A failed check here
    // returns only from this helper; the test is marked as failed but its next lines still run.
    void backUp()
    {
        MsgRecorder rec;
        rec.answer();
        FrmDateBak w;
        w.cmdBak->click();
        QCOMPARE(rec.lastText(), QString("备份成功！"));
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<TestFolder>();
        // Only the path is set; the folder does not exist yet. The hook reads chosen at each call,
        // so a test may change it after init.
        chosen = db->path() + "bak";
        prompts.clear();
        SetBrowseFolderHook([this](const QString &prompt) {
            prompts << prompt;
            return chosen;
        });
    }

    void cleanup()
    {
        // The hook captures this object, so it is removed before the fixture's state goes.
        SetBrowseFolderHook({});
        db.reset();
    }

    // A new backup into the same folder replaces the older one; a missing
    // folder is made, whatever its name.
    void backupTwiceKeepsTheNewer()
    {
        // Two levels are missing here, and the semicolon tests a name that would break if it were
        // pasted unquoted into a command.
        chosen = db->path() + "bak;1/deeper";
        backUp();
        db->exec("insert into mber (id, name) values ('C1', '张三')");
        backUp();
        QCOMPARE(prompts.value(0), QString("请选择备份数据存放的文件夹："));
        // The exact list also proves that no temporary or second file is left beside the copy.
        QCOMPARE(QDir(chosen).entryList(QDir::Files), QStringList({"kqdbbak.zdb"}));
        Connection copy;
        copy.open(chosen + "/kqdbbak.zdb", TestFolder::password());
        QCOMPARE(copy.scalar("select count(*) from mber").toInt(), 2);
        copy.close();
        Connection::closeForReal(chosen + "/kqdbbak.zdb");
        QVERIFY(ownerOnly(chosen + "/kqdbbak.zdb"));
    }

    void cancelledPickerDoesNothing()
    {
        // An empty answer stands for a cancelled picker. Neither button may show a box after it,
        // not even the restore's confirmation.
        chosen.clear();
        MsgRecorder rec;
        FrmDateBak w;
        w.cmdBak->click();
        w.cmdR->click();
        QVERIFY(rec.shown.isEmpty());
    }

    void backupFailureIsShown_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::newRow("folder cannot be made") << false;
        QTest::newRow("damaged database") << true;
    }
    // A failure is shown; a damaged live database is reported, not copied,
    // and the older copy is kept.
    void backupFailureIsShown()
    {
        QFETCH(bool, damaged);
        if (damaged) {
            // The order matters: the good copy is made with one member, the live database then
            // gets a second, and the connections are closed before the file is damaged so that no
            // open one still holds the intact page.
            backUp();
            db->exec("insert into mber (id, name) values ('C1', '张三')");
            Connection::closeForReal();
            damagePage(db->dbPath());
        } else {
            chosen = db->dbPath() + "/sub";  // below a file: cannot be made
        }
        MsgRecorder rec;
        rec.answer();
        FrmDateBak w;
        w.cmdBak->click();
        QCOMPARE(rec.shown.size(), 1);
        QCOMPARE(rec.shown[0].title, QString("错误"));
        QCOMPARE(rec.shown[0].icon, QMessageBox::Warning);
        if (damaged) {
            // Only the start and end are compared, since the engine's own description of the
            // damage stands between them.
            QVERIFY2(rec.lastText().startsWith("数据库文件已损坏（"), qPrintable(rec.lastText()));
            QVERIFY2(rec.lastText().endsWith("，未备份。"), qPrintable(rec.lastText()));
            QCOMPARE(QDir(chosen).entryList(QDir::Files), QStringList({"kqdbbak.zdb"}));
            // One member shows that this is still the older copy; a new one would hold two.
            QCOMPARE(membersIn(chosen + "/kqdbbak.zdb"), 1);
        }
    }

    // The restored file replaces the database, and the program reads it at once.
    void restoreRoundTrip()
    {
        backUp();
        db->exec("insert into mber (id, name) values ('C1', '张三')");
        // Reading through the shared connection before the restore makes the later count
        // meaningful: a connection still on the old file would go on answering 2.
        QCOMPARE(membersSeenByTheProgram(), 2);
        MsgRecorder rec;
        // Yes answers the confirmation, the second answer closes the result box.
        rec.answer(QMessageBox::Yes).answer();
        FrmDateBak w;
        w.cmdR->click();
        QCOMPARE(prompts.last(), QString("请选择要恢复的数据存放的文件夹："));
        QCOMPARE(rec.shown[0].text, QString("您确实要恢复数据库吗？"));
        QCOMPARE(rec.shown[0].title, QString("数据库还原确认"));
        // With No as the default, a stray Enter does not overwrite the database.
        QCOMPARE(rec.shown[0].defaultButton, QMessageBox::No);
        QCOMPARE(rec.lastText(), QString("数据库恢复成功！"));
        QCOMPARE(membersSeenByTheProgram(), 1);
        QCOMPARE(QDir(db->path()).entryList({"kqdb*"}, QDir::Files), QStringList({"kqdb.zdb", "kqdb.zdb.before-restore"}));
        // The replaced database is kept beside the new one and still has both members.
        QCOMPARE(membersIn(db->dbPath() + ".before-restore"), 2);
        QVERIFY(ownerOnly(db->dbPath() + ".before-restore"));
    }

    // A backup that others may read, or nobody may write, restores as the
    // shop's own writable database.
    void restoredDatabaseKeepsTheLiveMode()
    {
        backUp();
        QVERIFY(QFile::setPermissions(db->dbPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        // Read back instead of reusing the flags just set, because Qt also reports the current
        // user's bits and a direct comparison would differ.
        const auto liveMode = QFile::permissions(db->dbPath());
        QVERIFY(QFile::setPermissions(chosen + "/kqdbbak.zdb", QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        MsgRecorder rec;
        rec.answer(QMessageBox::Yes).answer();
        FrmDateBak w;
        w.cmdR->click();
        QCOMPARE(rec.lastText(), QString("数据库恢复成功！"));
        QCOMPARE(QFile::permissions(db->dbPath()), liveMode);
        OpenDb();
        // A real write shows that the restored file can be used, beyond what its mode bits say.
        DbConn.exec("insert into splb (name) values ('after')");
        CloseDb();
    }

    // Every backup taken while another program posts is a whole database
    // holding whole postings (each posting here writes two rows).
    void backupWhileAnotherProgramWrites()
    {
        std::atomic<bool> stop{false};
        // The writer uses the SQLite API directly, with its own handle, so that it shares nothing
        // with the program's Connection class, as a separate program would.
        std::thread writer([&] {
            sqlite3 *other = nullptr;
            sqlite3_open_v2(db->dbPath().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr);
            // Waits up to 5 seconds for a lock, so a backup in progress delays a posting instead
            // of failing it at once.
            sqlite3_busy_timeout(other, 5000);
            const QByteArray key = TestFolder::password().toUtf8();
            // SQLCipher needs the key before the first statement that touches the file.
            sqlite3_key(other, key.constData(), key.size());
            for (int i = 0; !stop; ++i) {
                // "begin immediate" takes the write lock at the start, and both rows become
                // visible with one commit. The number replaces both places: pass 0 writes a0 and
                // b0.
                const QByteArray sql = QString("begin immediate; insert into splb (name) values ('a%1');"
                                               " insert into splb (name) values ('b%1'); commit;").arg(i).toUtf8();
                sqlite3_exec(other, sql.constData(), nullptr, nullptr, nullptr);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            sqlite3_close(other);
        });
        for (int i = 0; i < 5; ++i) {
            const QString failure = BackupDatabase(chosen);
            if (!failure.isEmpty()) {
                // QFAIL returns from the test, and destroying a thread that is still joinable
                // would terminate the process, so the writer is stopped and joined first.
                stop = true;
                writer.join();
                QFAIL(qPrintable(failure));
            }
            Connection copy;
            copy.open(chosen + "/kqdbbak.zdb", TestFolder::password());
            QCOMPARE(databaseProblem(copy), QString());
            // Postings add rows in pairs, so an odd count would mean that the copy caught half of
            // one. This relies on the table starting with an even number of rows.
            QCOMPARE(copy.scalar("select count(*) % 2 from splb").toInt(), 0);
            copy.close();
            Connection::closeForReal(chosen + "/kqdbbak.zdb");
        }
        // The flag has to be set before join, or the writer's loop would never end.
        stop = true;
        writer.join();
        QVERIFY(ownerOnly(chosen + "/kqdbbak.zdb"));
    }

    void restoreDeclinedChangesNothing()
    {
        backUp();
        db->exec("insert into mber (id, name) values ('C1', '张三')");
        MsgRecorder rec;
        rec.answer(QMessageBox::No);
        FrmDateBak w;
        w.cmdR->click();
        // Just the confirmation appears, with no result box after it.
        QCOMPARE(rec.shown.size(), 1);
        QCOMPARE(members(), 2);
    }

    void folderWithoutABackup()
    {
        // The folder exists but is empty, so the missing file is what gets reported, and it is
        // reported before any confirmation is asked.
        QDir().mkpath(chosen);
        MsgRecorder rec;
        rec.answer();
        FrmDateBak w;
        w.cmdR->click();
        QCOMPARE(rec.texts(), QStringList({"该文件夹不存在本软件的数据库！"}));
        QCOMPARE(members(), 1);
    }

    void failedRestore_data()
    {
        // The word selects how failedRestore prepares the file; "page" is the one handled by its
        // final else. Each reason is compared as a beginning only, so the last one can stop at the
        // bracket before the engine's text.
        QTest::addColumn<QString>("backup");
        QTest::addColumn<QString>("reason");  // of a refused backup; "" when the copy itself fails
        QTest::newRow("copy fails") << "directory" << "";
        QTest::newRow("not a database") << "garbage" << "数据库密码不对，或者该文件不是本程序的数据库（file is encrypted or is not a database）";
        QTest::newRow("0 bytes") << "empty" << "文件是空的";
        QTest::newRow("empty database under the key") << "tables" << "数据库文件缺少数据表：mber、lv、con";
        QTest::newRow("one damaged page") << "page" << "数据库文件已损坏（";
    }

    // A restore that fails, or a backup that is no whole database of the
    // program, leaves the live database as it was, and usable; a refusal says why.
    void failedRestore()
    {
        QFETCH(QString, backup);
        QFETCH(QString, reason);
        const QString file = chosen + "/kqdbbak.zdb";
        QVERIFY(QDir().mkpath(chosen));
        if (backup == "directory") {
            // A directory under the backup's file name exists but cannot be copied as a file.
            QVERIFY(QDir().mkpath(file));
        } else if (backup == "garbage" || backup == "empty") {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The same branch makes both files: 8192 bytes of x for garbage, and nothing written
            // for the one of 0 bytes.
            if (backup == "garbage") f.write(QByteArray(8192, 'x'));
        } else if (backup == "tables") {
            Connection::closeForReal();
            createDatabase(file, TestFolder::password(), "x");
            Connection other;
            other.open(file, TestFolder::password());
            // The file still opens under the right password, so the refusal has to come from the
            // check for tables, which must name these three.
            for (const char *table : {"mber", "lv", "con"}) other.exec(QString("drop table %1").arg(table));
            other.close();
            Connection::closeForReal(file);
        } else {
            backUp();
            damagePage(file);
        }
        // Added after any backup was made, so the live database differs from every prepared file
        // and an unwanted restore would show in the count.
        db->exec("insert into mber (id, name) values ('C1', '张三')");
        MsgRecorder rec;
        rec.answer(QMessageBox::Yes).answer();
        FrmDateBak w;
        w.cmdR->click();
        // The confirmation comes first, then the error: a bad backup is refused only after the
        // user has agreed.
        QCOMPARE(rec.shown.size(), 2);
        QCOMPARE(rec.shown[1].title, QString("错误"));
        QCOMPARE(rec.shown[1].icon, QMessageBox::Critical);
        const QString text = rec.shown[1].text;
        if (backup != "directory") {
            QVERIFY2(text.startsWith("备份文件“" + file + "”不能使用：" + reason), qPrintable(text));
            QVERIFY2(text.endsWith("，数据库未恢复。"), qPrintable(text));
        }
        QCOMPARE(membersSeenByTheProgram(), 2);
        // No before-restore file may remain after a failed attempt.
        QCOMPARE(QDir(db->path()).entryList({"kqdb*"}, QDir::Files), QStringList({"kqdb.zdb"}));
    }
};

QTEST_MAIN(TstBackup)
#include "tst_backup.moc"
