#include "DeployConfig.h"
#include "Drawer.h"
#include "Globals.h"
#include "PtyPair.h"
#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTest>

namespace {

// Points the port name at a device in the program folder's mbrdesk.ini.
void mapPort(const TestFolder &folder, const QString &port, const QString &device)
{
    {
        QSettings ini(folder.path() + "mbrdesk.ini", QSettings::IniFormat);
        ini.setValue("Ports/" + port, device);
    }
    DeployConfig::reload();
}

} // namespace

class TstDrawer : public QObject {
    Q_OBJECT

private slots:
    void writesThePulseCommandOnly()
    {
        TestFolder folder(false);
        PtyPair pty;
        QVERIFY(pty.isOpen());
        mapPort(folder, "COM3", pty.devicePath());
        DrawerPort = "COM3";
        MsgRecorder rec;
        QVERIFY(OpenDrawer());
        QCOMPARE(pty.readAll(), QByteArray("\x1B\x70\x00\x3C\xFF", 5));
        QVERIFY(OpenDrawer());
        QCOMPARE(pty.readAll(), QByteArray("\x1B\x70\x00\x3C\xFF", 5));
    }

    void refused_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("device");  // relative to the program folder; "" maps nothing
        QTest::newRow("empty port") << "" << "";
        QTest::newRow("name of no port") << "USB" << "";
        QTest::newRow("missing device") << "COM1" << "ttyMissing";
        QTest::newRow("regular file") << "COM1" << "drawer.txt";
        QTest::newRow("folder") << "COM1" << "photo";
    }

    // Nothing is shown, nothing is created and an existing file keeps its content.
    void refused()
    {
        QFETCH(QString, port);
        QFETCH(QString, device);
        TestFolder folder(false);
        QDir(folder.path()).mkdir("photo");
        QFile file(folder.path() + "drawer.txt");
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("receipt log") > 0);
        file.close();
        if (!device.isEmpty()) mapPort(folder, port, folder.path() + device);
        DrawerPort = port;
        MsgRecorder rec;
        QVERIFY(!OpenDrawer());
        QVERIFY(rec.shown.isEmpty());
        QVERIFY(!QFile::exists(folder.path() + "ttyMissing"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("receipt log"));
    }

    // A port that takes nothing (output stopped) fails quickly instead of
    // freezing the counter.
    void stalledPortFailsQuickly()
    {
        TestFolder folder(false);
        PtyPair pty;
        QVERIFY(pty.isOpen());
        pty.stopOutput();
        mapPort(folder, "COM2", pty.devicePath());
        DrawerPort = "COM2";
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!OpenDrawer());
        QVERIFY(clock.elapsed() < 2000);
    }
};

QTEST_MAIN(TstDrawer)
#include "tst_drawer.moc"
