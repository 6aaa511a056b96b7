// The system settings and card settings windows: what they store and the
// cached settings they refresh.
#include "FrmCardset.h"
#include "FrmMain.h"
#include "FrmOther.h"
#include "Globals.h"
#include "PdfPrinters.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

// Every test starts from a new TestFolder and a new printer list, so a setting stored by one case
// cannot reach the next. Globals are different: init sets just CardType and OperatorRights itself,
// so a test that checks a cached global first gives it a value the window would not produce.
class TstSettings : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestFolder> db;
    std::unique_ptr<PdfPrinters> printers;

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<TestFolder>();
        // The order counts: saveRefreshesTheCaches picks 前台 as index 0. A stored name outside
        // these two stands for a printer that is gone.
        printers = std::make_unique<PdfPrinters>(QStringList{"前台", "后厨"});
        CardType = 0;
        OperatorRights = "111111111111";
    }

    void cleanup()
    {
        printers.reset();
        db.reset();
    }

    void loadShowsStoredValues()
    {
        WriteSetting("printer", "后厨");
        WriteSetting("qxdk", "/dev/ttyUSB0");
        WriteSetting("xfsendm", "yes");
        WriteSetting("czsendm", "YES");  // only exactly "yes" ticks
        // Differs from the stored qxdk on purpose, so the later check passes only if opening the
        // window copies the setting into the global.
        DrawerPort = "COM9";
        FrmOther w;
        QCOMPARE(w.comPrinter->currentText(), QString("后厨"));
        QCOMPARE(w.comQx->count(), 7);
        QCOMPARE(w.comQx->currentText(), QString("/dev/ttyUSB0"));
        QCOMPARE(DrawerPort, QString("/dev/ttyUSB0"));
        QVERIFY(w.chkXfSend->isChecked());
        QVERIFY(!w.chkCzSend->isChecked());
        QCOMPARE(w.comXiaoshu->currentText(), QString("2"));
        QCOMPARE(w.txtBt1->text(), QString("欢迎光临"));
        // The window is never shown, so isVisible() would be false for both panels; isVisibleTo()
        // asks whether they would appear together with it.
        QVERIFY(w.Picture2->isVisibleTo(&w) && !w.Picture1->isVisibleTo(&w));
        w.cmdClose->click();
        QCOMPARE(ReadSetting("qxdk"), QString("/dev/ttyUSB0"));
    }

    // Every setting and its cached copy at once; the caption follows the shop name.
    void saveRefreshesTheCaches()
    {
        // The main window has to exist before the save, because its title is checked afterwards.
        FrmMain main;
        FrmOther w;
        w.chPrint->setChecked(true);
        w.comPrinter->setCurrentIndex(0);
        // A fraction is stored as typed, but the cached count drops it: "2.7" gives TicketCopies
        // 2.
        w.txtNum->setText("2.7");
        w.txtBt1->setText("标题一");
        w.txtBt2->setText("");
        w.txtJz1->setText("脚注一");
        w.txtJz2->setText("脚注二");
        w.txtShopName->setText("新店");
        w.chkKc->setChecked(true);
        w.comQx->setCurrentText("COM3");
        w.comXiaoshu->setCurrentIndex(1);
        w.txtTian->setText(" 3 ");
        // The leading number is taken here, so "12abc" is stored as "12". The copies box is
        // stricter and refuses such a text.
        w.txtYuan->setText("12abc");
        w.chkXfSend->setChecked(true);
        // This window must leave the card type alone; an unusual value makes an accidental write
        // visible.
        const int cardType = CardType = 7;
        w.cmdSave->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));

        // The settings as they must read after the save: tick boxes become "yes" or "no", " 3 "
        // loses its blanks, and an emptied title is stored as an empty text.
        const std::pair<const char *, const char *> expected[] = {
            {"boolprint", "yes"}, {"printer", "前台"}, {"dyfs", "2.7"}, {"bt1", "标题一"}, {"bt2", ""},
            {"jz1", "脚注一"}, {"jz2", "脚注二"}, {"fdmc", "新店"}, {"kc", "yes"}, {"qxdk", "COM3"},
            {"xiaoshu", "1"}, {"txtian", "3"}, {"yuan", "12"}, {"xfsendm", "yes"}, {"czsendm", "no"}};
        for (const auto &[key, value] : expected) QCOMPARE(ReadSetting(key), QString::fromUtf8(value));
        QCOMPARE(TicketCopies, 2);
        QCOMPARE(PrinterName, QString("前台"));
        QCOMPARE(TicketTitle1, QString("标题一"));
        QCOMPARE(TicketTitle2, QString());
        QCOMPARE(TicketFoot1, QString("脚注一"));
        QCOMPARE(TicketFoot2, QString("脚注二"));
        QCOMPARE(DrawerPort, QString("COM3"));
        QCOMPARE(DecimalPlaces, 1);
        QCOMPARE(YuanPerPoint, 12.0);
        QCOMPARE(CardType, cardType);
        QVERIFY(main.windowTitle().endsWith(" - [新店]"));
    }

    // A box without any leading number counts as zero and is saved; it is not refused like the
    // texts in copiesRefused.
    void numberBoxesWithoutANumber_data()
    {
        QTest::addColumn<QString>("copies");
        QTest::addColumn<QString>("yuan");
        QTest::addColumn<QString>("storedCopies");
        QTest::addColumn<int>("ticketCopies");
        QTest::newRow("empty boxes") << "" << "" << "0" << 0;
        QTest::newRow("letters only") << "abc" << "abc" << "0" << 0;
    }

    void numberBoxesWithoutANumber()
    {
        QFETCH(QString, copies);
        QFETCH(QString, yuan);
        QFETCH(QString, storedCopies);
        QFETCH(int, ticketCopies);
        // Starts away from zero, so the final 0.0 proves that the save wrote it.
        YuanPerPoint = 5;
        FrmOther w;
        w.txtNum->setText(copies);
        w.txtYuan->setText(yuan);
        w.cmdSave->click();
        // The copies box itself is rewritten, so the user sees the value that was stored.
        QCOMPARE(w.txtNum->text(), QString("0"));
        QCOMPARE(ReadSetting("dyfs"), storedCopies);
        QCOMPARE(TicketCopies, ticketCopies);
        QCOMPARE(ReadSetting("yuan"), QString("0"));
        QCOMPARE(YuanPerPoint, 0.0);
    }

    // The copies are read strictly at start-up: a text that only begins with a
    // number is refused rather than stored. Each copy is one print job, so
    // the count is bounded.
    void copiesRefused_data()
    {
        QTest::addColumn<QString>("copies");
        QTest::addColumn<QString>("message");
        QTest::newRow("begins with a number") << "2abc" << "打印份数必须是数字！";
        QTest::newRow("beyond ten") << "11" << "打印份数必须在0到10份之间！";
        QTest::newRow("a hundred thousand") << "100000" << "打印份数必须在0到10份之间！";
        QTest::newRow("below zero") << "-1" << "打印份数必须在0到10份之间！";
    }
    void copiesRefused()
    {
        QFETCH(QString, copies);
        QFETCH(QString, message);
        // The values before the save, here and in the settings, must survive a refusal.
        TicketCopies = 1;
        FrmOther w;
        w.txtNum->setText(copies);
        // A valid change in another box shows that a refused count stops the whole save: fdmc
        // keeps its old value too.
        w.txtShopName->setText("不存");
        MsgRecorder rec;
        // The message comes up inside click(), so its answer has to be ready beforehand.
        rec.answer();
        w.cmdSave->click();
        QCOMPARE(rec.texts(), QStringList{message});
        QCOMPARE(ReadSetting("dyfs"), QString("1"));
        QCOMPARE(ReadSetting("fdmc"), QString("本店"));
        QCOMPARE(TicketCopies, 1);
        // The window opens on Picture2; the refusal brings the user to the Picture1 panel.
        QVERIFY(w.Picture1->isVisibleTo(&w));
    }

    void tenCopiesAreTheMost()
    {
        FrmOther w;
        // The fraction is dropped before the limit applies: 10.9 counts as 10 and passes, though
        // the text is above ten.
        w.txtNum->setText("10.9");
        w.cmdSave->click();
        QCOMPARE(ReadSetting("dyfs"), QString("10.9"));
        QCOMPARE(TicketCopies, 10);
    }

    // Only one panel is ever laid out: switching tabs back and forth leaves
    // the window at the size it took for the larger panel.
    void tabSwitchesDoNotGrowTheWindow()
    {
        FrmOther w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Both panels are visited once before measuring, so the window has already taken the size
        // of the larger one.
        w.dcButton1->click();
        w.dcButton2->click();
        QCoreApplication::processEvents();
        const QSize settled = w.size();
        for (int i = 0; i < 3; ++i) {
            w.dcButton1->click();
            QCoreApplication::processEvents();
            w.dcButton2->click();
            QCoreApplication::processEvents();
        }
        QCOMPARE(w.size(), settled);
        // If both panels were laid out one above the other, the height would be at least the sum
        // of their minimum heights.
        QVERIFY(w.height() < w.Picture1->minimumSizeHint().height() + w.Picture2->minimumSizeHint().height());
    }

    void printerNoLongerInstalled()
    {
        WriteSetting("printer", "旧打印机");
        PrinterName = "旧打印机";
        FrmOther w;
        // A stored name missing from the list selects nothing, rather than falling back to the
        // first printer.
        QCOMPARE(w.comPrinter->currentIndex(), -1);
        // Saving with nothing selected clears both the setting and the cached name, so the old
        // printer does not linger.
        w.cmdSave->click();
        QCOMPARE(ReadSetting("printer"), QString());
        QCOMPARE(PrinterName, QString());
    }

    void cardKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");  // empty: refused
        QTest::newRow("digits") << "012345678901" << "012345678901";
        QTest::newRow("mixed, lower case") << "a1b2c3d4e5f6" << "A1B2C3D4E5F6";
        QTest::newRow("letter after F") << "FFFFFFFFFFFG" << "";
        QTest::newRow("blank") << "FFFFF FFFFFF" << "";
        QTest::newRow("Chinese") << "FFFFFFFFFFF卡" << "";
        QTest::newRow("11 characters") << "FFFFFFFFFFF" << "";
    }

    void cardKey()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        FrmCardset w;
        // The key is tested in this mode, the one a new window starts in; magneticStripeMode
        // covers the other.
        QVERIFY(w.Op[0]->isChecked());
        w.txtPwd->setText(key);
        MsgRecorder rec;
        rec.answer();
        w.cmdSave->click();
        if (stored.isEmpty()) {
            QCOMPARE(rec.lastText(), QString("IC卡密码必须是12位字符组成，且每位字符只能使用0-9和A-F！"));
            // A refused key leaves the earlier one stored.
            QCOMPARE(ReadSetting("icpwd"), QString("FFFFFFFFFFFF"));
            QCOMPARE(w.cmdSave->text(), QString("保存(&S)"));
            return;
        }
        QCOMPARE(rec.lastText(), QString("卡操作参数已保存，您需要重新启动软件才能生效！"));
        QCOMPARE(ReadSetting("icpwd"), stored);
        QCOMPARE(ReadSetting("klx"), QString("0"));
    }

    // Magnetic stripe: the reader's boxes are off and the key is not tested;
    // the card type in use changes only at the next start.
    void magneticStripeMode()
    {
        FrmCardset w;
        w.Op[1]->click();
        for (QWidget *box : std::initializer_list<QWidget *>{w.comPort, w.comBt, w.txtPwd}) QVERIFY(!box->isEnabled());
        w.txtPwd->setText("xyz");
        // An empty port is stored as "0", not as an empty text.
        w.comPort->setCurrentText("");
        w.comBt->setCurrentText("19200");
        MsgRecorder rec;
        rec.answer();
        w.cmdSave->click();
        QCOMPARE(ReadSetting("klx"), QString("1"));
        QCOMPARE(ReadSetting("icpwd"), QString("xyz"));
        QCOMPARE(ReadSetting("ckh"), QString("0"));
        QCOMPARE(ReadSetting("bt"), QString("19200"));
        QCOMPARE(CardType, 0);

        // CardType is still 0 here, so the second window can take its mode only from the stored
        // klx.
        FrmCardset again;
        QVERIFY(again.Op[1]->isChecked());
        QVERIFY(!again.txtPwd->isEnabled());
    }
};

// The class with Q_OBJECT lives in a .cpp file, so the .moc file has to be included after it;
// without that its meta-object code would be missing at link time.
QTEST_MAIN(TstSettings)
#include "tst_settings.moc"
