// Backup and restore of the database file.
#include "FrmDateBak.h"
#include "Globals.h"
#include "ShellOpen.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <memory>

class TstBackup : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestFolder> db;
    QString chosen;  // what the folder picker answers; "" cancels
    QStringList prompts;

    int members() const { return db->scalar("select count(*) from mber").toInt(); }

    // Through the program's own shared connection, as the next query reads it.
    int membersSeenByTheProgram()
    {
        OpenDb();
        const int n = DbConn.scalar("select count(*) from mber").toInt();
        CloseDb();
        return n;
    }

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
        chosen = db->path() + "bak";
        prompts.clear();
        SetBrowseFolderHook([this](const QString &prompt) {
            prompts << prompt;
            return chosen;
        });
    }

    void cleanup()
    {
        SetBrowseFolderHook({});
        db.reset();
    }

    // A new backup into the same folder replaces the older one; a missing
    // folder is made.
    void backupTwiceKeepsTheNewer()
    {
        chosen = db->path() + "bak/deeper";
        backUp();
        db->exec("insert into mber (id, name) values ('C1', '张三')");
        backUp();
        QCOMPARE(prompts.value(0), QString("请选择备份数据存放的文件夹："));
        QCOMPARE(QDir(chosen).entryList(QDir::Files), QStringList({"kqdbbak.zdb"}));
        Connection copy;
        copy.open(chosen + "/kqdbbak.zdb", TestFolder::password());
        QCOMPARE(copy.scalar("select count(*) from mber").toInt(), 2);
        copy.close();
        Connection::closeForReal(chosen + "/kqdbbak.zdb");
    }

    void cancelledPickerDoesNothing()
    {
        chosen.clear();
        MsgRecorder rec;
        FrmDateBak w;
        w.cmdBak->click();
        w.cmdR->click();
        QVERIFY(rec.shown.isEmpty());
    }

    void backupFailureIsShown()
    {
        chosen = db->dbPath() + "/sub";  // below a file: cannot be made
        MsgRecorder rec;
        rec.answer();
        FrmDateBak w;
        w.cmdBak->click();
        QCOMPARE(rec.shown.size(), 1);
        QCOMPARE(rec.shown[0].title, QString("错误"));
        QCOMPARE(rec.shown[0].icon, QMessageBox::Warning);
    }

    // The restored file replaces the database, and the program reads it at once.
    void restoreRoundTrip()
    {
        backUp();
        db->exec("insert into mber (id, name) values ('C1', '张三')");
        QCOMPARE(membersSeenByTheProgram(), 2);
        MsgRecorder rec;
        rec.answer(QMessageBox::Yes).answer();
        FrmDateBak w;
        w.cmdR->click();
        QCOMPARE(prompts.last(), QString("请选择要恢复的数据存放的文件夹："));
        QCOMPARE(rec.shown[0].text, QString("您确实要恢复数据库吗？"));
        QCOMPARE(rec.shown[0].title, QString("数据库还原确认"));
        QCOMPARE(rec.shown[0].defaultButton, QMessageBox::No);
        QCOMPARE(rec.lastText(), QString("数据库恢复成功！"));
        QCOMPARE(membersSeenByTheProgram(), 1);
        QCOMPARE(QDir(db->path()).entryList({"kqdb*"}, QDir::Files), QStringList({"kqdb.zdb"}));
    }

    void restoreDeclinedChangesNothing()
    {
        backUp();
        db->exec("insert into mber (id, name) values ('C1', '张三')");
        MsgRecorder rec;
        rec.answer(QMessageBox::No);
        FrmDateBak w;
        w.cmdR->click();
        QCOMPARE(rec.shown.size(), 1);
        QCOMPARE(members(), 2);
    }

    void folderWithoutABackup()
    {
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
        QTest::addColumn<bool>("directory");
        QTest::newRow("copy fails") << true;
        QTest::newRow("not a database") << false;
    }

    // A restore that fails leaves the live database as it was, and usable.
    void failedRestore()
    {
        QFETCH(bool, directory);
        const QString backup = chosen + "/kqdbbak.zdb";
        if (directory) {
            QVERIFY(QDir().mkpath(backup));
        } else {
            QVERIFY(QDir().mkpath(chosen));
            QFile f(backup);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(8192, 'x'));
        }
        db->exec("insert into mber (id, name) values ('C1', '张三')");
        MsgRecorder rec;
        rec.answer(QMessageBox::Yes).answer();
        FrmDateBak w;
        w.cmdR->click();
        QCOMPARE(rec.shown.size(), 2);
        QCOMPARE(rec.shown[1].title, QString("错误"));
        QCOMPARE(rec.shown[1].icon, QMessageBox::Critical);
        QCOMPARE(membersSeenByTheProgram(), 2);
        QCOMPARE(QDir(db->path()).entryList({"kqdb*"}, QDir::Files), QStringList({"kqdb.zdb"}));
    }
};

QTEST_MAIN(TstBackup)
#include "tst_backup.moc"
