// What the start-up says when it cannot begin: the program folder's lock and
// the deployment settings, checked by the boxes' texts.
#include "DeployConfig.h"
#include "FrmLogin.h"
#include "ProgressWindows.h"
#include "SingleInstance.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// The number of a process that has ended.
qint64 deadPid()
{
    QProcess gone;
    gone.start("true");
    gone.waitForFinished();
    return gone.processId() ? gone.processId() : 999999;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QString startUpBox(const QString &cause)
{
    return QStringLiteral("出现错误，错误描述为：[") + cause + QStringLiteral("]，是否终止程序运行？");
}

} // namespace

class TstStartUp : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A folder the lock cannot be written in is named with the reason, not
    // taken for a running copy.
    void lockCannotBeWritten()
    {
        TestFolder folder;
        writeFile(folder.path() + "notafolder", "x");
        qputenv("MBRDESK_HOME", (folder.path() + "notafolder").toLocal8Bit());
        MsgRecorder rec;
        rec.answer();
        FrmLogin login;
        QVERIFY(!login.startUp());
        QCOMPARE(rec.shown.size(), 1);
        QCOMPARE(rec.shown[0].title, QString("错误提示"));
        QVERIFY2(rec.lastText().startsWith("无法创建锁文件 " + folder.path() + "notafolder/mbrdesk.lock："), qPrintable(rec.lastText()));
        QVERIFY(rec.lastText().endsWith("，程序无法启动。"));
        QVERIFY(!rec.lastText().contains("已经启动"));
    }

    void lockInReadOnlyFolder()
    {
        if (geteuid() == 0) QSKIP("the superuser writes into read-only folders");
        TestFolder folder;
        QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        MsgRecorder rec;
        rec.answer();
        FrmLogin login;
        const bool started = login.startUp();
        QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(!started);
        QVERIFY2(rec.lastText().startsWith("无法创建锁文件 "), qPrintable(rec.lastText()));
    }

    // A lock that no running copy holds is taken over silently: an empty one,
    // a garbled one, one cut short while it was written, one of a copy of this
    // host that ended. One left whole under another host name may belong to a
    // copy there, so it is taken over only when the operator says so.
    void leftLocks_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("starts");
        const QByteArray thisHost = QSysInfo::machineHostName().toUtf8();
        QTest::newRow("empty") << QByteArray() << 0 << true;
        QTest::newRow("garbled") << QByteArray("\xff\xfe\x00\x01garbage\n\n\x80", 14) << 0 << true;
        QTest::newRow("cut short") << QByteArray("4242\nmbrdesk\nanother-de") << 0 << true;
        QTest::newRow("this host, copy gone") << QByteArray::number(deadPid()) + "\nmbrdesk\n" + thisHost + "\n" << 0 << true;
        QTest::newRow("other host, removed") << QByteArray("4242\nmbrdesk\nanother-desk\n") << int(QMessageBox::Yes) << true;
        QTest::newRow("other host, kept") << QByteArray("4242\nmbrdesk\nanother-desk\n") << int(QMessageBox::No) << false;
    }
    void leftLocks()
    {
        QFETCH(QByteArray, contents);
        QFETCH(int, answer);
        QFETCH(bool, starts);
        TestFolder folder;
        writeFile(folder.path() + "mbrdesk.lock", contents);
        MsgRecorder rec;
        if (answer) rec.answer(QMessageBox::StandardButton(answer));
        FrmLogin login;
        QCOMPARE(login.startUp(), starts);
        if (answer) {
            QCOMPARE(rec.shown[0].text, QString("锁文件 %1mbrdesk.lock 是计算机“another-desk”上的程序（进程 4242）留下的。"
                                                "如果那台计算机上没有运行本程序，可以删除它。是否删除该锁文件并继续启动？")
                                            .arg(folder.path()));
            QCOMPARE(rec.shown[0].defaultButton, QMessageBox::No);
        }
        QCOMPARE(rec.shown.size(), answer ? 1 : 0);
        if (starts) {
            // Now this copy holds it.
            SingleInstance second;
            QVERIFY(!second.acquire(folder.path()));
            QCOMPARE(second.refusal(), SingleInstance::Refusal::RunningCopy);
        }
    }

    // A copy that ends leaves a lock that names nobody: a start on another
    // host, the folder carried there, is not asked about it.
    void endedCopyNamesNobody()
    {
        TestFolder folder;
        {
            SingleInstance copy;
            QVERIFY(copy.acquire(folder.path()));
            QVERIFY(QFileInfo(folder.path() + "mbrdesk.lock").size() > 0);
        }
        QCOMPARE(QFileInfo(folder.path() + "mbrdesk.lock").size(), 0);
    }

    // A copy that runs in another process keeps every other start out; once it
    // is killed, its lock no longer counts.
    void copyInAnotherProcess()
    {
        TestFolder folder;
        QProcess copy;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("MBRDESK_HOME", folder.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        copy.setProcessEnvironment(env);
        copy.start(MBRDESK_PATH, {});
        QVERIFY2(copy.waitForStarted(), qPrintable(copy.errorString()));
        // The copy names itself in the lock once it holds it; trying the lock
        // meanwhile could keep the copy out.
        const auto lockNamesCopy = [&] {
            QFile lock(folder.path() + "mbrdesk.lock");
            return lock.open(QIODevice::ReadOnly) && lock.readLine().trimmed() == QByteArray::number(copy.processId());
        };
        QTRY_VERIFY_WITH_TIMEOUT(lockNamesCopy() || copy.state() == QProcess::NotRunning, 30000);
        QCOMPARE(copy.state(), QProcess::Running);
        {
            MsgRecorder rec;
            rec.answer();
            FrmLogin login;
            QVERIFY(!login.startUp());
            QCOMPARE(rec.texts(), QStringList{"Velmora会员管理系统已经启动！"});
        }
        copy.kill();
        QVERIFY(copy.waitForFinished());
        MsgRecorder rec;
        FrmLogin login;
        QVERIFY(login.startUp());
    }

    // With the disk full, a lock that cannot be written says so; the lock a
    // killed copy left there is still taken over.
    void diskFull_data()
    {
        QTest::addColumn<bool>("leftByKilledCopy");
        QTest::newRow("no lock yet") << false;
        QTest::newRow("lock of a killed copy") << true;
    }
    void diskFull()
    {
        QFETCH(bool, leftByKilledCopy);
        if (geteuid() != 0) QSKIP("mounting a small file system of the test's own needs the superuser");
        // A mount namespace of this process: the mount is seen by nobody else and
        // ends with the process at the latest.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            QSKIP("no mount namespace of its own");
        TestFolder outer;
        const QString folder = outer.path() + "full/";
        QVERIFY(QDir().mkpath(folder));
        QVERIFY2(mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=512k") == 0, std::strerror(errno));
        const auto unmount = qScopeGuard([&] { umount2(QFile::encodeName(folder).constData(), MNT_DETACH); });
        for (const char *file : {"kqdb.zdb", "mbrdesk.ini"}) QVERIFY(QFile::copy(outer.path() + file, folder + file));
        if (leftByKilledCopy)
            writeFile(folder + "mbrdesk.lock",
                      QByteArray::number(deadPid()) + "\nmbrdesk\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        {
            QFile filler(folder + "filler");
            QVERIFY(filler.open(QIODevice::WriteOnly));
            while (filler.write(QByteArray(4096, 'x')) == 4096 && filler.flush()) {
            }
        }
        qputenv("MBRDESK_HOME", folder.toLocal8Bit());
        DeployConfig::reload();
        MsgRecorder rec;
        rec.answer();
        FrmLogin login;
        const bool started = login.startUp();
        if (leftByKilledCopy) {
            QVERIFY(started);
            QVERIFY(rec.shown.isEmpty());
        } else {
            QVERIFY(!started);
            QCOMPARE(rec.texts(), QStringList{"无法创建锁文件 " + folder + "mbrdesk.lock：" +
                                              "磁盘已满（" + QString::fromLocal8Bit(std::strerror(ENOSPC)) + "），程序无法启动。"});
        }
    }

    // Any name the file system allows serves as the program folder, the
    // separators and quotes of a connection text among them.
    void folderOfAnyName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("semicolon") << "店;一";
        QTest::newRow("a second data source") << "x;data source=/nowhere/kqdb.zdb";
        QTest::newRow("double quotes") << "\"店\"";
        QTest::newRow("single quote") << "'店";
        QTest::newRow("spaces around") << " 店 ";
        QTest::newRow("equals sign") << "a=b";
    }
    void folderOfAnyName()
    {
        QFETCH(QString, name);
        TestFolder outer;
        const QString folder = outer.path() + name + "/";
        QVERIFY(QDir().mkpath(folder));
        for (const char *file : {"kqdb.zdb", "mbrdesk.ini"}) QVERIFY(QFile::copy(outer.path() + file, folder + file));
        qputenv("MBRDESK_HOME", folder.toLocal8Bit());
        DeployConfig::reload();
        MsgRecorder rec;
        FrmLogin login;
        QVERIFY(login.startUp());
        QCOMPARE(login.comCzy->currentText(), QString("admin"));
        login.txtPwd->setText(TestFolder::adminPassword());
        bool opened = false;
        SetMainWindowOpener([&opened](frmS *busy) {
            opened = true;
            busy->close();
        });
        login.cmdLogin_Click();
        SetMainWindowOpener({});
        QVERIFY(opened);
        QVERIFY(rec.shown.isEmpty());
    }

    // Without usable settings there is no database: the cause is shown in
    // words and the program ends, offering no login that could only fail.
    void deploymentSettingsUnusable_data()
    {
        QTest::addColumn<QByteArray>("ini");  // empty: no file
        QTest::addColumn<QString>("cause");
        QTest::newRow("no mbrdesk.ini") << QByteArray() << "找不到部署设置文件 %1mbrdesk.ini。请先运行 mkdb %1 建立数据库和部署设置文件";
        QTest::newRow("no DbPassword") << QByteArray("[General]\nAdminDefaultPassword=admin\n")
                                       << "部署设置文件 %1mbrdesk.ini 中没有数据库密码（DbPassword）";
        QTest::newRow("garbled") << QByteArray("\xff\xfe\x00garbage", 10) << "部署设置文件 %1mbrdesk.ini 不是有效的文本文件";
        QTest::newRow("wrong line") << QByteArray("DbPassword=x\nnonsense\n") << "部署设置文件 %1mbrdesk.ini 第 2 行格式错误";
    }
    void deploymentSettingsUnusable()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, cause);
        TestFolder folder;
        if (ini.isEmpty())
            QFile::remove(folder.path() + "mbrdesk.ini");
        else
            writeFile(folder.path() + "mbrdesk.ini", ini);
        DeployConfig::reload();
        MsgRecorder rec;
        rec.answer();
        FrmLogin login;
        QVERIFY(!login.startUp());
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("出现错误，错误描述为：[") + cause.arg(folder.path()) +
                                          QStringLiteral("]，程序无法启动。")});
        QCOMPARE(rec.shown[0].title, QString("错误提示"));
        QCOMPARE(rec.shown[0].icon, QMessageBox::Critical);
        QCOMPARE(rec.shown[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    // A reader backend the program does not know is a wrong value like the
    // others: named at start-up, and the login still works after No.
    void unknownReaderBackend()
    {
        TestFolder folder;
        QFile ini(folder.path() + "mbrdesk.ini");
        QVERIFY(ini.open(QIODevice::Append));
        ini.write("\nReaderBackend=pcsx\n");
        ini.close();
        DeployConfig::reload();
        MsgRecorder rec;
        rec.answer(QMessageBox::No);
        FrmLogin login;
        QVERIFY(login.startUp());
        QCOMPARE(rec.texts(), QStringList{startUpBox(
                                  QString("部署设置文件 %1mbrdesk.ini 中 ReaderBackend 的值“pcsx”无效，可用的值：sim、pcsc").arg(folder.path()))});
        QCOMPARE(login.comCzy->currentText(), QString("admin"));
    }
};

QTEST_MAIN(TstStartUp)
#include "tst_startup.moc"
