// Reading mbrdesk.ini, and mkdb writing it.
#include "DeployConfig.h"
#include "TestSupport.h"
#include "db/Engine.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Replaces the settings file with exactly these bytes. It is closed before the reload so that the
// buffered text is on disk when DeployConfig reads it.
void writeIni(const TestFolder &folder, const QByteArray &text)
{
    QFile ini(folder.path() + "mbrdesk.ini");
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(text);
    ini.close();
    DeployConfig::reload();
}

} // namespace

// DeployConfig is asked through static calls and keeps what it last read, so a change to the file
// or to MBRDESK_HOME must be followed by reload() before anything is checked.
class TstDeployConfig : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void valueAsWritten_data()
    {
        QTest::addColumn<QString>("password");
        // Each value holds something an ini reader might cut, unquote, trim or decode; it has to
        // come back unchanged.
        for (const char *v : {"a,b", "a;b", "back\\slash", "\"quoted\"", "'single'", " edge blanks ", "x=y", "#not a comment",
                              "%U4E2D", "密码"})
            QTest::newRow(v) << QString::fromUtf8(v);
    }
    void valueAsWritten()
    {
        QFETCH(QString, password);
        TestFolder folder(false);
        // With lines ending in CR LF, only those two bytes may go: the trailing blank of " edge
        // blanks " belongs to the password.
        writeIni(folder, "; deployment\r\n[General]\r\nDbPassword=" + password.toUtf8() + "\r\n\r\n[Ports]\r\nCOM1=/dev/x\r\n");
        QCOMPARE(DeployConfig::loadError(), QString());
        QCOMPARE(DeployConfig::databasePassword(), password);
        QCOMPARE(DeployConfig::portDevice("COM1"), QString("/dev/x"));
    }

    void unusableFile_data()
    {
        QTest::addColumn<QByteArray>("text");  // empty: no file at all
        QTest::addColumn<QString>("error");
        QTest::newRow("missing") << QByteArray() << "找不到部署设置文件 %1mbrdesk.ini。请先运行 mkdb %1 建立数据库和部署设置文件";
        // The length is given because the text holds a zero byte, where a plain C string would
        // end. 17 is the 13 bytes of the first line, three bytes after it and the literal's
        // closing zero.
        QTest::newRow("binary") << QByteArray("DbPassword=x\n\x00\xff\xfe", 17) << "部署设置文件 %1mbrdesk.ini 不是有效的文本文件";
        QTest::newRow("line without =") << QByteArray("DbPassword=x\nnonsense\n") << "部署设置文件 %1mbrdesk.ini 第 2 行格式错误";
        QTest::newRow("no DbPassword") << QByteArray("AboutTelephone=1\n") << "部署设置文件 %1mbrdesk.ini 中没有数据库密码（DbPassword）";
        // An empty password counts as none and gives the same message as a missing line.
        QTest::newRow("empty DbPassword") << QByteArray("DbPassword=\n") << "部署设置文件 %1mbrdesk.ini 中没有数据库密码（DbPassword）";
    }
    void unusableFile()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, error);
        TestFolder folder;
        if (text.isEmpty()) {
            QFile::remove(folder.path() + "mbrdesk.ini");
            DeployConfig::reload();
        } else {
            writeIni(folder, text);
        }
        QCOMPARE(DeployConfig::loadError(), error.arg(folder.path()));
        // Every open of the shared connection names the same cause.
        Connection c;
        try {
            c.open(ConnStrOf(folder.dbPath()));
            QFAIL("the database opened");
        } catch (const DbError &e) {
            QCOMPARE(e.description(), error.arg(folder.path()));
        }
    }

    // The mkdb command of a missing file can be pasted into a shell as it stands.
    void missingFileNamesAQuotedFolder()
    {
        QTemporaryDir dir;
        // The folder is only named, not created, so the settings file in it cannot exist.
        const QString folder = dir.path() + "/it's a shop";
        qputenv("MBRDESK_HOME", folder.toLocal8Bit());
        DeployConfig::reload();
        // Inside single quotes a shell has no escape, so the apostrophe closes the quotes, stands
        // escaped, and opens them again: it's becomes 'it'\''s'.
        const QString quoted = "'" + dir.path() + "/it'\\''s a shop/'";
        QCOMPARE(DeployConfig::loadError(), "找不到部署设置文件 " + folder + "/mbrdesk.ini。请先运行 mkdb " + quoted + " 建立数据库和部署设置文件");
        // The variable outlives the method, so it is taken back and the settings are read afresh
        // for the tests that follow.
        qunsetenv("MBRDESK_HOME");
        DeployConfig::reload();
    }

    // The reader backend as users type it; anything else is named with the choices.
    void readerBackend_data()
    {
        QTest::addColumn<QByteArray>("line");  // empty: no such line
        QTest::addColumn<QString>("error");
        const QString unknown = "部署设置文件 %1mbrdesk.ini 中 ReaderBackend 的值“%2”无效，可用的值：sim、pcsc";
        QTest::newRow("not set") << QByteArray() << "";
        QTest::newRow("pcsc") << QByteArray("ReaderBackend=pcsc") << "";
        QTest::newRow("PCSC") << QByteArray("ReaderBackend=PCSC") << "";
        QTest::newRow("Sim with blanks") << QByteArray("ReaderBackend = Sim ") << "";
        // Both places are filled in one pass; %1 is replaced by itself and so stays open for the
        // folder path that the test method puts in.
        QTest::newRow("pcsx") << QByteArray("ReaderBackend=pcsx") << unknown.arg("%1", "pcsx");
        QTest::newRow("empty") << QByteArray("ReaderBackend=") << unknown.arg("%1", "");
    }
    void readerBackend()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, error);
        TestFolder folder(false);
        writeIni(folder, "DbPassword=x\n" + line + "\n");
        QCOMPARE(DeployConfig::readerBackendError(), error.arg(folder.path()));
        // A bad backend has its own error and does not make the file as a whole unusable.
        QCOMPARE(DeployConfig::loadError(), QString());
    }

    // mkdb writes a random password, or keeps one given, and the database
    // opens with what the program reads back.
    void mkdbPasswordsRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::newRow("no file") << QByteArray();
        QTest::newRow("password given") << QByteArray("[General]\nDbPassword= p,a;s\\s \"w\" \n\n[Ports]\nCOM2=/dev/y\n");
        QTest::newRow("empty password") << QByteArray("DbPassword=\nAboutTelephone=123\n");
    }
    void mkdbPasswordsRoundTrip()
    {
        QFETCH(QByteArray, ini);
        TestFolder folder(false);
        QFile::remove(folder.path() + "mbrdesk.ini");
        if (!ini.isEmpty()) writeIni(folder, ini);
        QProcess mkdb;
        mkdb.start(MKDB_PATH, {folder.path()});
        QVERIFY(mkdb.waitForFinished(30000));
        QCOMPARE(mkdb.exitCode(), 0);
        // mkdb ran as a separate process, so what it wrote is seen here only after a reload.
        DeployConfig::reload();
        QCOMPARE(DeployConfig::loadError(), QString());
        // The checks for one row are picked by what its file held; the row without a file skips
        // all three.
        if (ini.contains("p,a;s")) QCOMPARE(DeployConfig::databasePassword(), QString(" p,a;s\\s \"w\" "));
        if (ini.contains("COM2")) QCOMPARE(DeployConfig::portDevice("COM2"), QString("/dev/y"));
        if (ini.contains("123")) QCOMPARE(DeployConfig::aboutTelephone(), QString("123"));
        QCOMPARE(DeployConfig::portDevice("COM1"), QString("/dev/ttyS0"));
        QCOMPARE(DeployConfig::value("ProductTitle"), DeployConfig::productTitle());
        // The file holds the password as plain text, so nobody but its owner may read or write it.
        const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
        QCOMPARE(QFile::permissions(folder.path() + "mbrdesk.ini") & others, QFileDevice::Permissions());
        Connection c;
        c.open(ConnStrOf(folder.dbPath()));
        QCOMPARE(c.scalar("select count(*) from czy").toInt(), 1);
    }
};

QTEST_MAIN(TstDeployConfig)
#include "tst_deployconfig.moc"
