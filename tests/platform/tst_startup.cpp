// What the start-up says when it cannot begin: the program folder's lock and
// the deployment settings, checked by the boxes' texts.
#include "DeployConfig.h"
#include "FrmLogin.h"
#include "SingleInstance.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSysInfo>
#include <QTest>
#include <unistd.h>

namespace {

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

    // A lock of a copy of this host that no longer runs is removed silently;
    // one left under another host name is removed only when the operator says so.
    void leftLocks_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("starts");
        QTest::newRow("this host, copy gone") << QString() << 0 << true;
        QTest::newRow("other host, removed") << "another-desk" << int(QMessageBox::Yes) << true;
        QTest::newRow("other host, kept") << "another-desk" << int(QMessageBox::No) << false;
    }
    void leftLocks()
    {
        QFETCH(QString, host);
        QFETCH(int, answer);
        QFETCH(bool, starts);
        TestFolder folder;
        QProcess gone;
        gone.start("true");
        QVERIFY(gone.waitForFinished());
        const qint64 pid = gone.processId() ? gone.processId() : 999999;
        const QString lockHost = host.isEmpty() ? QSysInfo::machineHostName() : host;
        writeFile(folder.path() + "mbrdesk.lock", QString("%1\nmbrdesk\n%2\n").arg(pid).arg(lockHost).toUtf8());
        MsgRecorder rec;
        if (answer) rec.answer(QMessageBox::StandardButton(answer));
        FrmLogin login;
        QCOMPARE(login.startUp(), starts);
        if (answer) {
            QCOMPARE(rec.shown[0].text, QString("锁文件 %1mbrdesk.lock 是计算机“another-desk”上的程序（进程 %2）留下的。"
                                                "如果那台计算机上没有运行本程序，可以删除它。是否删除该锁文件并继续启动？")
                                            .arg(folder.path())
                                            .arg(pid));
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
