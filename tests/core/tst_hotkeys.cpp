// The hot keys of the main window, through the application-wide key filter
// that stands in where the keys cannot be grabbed from an X server.
#include "DeployConfig.h"
#include "FrmMain.h"
#include "Globals.h"
#include "PtyPair.h"
#include "TestSupport.h"
#include "WindowStubs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <memory>

class TstHotKeys : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> db;
    // Declared after db, so implicit destruction too would take the window down before its
    // database, the order cleanup() uses.
    std::unique_ptr<FrmMain> main;
    // Names of the windows asked for since init(), in order; the stubs add to it in place of
    // opening real windows.
    QStringList opened;

    // The key goes to an edit field inside the window, so a hot key is noticed although a child
    // widget is its receiver.
    void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(main->txtMber, key, mods); }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<TestFolder>();
        db->exec("insert into mber (id, name, st) values ('M1', 'one', 0)");
        OperatorRights = "111111111111";
        CardType = 1;
        main = std::make_unique<FrmMain>();
        main->show();
        // The test object lives through all test functions, so the list has to be emptied for each
        // of them.
        opened.clear();
        StubWindow(Open::FrmSpxf, opened, "FrmSpxf");
        StubWindow(Open::FrmZhijieXf, opened, "FrmZhijieXf");
        StubWindow(Open::FrmChongzhi, opened, "FrmChongzhi");
        StubWindow(Open::FrmDHJF, opened, "FrmDHJF");
        {
            // Scoped to this block, so that a test can set up a recorder of its own afterwards.
            MsgRecorder quiet;
            main->ShowMber("M1");
        }
    }
    void cleanup()
    {
        Open::FrmSpxf = nullptr;
        Open::FrmZhijieXf = nullptr;
        Open::FrmChongzhi = nullptr;
        Open::FrmDHJF = nullptr;
        // These flags are globals and outlive the window; one left true would make the next test's
        // key press do nothing.
        isChongzhiOpen = isSpxfOpen = isZhijieXfOpen = isDhjfOpen = false;
        main.reset();
        db.reset();
    }

    void keysOpenTheirWindows_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("window");
        QTest::newRow("F3") << int(Qt::Key_F3) << "FrmDHJF";
        QTest::newRow("F4") << int(Qt::Key_F4) << "FrmChongzhi";
        QTest::newRow("F5") << int(Qt::Key_F5) << "FrmSpxf";
        QTest::newRow("F6") << int(Qt::Key_F6) << "FrmZhijieXf";
    }
    void keysOpenTheirWindows()
    {
        QFETCH(int, key);
        QFETCH(QString, window);
        press(Qt::Key(key));
        QCOMPARE(opened, QStringList{window});
        press(Qt::Key(key), Qt::ShiftModifier);
        // Shift with the same key is not the hot key: the count stays at 1.
        QCOMPARE(opened.size(), 1);
    }

    void openWindowIgnoresItsKeyOnly()
    {
        isSpxfOpen = true;
        press(Qt::Key_F5);
        QVERIFY(opened.isEmpty());
        press(Qt::Key_F4);
        QCOMPARE(opened, QStringList{"FrmChongzhi"});
    }

    void checksOfTheButtons()
    {
        MsgRecorder rec;
        rec.answer().answer();
        // Takes away the member that init() chose, so F4 now has nobody to work on.
        main->cmdCls->click();
        press(Qt::Key_F4);
        QCOMPARE(rec.lastText(), QString("请先指定会员！"));
        // The fifth digit is now 0. Still no member is chosen, yet the message is about rights, so
        // rights are checked before the member.
        OperatorRights = "111101111111";
        press(Qt::Key_F4);
        QCOMPARE(rec.lastText(), QString("您没有权限执行此操作！"));
        QVERIFY(opened.isEmpty());
    }

    void homeOpensTheDrawer()
    {
        PtyPair pty;
        {
            // The block ends before reload(), because QSettings writes its file at the latest when
            // it is destroyed.
            QSettings ini(db->path() + "mbrdesk.ini", QSettings::IniFormat);
            ini.setValue("Ports/COM1", pty.devicePath());
        }
        DeployConfig::reload();
        DrawerPort = "COM1";
        press(Qt::Key_Home);
        QCOMPARE(pty.readAll(500), QByteArray::fromHex("1b70003cff"));
        QCOMPARE(main->StatusPanel(5)->text(), QString("按下Home键打开钱箱"));
        // COM9 was given no device above; the panel shows the same text after this key press.
        DrawerPort = "COM9";
        press(Qt::Key_Home);
        QCOMPARE(main->StatusPanel(5)->text(), QString("按下Home键打开钱箱"));
    }

    void keysWaitForTheStartupReminders()
    {
        main.reset();
        QStringList openedMeanwhile;
        bool reminders = false;
        MsgRecorder rec;
        // The keys are pressed from within the reminder window, and the list is copied there,
        // before anything later can add to it.
        Open::FrmRemind = [&](QWidget *owner, ReminderArgs) {
            reminders = true;
            QTest::keyClick(owner, Qt::Key_F4);
            QTest::keyClick(owner, Qt::Key_F5);
            openedMeanwhile = opened;
        };
        main = std::make_unique<FrmMain>();
        main->show();
        // The reminders may come from the event loop after show(), so the test keeps processing
        // events until they do.
        QTRY_VERIFY(reminders);
        Open::FrmRemind = nullptr;
        QVERIFY(openedMeanwhile.isEmpty());
        // F4 without a member normally brings up a message, so silence shows that the key was
        // dropped before any check.
        QVERIFY(rec.shown.isEmpty());
        // The new window has no member yet, and F4 needs one.
        main->ShowMber("M1");
        press(Qt::Key_F4);
        QCOMPARE(opened, QStringList{"FrmChongzhi"});
    }

    // The key filter covers the whole application, so a key sent to an unrelated widget must no
    // longer lead to the destroyed window.
    void goneWithTheWindow()
    {
        main.reset();
        QLineEdit other;
        other.show();
        QTest::keyClick(&other, Qt::Key_F4);
        QVERIFY(opened.isEmpty());
    }
};

QTEST_MAIN(TstHotKeys)
#include "tst_hotkeys.moc"
