// Installs this build as the README says, into ~/.local of a temporary home,
// and runs the installed programs: where the shop's data goes, the start to
// the login window, and that data made earlier survives a new install, mkdb
// and a rebuild.
#include "db/Engine.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Every file under folder (its path relative to the folder) with its checksum.
QMap<QString, QByteArray> filesOf(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), fileHash(path));
    }
    return files;
}

// The permission bits of a file or folder.
int modeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

} // namespace

class TestInstall : public QObject {
    Q_OBJECT

    QTemporaryDir home_;  // HOME of the installed programs

    // The README's prefix: its share folder also holds the per-user data folder.
    QString prefix() const { return home_.path() + "/.local"; }
    QString bin(const QString &program) const { return prefix() + "/bin/" + program; }
    QString userFolder() const { return prefix() + "/share/mbrdesk/"; }

    // Runs an installed program; home empty means MBRDESK_HOME unset.
    Run run(const QString &program, const QStringList &args, const QString &home = {}) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("MBRDESK_HOME");
        env.remove("MBRDESK_REGISTRY");
        if (!home.isEmpty()) env.insert("MBRDESK_HOME", home);
        env.remove("XDG_DATA_HOME");
        env.insert("HOME", home_.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, args);
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
        }
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    Run install() const
    {
        return run(CMAKE_COMMAND_PATH, {"--install", MBRDESK_BUILD_DIR, "--prefix", prefix()});
    }

    // Starts the installed program to its login window and ends it there.
    void startToLogin(const QString &home = {}) const
    {
        const Run r = run(bin("mbrdesk"), {"--start-check"}, home);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QVERIFY2(!r.err.contains("message box"), qPrintable(r.err));
        QCOMPARE(r.out.trimmed(), QStringLiteral("Velmora会员管理系统 - 操作员登陆"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(home_.isValid());
        const Run r = install();
        QVERIFY2(r.exitCode == 0, qPrintable(r.out + r.err));
    }

    void installedLayout_data()
    {
        QTest::addColumn<QString>("file");
        for (const char *file : {"bin/mbrdesk", "bin/mkdb", "bin/regctl", "bin/rdsim", "lib/mbrdesk/libTarnwickICRW.so",
                                 "lib/mbrdesk/librfreader.so", "share/mbrdesk-resources/m.xlsx",
                                 "share/mbrdesk-resources/skins/default.qss", "share/mbrdesk-resources/help/index.html",
                                 "share/applications/mbrdesk.desktop",
                                 "share/icons/hicolor/scalable/apps/mbrdesk.svg"})
            QTest::newRow(file) << QString(file);
    }
    void installedLayout()
    {
        QFETCH(QString, file);
        QVERIFY2(QFile::exists(prefix() + "/" + file), qPrintable(file));
    }

    // Building one of them alone also copies the files it takes from beside itself.
    void programsBuiltAloneHaveTheirFiles_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("mkdb copies the template") << "mkdb";
        QTest::newRow("the program shows skins and help") << "mbrdesk";
    }
    void programsBuiltAloneHaveTheirFiles()
    {
        QFETCH(QString, program);
        if (!QFile::exists(MBRDESK_BUILD_DIR "/build.ninja")) QSKIP("the build graph is read through ninja");
        const Run query = run(CMAKE_COMMAND_PATH, {"--build", MBRDESK_BUILD_DIR, "--", "-t", "query", "bin/" + program});
        QVERIFY2(query.exitCode == 0, qPrintable(query.out + query.err));
        QVERIFY2(query.out.contains("|| resources/runtime_resources\n"), qPrintable(query.out));
    }

    void desktopEntryStartsTheInstalledProgram()
    {
        // A desktop session's PATH often lacks ~/.local/bin: the entry names the program itself.
        const QSettings entry(prefix() + "/share/applications/mbrdesk.desktop", QSettings::IniFormat);
        QCOMPARE(entry.value("Desktop Entry/Exec").toString(), bin("mbrdesk"));
        QCOMPARE(entry.value("Desktop Entry/Icon").toString(), QStringLiteral("mbrdesk"));
    }

    // mkdb and the program agree on the folder; nothing lands beside the programs.
    void dataFolder_data()
    {
        QTest::addColumn<bool>("homeSet");
        QTest::addColumn<bool>("portable");
        QTest::newRow("MBRDESK_HOME set") << true << false;
        QTest::newRow("unset: per-user data folder") << false << false;
        QTest::newRow("unset, mbrdesk.ini beside the program: that folder") << false << true;
    }
    void dataFolder()
    {
        QFETCH(bool, homeSet);
        QFETCH(bool, portable);
        QTemporaryDir home;
        const QString binDir = prefix() + "/bin/";
        const QString expected = homeSet ? home.path() + "/" : portable ? binDir : userFolder();
        // Data written outside the temporary home would meet the next row.
        const auto cleanUp = qScopeGuard([&] {
            if (homeSet) return;
            for (const char *file : {"kqdb.zdb", "mbrdesk.ini", "m.xlsx", "registry.ini", "mbrdesk.lock"})
                QFile::remove(expected + file);
        });
        if (portable) {
            QFile ini(binDir + "mbrdesk.ini");
            QVERIFY(ini.open(QIODevice::WriteOnly));
        }
        const QString envHome = homeSet ? home.path() : QString();

        const Run made = run(bin("mkdb"), {}, envHome);
        QVERIFY2(made.exitCode == 0, qPrintable(made.err));
        for (const char *file : {"kqdb.zdb", "mbrdesk.ini", "m.xlsx"})
            QVERIFY2(QFile::exists(expected + file), qPrintable(expected + file));
        QCOMPARE(fileHash(expected + "m.xlsx"), fileHash(prefix() + "/share/mbrdesk-resources/m.xlsx"));
        if (!portable) QVERIFY(!QFile::exists(binDir + "kqdb.zdb"));
        // mkdb made the per-user folder: the shop account's alone.
        if (!homeSet && !portable) QCOMPARE(modeOf(expected), 0700);

        startToLogin(envHome);
        // The program registered the control of this install in its program folder.
        const QSettings registry(expected + "registry.ini", QSettings::IniFormat);
        bool found = false;
        for (const QString &key : registry.allKeys())
            if (key.endsWith("/Library"))
                found = found || registry.value(key).toString() == QDir::cleanPath(prefix() + "/lib/mbrdesk/libTarnwickICRW.so");
        QVERIFY(found);
    }

    // A start that shows any box fails the check, and stderr says why.
    void startCheckFailsWhenTheStartFails_data()
    {
        QTest::addColumn<QByteArray>("ini");  // empty: no program folder yet
        QTest::addColumn<QString>("cause");
        QTest::newRow("before mkdb") << QByteArray()
                                     << "找不到部署设置文件 %1mbrdesk.ini。请先运行 " + bin("mkdb") + " %1 建立数据库和部署设置文件";
        QTest::newRow("a wrong line") << QByteArray("DbPassword=x\nnonsense\n") << "部署设置文件 %1mbrdesk.ini 第 2 行格式错误";
    }
    void startCheckFailsWhenTheStartFails()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, cause);
        QTemporaryDir parent;
        const QString folder = parent.path() + "/shop/";
        if (!ini.isEmpty()) {
            QVERIFY(QDir().mkpath(folder));
            QFile file(folder + "mbrdesk.ini");
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(ini);
        }
        const Run r = run(bin("mbrdesk"), {"--start-check"}, folder);
        QCOMPARE(r.exitCode, 1);
        const QString box = "message box \"错误提示\": 出现错误，错误描述为：[" + cause.arg(folder) + "]，程序无法启动。\n";
        QVERIFY2(r.err.contains(box), qPrintable(r.err));
        QVERIFY2(!r.out.contains("操作员登陆"), qPrintable(r.out));
        // The program folder the program made (for its registry) is the shop account's alone.
        if (ini.isEmpty()) QCOMPARE(modeOf(folder), 0700);
    }

    // An install into ~/.local again writes nothing into the per-user data
    // folder beside its files, and every file of the shop stays byte for byte,
    // the template it adapted included. A data folder that an install of the
    // earlier layout shared with the read-only files keeps working as it is.
    void reinstallKeepsTheShopsData()
    {
        const QString data = userFolder();
        const QString shipped = prefix() + "/share/mbrdesk-resources/";
        for (const char *file : {"skins/default.qss", "help/index.html"}) {
            QVERIFY(QDir().mkpath(QFileInfo(data + file).path()));
            QVERIFY(QFile::copy(shipped + file, data + file));
        }
        const Run made = run(bin("mkdb"), {});
        QVERIFY2(made.exitCode == 0, qPrintable(made.err));
        {
            QFile workbook(data + "m.xlsx");
            QVERIFY(workbook.open(QIODevice::Append));
            workbook.write("adapted by the shop");
        }
        startToLogin();
        const QMap<QString, QByteArray> before = filesOf(data);
        QVERIFY(before.contains("kqdb.zdb") && before.contains("mbrdesk.ini") && before.contains("m.xlsx"));

        const Run again = install();
        QVERIFY2(again.exitCode == 0, qPrintable(again.out + again.err));
        QVERIFY2(again.out.contains(shipped + "m.xlsx"), qPrintable(again.out));
        for (const QString &line : again.out.split('\n'))
            QVERIFY2(!line.contains(data) && !line.endsWith(QDir::cleanPath(data)), qPrintable(line));
        startToLogin();
        QCOMPARE(filesOf(data), before);
    }

    // A data folder made by an earlier build keeps every row and file when a new
    // install starts on it, when mkdb runs again and when the build runs again.
    void existingDataFolderSurvives()
    {
        QTemporaryDir home;
        QProcess mkdb;
        mkdb.start(MBRDESK_BUILD_DIR "/bin/mkdb", {home.path()});
        QVERIFY(mkdb.waitForFinished(60000) && mkdb.exitCode() == 0);
        const QString folder = home.path() + "/";
        const QString password = QSettings(folder + "mbrdesk.ini", QSettings::IniFormat).value("DbPassword").toString();
        const QString dbPath = folder + "kqdb.zdb";
        const QString countRows = "select (select count(*) from mber) || '/' || (select count(*) from con)";
        QString before;
        {
            Connection conn;
            conn.open(dbPath, password);
            conn.exec("insert into mber (id, name, lv, st, ye, jf) values ('0000A1B2C3D4', '张三', '', 0, 12.5, 30)");
            conn.exec("insert into con (MberID, boolsp, czkfk, xjfk, jf, createtime, czy, ps) "
                      "values ('0000A1B2C3D4', 0, 10, 0, 10, '2026-12-01 10:00:00', 'admin', '')");
            before = conn.scalar(countRows).toString();
        }
        Connection::closeForReal();
        const QByteArray ini = fileHash(folder + "mbrdesk.ini");
        const QByteArray workbook = fileHash(folder + "m.xlsx");

        const Run again = install();
        QVERIFY2(again.exitCode == 0, qPrintable(again.err));
        startToLogin(home.path());
        QCOMPARE(run(bin("mkdb"), {}, home.path()).exitCode, 1);
        const Run rebuild = run(CMAKE_COMMAND_PATH, {"--build", MBRDESK_BUILD_DIR, "--target", "runtime_resources"}, home.path());
        QVERIFY2(rebuild.exitCode == 0, qPrintable(rebuild.out + rebuild.err));

        QCOMPARE(fileHash(folder + "mbrdesk.ini"), ini);
        QCOMPARE(fileHash(folder + "m.xlsx"), workbook);
        Connection conn;
        conn.open(dbPath, password);
        QCOMPARE(conn.scalar(countRows).toString(), before);
        QCOMPARE(conn.scalar("select ye from mber where id = '0000A1B2C3D4'").toDouble(), 12.5);
        conn.close();
        Connection::closeForReal();
    }
};

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
