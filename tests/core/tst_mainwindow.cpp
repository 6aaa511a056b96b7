// The main window shell: panels, rights, card routes, pictures, skins, closing.
#include "CardPause.h"
#include "DeployConfig.h"
#include "FrmMain.h"
#include "Globals.h"
#include "ProgressWindows.h"
#include "PtyPair.h"
#include "ShellOpen.h"
#include "TestSupport.h"
#include "WindowRegistry.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QSettings>
#include <QScreen>
#include <QStatusBar>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <optional>

namespace {

bool busyWindowVisible()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<frmS *>(w) && w->isVisible()) return true;
    return false;
}

// Returns every checked entry, not just the first: a menu with the old and the new skin both
// ticked gives two names and fails the comparison. No tick at all gives an empty list.
QStringList checkedSkins(const FrmMain &w)
{
    QStringList marked;
    for (QAction *a : w.mnuSkin)
        if (a->isChecked()) marked << a->objectName();
    return marked;
}

} // namespace

// A test first writes its settings to db and the globals, then calls makeMain, because several
// checks are about what the window picks up while it starts. Child windows are stood in for by
// lambdas in the Open hooks.
class TestMainWindow : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestFolder> db;
    // Shows the window before handing it over, since isVisible on a child is false as long as its
    // window is not shown. The caller owns the window.
    std::unique_ptr<FrmMain> makeMain()
    {
        auto w = std::make_unique<FrmMain>();
        w->show();
        return w;
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<TestFolder>();
        // One digit per right, counted from the left, starting at 1: 111111111101 lacks right 11
        // and 000100000000 has right 4 alone.
        OperatorRights = "111111111111";
        OperatorName = "admin";
        CardType = 0;
        CardRouteMode = 0;
    }
    void cleanup()
    {
        // These hooks may hold lambdas that refer to locals of the finished test. cleanup also
        // runs after a failed check has left the test early, so none of these five reaches the
        // next test.
        Open::FrmChangeOp = nullptr;
        Open::FrmMemXf = nullptr;
        Open::FrmOp = nullptr;
        Open::FrmAddmem = nullptr;
        Open::FrmRemind = nullptr;
        db.reset();
    }

    void loadState()
    {
        db->exec("update sysinfo set keyvalue = ? where infokey = 'fdmc'", {QStringLiteral("旗舰店")});
        CardType = 1;
        auto w = makeMain();
        QCOMPARE(w->windowTitle(), QStringLiteral("Velmora会员管理系统专业版 - [旗舰店]"));
        QCOMPARE(w->panels->currentWidget(), w->PicXf);
        QVERIFY(w->cmdMemxf->isChecked());
        QCOMPARE(w->StatusPanel(1)->text(), QStringLiteral("欢迎使用"));
        QCOMPARE(w->StatusPanel(2)->text(), QStringLiteral("操作员：admin"));
        QCOMPARE(w->StatusPanel(3)->text(), QStringLiteral("磁条卡模式"));
        QVERIFY(QDateTime::fromString(w->StatusPanel(4)->text(), "yyyy-MM-dd HH:mm:ss").isValid());
        QCOMPARE(w->StatusPanel(5)->text(), QStringLiteral("按下Home键打开钱箱"));
        QCOMPARE(w->Timer1->interval(), 1000);
        QVERIFY(w->cmdConnect->isHidden());
        QVERIFY(w->txtMber->isVisible());
        QCOMPARE(w->Label1->text(), QStringLiteral("请输入会员编号或姓名："));
        QCOMPARE(w->NowMberID, QString());
        // The offscreen screen is smaller than the designed size: the window
        // takes the available area and no more.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // Guards the premise of the next checks: on a screen 1072 pixels wide or more, the test
        // fails here instead of passing without having tried the small-screen case.
        QVERIFY(area.width() < 1024 + 48);
        QVERIFY(w->isMaximized());
        QVERIFY(w->width() <= area.width() && w->height() <= area.height());
        // QRect::bottom is top + height - 1, so a status bar flush with the lower edge of a window
        // 600 high ends at 599 and passes; one pushed out of view does not.
        QVERIFY(w->StatusBar1->geometry().bottom() < w->height());
    }

    void contactlessDesk()
    {
        auto w = makeMain();
        QCOMPARE(CardRouteMode, 1);
        QCOMPARE(w->StatusPanel(3)->text(), QStringLiteral("读卡器状态：未连接"));
        QVERIFY(w->cmdConnect->isVisible());
        QVERIFY(w->txtMber->isHidden());
        QVERIFY(w->cmdFind->isHidden());
        QCOMPARE(w->Label1->text(), QStringLiteral("请刷会员IC卡"));
    }

    void panelButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<int>("cardType");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<int>("route");
        QTest::addColumn<bool>("refused");
        // Every case starts on the member panel (route 2).
        QTest::newRow("desk, contactless") << "cmdMemxf" << "000000000000" << 0 << "PicXf" << 1 << false;
        // The click on the member panel has set route 2. With CardType 0 the desk button turns it
        // to 1; with CardType 1 it stays 2.
        QTest::newRow("desk, stripe keeps the route") << "cmdMemxf" << "000000000000" << 1 << "PicXf" << 2 << false;
        QTest::newRow("members") << "cmdMemgl" << "000000000000" << 0 << "PicGl" << 2 << false;
        QTest::newRow("reports") << "cmdMemtj" << "111111111111" << 0 << "PicTj" << 0 << false;
        QTest::newRow("reports without right 11") << "cmdMemtj" << "111111111101" << 0 << "PicGl" << 2 << true;
        QTest::newRow("settings") << "cmdSysz" << "000100000000" << 0 << "PicSz" << 0 << false;
        QTest::newRow("settings without right 4") << "cmdSysz" << "111011111111" << 0 << "PicGl" << 2 << true;
    }
    void panelButtons()
    {
        QFETCH(QString, button);
        QFETCH(QString, rights);
        QFETCH(int, cardType);
        QFETCH(QString, panel);
        QFETCH(int, route);
        QFETCH(bool, refused);
        CardType = cardType;
        auto w = makeMain();
        // Moves off the start panel while the operator still has all rights, so a refused click
        // has a panel and a route it must leave alone.
        w->cmdMemgl->click();
        QCOMPARE(CardRouteMode, 2);
        OperatorRights = rights;
        MsgRecorder rec;
        if (refused) rec.answer();
        w->findChild<QPushButton *>(button)->click();
        QCOMPARE(w->panels->currentWidget()->objectName(), panel);
        QCOMPARE(CardRouteMode, route);
        // Exactly one of the four buttons may be down. For a refused cmdSysz that is cmdMemgl: the
        // click must not leave its own button down.
        for (QPushButton *b : {w->cmdMemxf, w->cmdMemgl, w->cmdMemtj, w->cmdSysz})
            QCOMPARE(b->isChecked(), b->objectName() == (refused ? QString("cmdMemgl") : button));
        QCOMPARE(rec.texts(), refused ? QStringList{QStringLiteral("您没有权限执行此操作！")} : QStringList{});
    }

    void pictureHandsTheBusyWindowOn()
    {
        QPointer<QObject> handed;
        bool busyWhileOpen = false;
        Open::FrmMemXf = [&](QWidget *, frmS *busy) {
            handed = busy;
            busyWhileOpen = busyWindowVisible();
        };
        auto w = makeMain();
        w->cmdMemtj->click();
        w->ImgReport[0]->click();
        QVERIFY(busyWhileOpen);
        QVERIFY(handed);
        // Right after the click the window still exists, as the line above checks; QTRY_VERIFY
        // runs the event loop so that a deferred deletion can take place.
        QTRY_VERIFY(!handed);  // closed and gone once the report has closed
        QVERIFY(!busyWindowVisible());

        // The last picture has no report window.
        w->ImgReport[10]->click();
        QVERIFY(!busyWindowVisible());
    }

    void busyWindowPaintsWithThePollingPaused()
    {
        bool polling = true;
        QStringList switches;
        SetCardPollingSwitch([&](bool run) {
            polling = run;
            switches << (run ? "on" : "off");
        });
        // What the reader's timer would deliver in the busy window's paint pass.
        std::optional<bool> pollingInPass;
        // Queued, so it runs when events are next processed. The first chance is inside the
        // BusyWindow constructor; if that did not process events, the optional would still be
        // empty and the comparison with false would fail.
        QMetaObject::invokeMethod(qApp, [&] { pollingInPass = polling; }, Qt::QueuedConnection);
        {
            BusyWindow busy;
            QCOMPARE(pollingInPass, std::optional<bool>(false));
            // Polling is on again while busy still lives: the pause covers the paint pass, not the
            // lifetime of the window.
            QVERIFY(polling);
        }
        SetCardPollingSwitch({});
        QCOMPARE(switches, (QStringList{"off", "on"}));
    }

    void settingsPicturesNeedRight12()
    {
        int opened = 0;
        Open::FrmOp = [&](QWidget *, frmS *) { ++opened; };
        auto w = makeMain();
        OperatorRights = "111111111110";
        MsgRecorder rec;
        rec.answer().answer();
        w->Imgsz[2]->click();
        w->Imgsz[6]->click();
        QCOMPARE(opened, 0);
        QCOMPARE(rec.texts(), QStringList(2, QStringLiteral("您没有权限执行此操作！")));
        QVERIFY(!busyWindowVisible());

        OperatorRights = "111111111111";
        w->Imgsz[2]->click();
        QCOMPARE(opened, 1);
        rec.answer(QMessageBox::Yes);
        w->Imgsz[8]->click();
        QCOMPARE(rec.shown.last().title, QStringLiteral("提示信息"));
        QCOMPARE(rec.shown.last().text, QStringLiteral("是否初始化本系统"));
    }

    void newMemberNeedsRight1()
    {
        // An empty optional means the hook was not called; an optional holding an empty string
        // means it was called with an empty id. A plain QString could not tell the two apart.
        std::optional<QString> seen;
        Open::FrmAddmem = [&](QWidget *, const QString &id) {
            seen = id;
            return true;
        };
        auto w = makeMain();
        OperatorRights = "011111111111";
        MsgRecorder rec;
        rec.answer();
        w->dcButton6->click();
        QVERIFY(!seen);
        OperatorRights = "111111111111";
        w->Image3->click();
        QCOMPARE(seen, std::optional<QString>(QString()));  // a new member
    }

    void skinMenu()
    {
        db->exec("update sysinfo set keyvalue = '2' where infokey = 'skin'");
        auto w = makeMain();
        QCOMPARE(checkedSkins(*w), QStringList{"mnuSkin_2"});
        QCOMPARE(w->palette().color(QPalette::Window), QColor(153, 204, 245));
        QCOMPARE(w->mnuSkin[5]->text(), QStringLiteral("酷酷灰色"));

        w->mnuSkin[5]->trigger();
        QCOMPARE(db->scalar("select keyvalue from sysinfo where infokey = 'skin'").toString(), QString("5"));
        QCOMPARE(checkedSkins(*w), QStringList{"mnuSkin_5"});
        QCOMPARE(w->palette().color(QPalette::Window), QColor(224, 224, 224));

        w->mnuSkin[1]->trigger();
        // Skins 1 and 2 share the window colour 153, 204, 245, so the tick tells them apart. Going
        // through skin 5 with 224, 224, 224 first makes the palette change visible.
        QCOMPARE(checkedSkins(*w), QStringList{"mnuSkin_1"});
        QCOMPARE(w->palette().color(QPalette::Window), QColor(153, 204, 245));
    }

    void skinSettingThatIsNoSkin()
    {
        db->exec("update sysinfo set keyvalue = 'blau' where infokey = 'skin'");
        MsgRecorder rec;
        // Queued before makeMain because the message comes up while the window starts. The window
        // must still open, with no skin ticked.
        rec.answer();
        auto w = makeMain();
        QCOMPARE(rec.shown.size(), 1);
        QVERIFY(rec.lastText().contains("blau"));
        QCOMPARE(checkedSkins(*w), QStringList{});
    }

    void helpOpensTheHelpPage()
    {
        QString opened;
        auto w = makeMain();
        {
            HookGuard shell(SetShellOpenHook, [&](const QString &target) { opened = target; });
            w->cmdHelp->click();
        }
        QCOMPARE(opened, db->path() + "help/index.html");

        // No desktop opener (as on the offscreen platform): the operator is told.
        MsgRecorder rec;
        rec.answer();
        w->cmdHelp->click();
        QCOMPARE(rec.texts(),
                 QStringList{QStringLiteral("无法打开“%1”：系统中没有可以打开它的程序。").arg(db->path() + "help/index.html")});
        QCOMPARE(rec.shown[0].title, QStringLiteral("错误提示"));
    }

    void closing_data()
    {
        QTest::addColumn<bool>("registered");
        QTest::addColumn<bool>("jiaoban");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<int>("dialogs");
        QTest::newRow("no handover window yet") << false << false << false << true << 0;
        QTest::newRow("exit confirmed") << true << false << true << true << 1;
        QTest::newRow("exit cancelled") << true << false << false << false << 1;
        // isJiaoban lets the exit skip the dialog: confirm is false here, and the window closes
        // all the same because the hook is not called.
        QTest::newRow("after a handover") << true << true << false << true << 0;
    }
    void closing()
    {
        QFETCH(bool, registered);
        QFETCH(bool, jiaoban);
        QFETCH(bool, confirm);
        QFETCH(bool, closed);
        QFETCH(int, dialogs);
        int opened = 0;
        if (registered)
            Open::FrmChangeOp = [&](QWidget *, HandoverArgs args) {
                ++opened;
                // QVERIFY returns without a value on failure, which a lambda returning bool cannot
                // do, so it sits in a void lambda of its own. A failure is recorded and the outer
                // hook still runs on.
                [&] { QVERIFY(args.isExit); }();
                isExitOK = confirm;
                return confirm;
            };
        db->exec("insert into mber (id, name, st) values ('M1', 'one', 0)");
        QStringList recharged;
        Open::FrmChongzhi = [&](QWidget *, const QString &id) {
            recharged << id;
            return false;
        };
        auto w = makeMain();
        QCoreApplication::processEvents();  // the start-up step after the first show: reminders, hot keys
        {
            MsgRecorder quiet;
            w->ShowMber("M1");
        }
        w->isJiaoban = jiaoban;
        w->cmdExit->click();
        QCOMPARE(opened, dialogs);
        QCOMPARE(w->isVisible(), !closed);
        QCOMPARE(w->panels->currentWidget(), w->PicXf);
        if (!closed) {
            // A cancelled exit keeps the desk member and the hot keys.
            QCOMPARE(w->NowMberID, QString("M1"));
            QTest::keyClick(w->txtMber, Qt::Key_F4);
            QCOMPARE(recharged, QStringList{"M1"});
        }
        Open::FrmChongzhi = nullptr;
        Open::FrmChangeOp = nullptr;
    }

    void aboutOpensTheDrawerFirst()
    {
        PtyPair pty;
        {
            QSettings ini(db->path() + "mbrdesk.ini", QSettings::IniFormat);
            // Maps the port name to the pseudo terminal. QSettings writes the file at the latest
            // when it is destroyed at the end of this block, so reload has to come after it.
            ini.setValue("Ports/COM1", pty.devicePath());
        }
        DeployConfig::reload();
        DrawerPort = "COM1";
        auto w = makeMain();
        QByteArray sentBeforeAbout;
        bool aboutShown = false;
        // Set up before the click, since a modal dialog holds the click until it is closed.
        // Reading the terminal inside the callback proves that the bytes went out before the
        // dialog was accepted, not after.
        OnNextModal([&](QWidget *about) {
            aboutShown = about->objectName() == "frmAbout";
            sentBeforeAbout = pty.readAll(500);
            static_cast<QDialog *>(about)->accept();
        });
        w->cmdAbout->click();
        QVERIFY(aboutShown);
        QCOMPARE(sentBeforeAbout, QByteArray::fromHex("1b70003cff"));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
