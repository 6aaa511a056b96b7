/*
 * Drives the SMS login window and the message template editor through their own boxes and buttons.
 * The login tests point the configuration at a local HTTP server with scripted answers, then
 * compare the requested path, the visible panel and the account globals. The template tests store
 * the czmoban and xfmoban settings, open the editor and read back its text or the settings.
 * Gateway, scripted answer and message answers must be in place before the click or show that uses
 * them. A last test opens both windows through their registered openers.
 */
#include "DeployConfig.h"
#include "Globals.h"
#include "LoopbackHttp.h"
#include "Settings.h"
#include "ShellOpen.h"
#include "SmsWindows.h"
#include "TestSupport.h"
#include "WindowRegistry.h"
#include "frmDxLogin.h"
#include "frmDxMoban.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTextCursor>

namespace {

// Makes the windows talk to the given base address. Call it before creating a window that sends a
// request.
void useGateway(const TestFolder &folder, const QString &base)
{
    {
        // The inner block matters: QSettings writes its changes to disk at the latest when
        // destroyed, so the file is complete before reload() reads it.
        QSettings ini(folder.path() + "mbrdesk.ini", QSettings::IniFormat);
        ini.setValue("SmsGatewayBase", base);
    }
    DeployConfig::reload();
}

// The login tests type "abc" as the password. The request carries this digest, while SmsPassword
// keeps the typed text.
const QString Md5OfAbc = QStringLiteral("900150983cd24fb0d6963f7d28e17f72");

} // namespace

class TstSmsWindows : public QObject {
    Q_OBJECT

private slots:
    // These globals outlive the windows, and a login window shown with them filled sends a login
    // by itself, so leftovers would disturb the next test.
    void cleanup()
    {
        SmsAccountId.clear();
        SmsPassword.clear();
    }

    void loginThenLogout()
    {
        TestFolder folder(false);
        LoopbackHttp gateway;
        useGateway(folder, gateway.base());
        // A plain number means the login succeeded, and is the count of messages left shown in
        // lblDx.
        gateway.answer("57");
        frmDxLogin w;
        // isHidden() reads the panel's own flag; isVisible() would be false here whatever the
        // panel, as the window is not shown.
        QVERIFY(!w.picLogin->isHidden());
        QVERIFY(w.picInfo->isHidden());
        QCOMPARE(w.txtPwd->echoMode(), QLineEdit::Password);
        // The blanks are cut before use: the request, the box and the global all hold "shop".
        w.txtID->setText("  shop ");
        w.txtPwd->setText("abc");
        w.cmdLogin->click();
        QCOMPARE(gateway.paths, QStringList{"/login/?id=shop&pwd=" + Md5OfAbc});
        QCOMPARE(w.txtID->text(), "shop");
        QCOMPARE(SmsAccountId, "shop");
        QCOMPARE(SmsPassword, "abc");
        QVERIFY(w.picLogin->isHidden());
        QVERIFY(!w.picInfo->isHidden());
        QCOMPARE(w.lblID->text(), QStringLiteral("账号：shop"));
        QCOMPARE(w.lblDx->text(), QStringLiteral("短信剩余条数：57条"));
        QVERIFY(w.cmdLogin->isEnabled() && w.txtID->isEnabled() && w.txtPwd->isEnabled());

        // Logging out forgets the account in the globals but leaves both boxes filled, ready for
        // another login.
        w.cmdExit->click();
        QVERIFY(SmsAccountId.isEmpty());
        QVERIFY(SmsPassword.isEmpty());
        QVERIFY(!w.picLogin->isHidden());
        QVERIFY(w.picInfo->isHidden());
        QCOMPARE(w.txtID->text(), "shop");
        QCOMPARE(w.txtPwd->text(), "abc");
    }

    void incompleteLoginAsksNothing_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("password");
        QTest::newRow("no account") << "" << "abc";
        // Blanks alone count as no account.
        QTest::newRow("blank account") << "   " << "abc";
        QTest::newRow("no password") << "shop" << "";
    }

    void incompleteLoginAsksNothing()
    {
        QFETCH(QString, account);
        QFETCH(QString, password);
        TestFolder folder(false);
        LoopbackHttp gateway;
        useGateway(folder, gateway.base());
        frmDxLogin w;
        w.txtID->setText(account);
        w.txtPwd->setText(password);
        MsgRecorder rec;
        rec.answer();
        w.cmdLogin->click();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("请输入填写完整！")});
        QCOMPARE(rec.shown.value(0).icon, QMessageBox::Warning);
        // Gives a stray request a moment to arrive before concluding that none was sent.
        QVERIFY(!gateway.waitForRequests(1, 200));
    }

    // Each row lists the expected message boxes in order. Failures of the request itself bring a
    // second box with the error; "*" accepts any text there, because the wording of a connection
    // error depends on the system.
    void failedLogin_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");  // 0: no server at all
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("wrong account or password") << QByteArray("p") << 200
                                                   << QStringList{QStringLiteral("账号或密码不正确！")};
        QTest::newRow("empty answer") << QByteArray() << 200 << QStringList{QStringLiteral("登陆失败！网络错误！")};
        QTest::newRow("unknown answer") << QByteArray("ok") << 200 << QStringList{QStringLiteral("登陆失败！网络错误！")};
        // The body "5" would be a valid count, so the status alone makes this login fail.
        QTest::newRow("server error") << QByteArray("5") << 500
                                      << QStringList{QStringLiteral("登陆失败！网络错误！"), "HTTP 500 Scripted"};
        QTest::newRow("no server") << QByteArray() << 0 << QStringList{QStringLiteral("登陆失败！网络错误！"), "*"};
    }

    // An account logged in earlier stays in use; the boxes are usable again.
    void failedLogin()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QStringList, messages);
        TestFolder folder(false);
        LoopbackHttp gateway;
        useGateway(folder, status ? gateway.base() : QStringLiteral("http://127.0.0.1:1"));
        gateway.answer(body, status);
        // A different account is already in use, so a failed attempt that overwrote or cleared it
        // would show.
        SmsAccountId = "old";
        SmsPassword = "oldpw";
        frmDxLogin w;
        w.txtID->setText("shop");
        w.txtPwd->setText("abc");
        MsgRecorder rec;
        for (int i = 0; i < messages.size(); ++i) rec.answer();
        w.cmdLogin->click();
        // Compared first, because the loop below indexes rec.shown by the expected count.
        QCOMPARE(rec.shown.size(), messages.size());
        for (int i = 0; i < messages.size(); ++i) {
            if (messages[i] != "*") QCOMPARE(rec.shown[i].text, messages[i]);
            QCOMPARE(rec.shown[i].title, i == 0 ? QStringLiteral("提示") : QStringLiteral("错误提示"));
            QCOMPARE(rec.shown[i].icon, QMessageBox::Warning);
        }
        QCOMPARE(SmsAccountId, "old");
        QCOMPARE(SmsPassword, "oldpw");
        QVERIFY(!w.picLogin->isHidden());
        QVERIFY(w.picInfo->isHidden());
        QVERIFY(w.cmdLogin->isEnabled() && w.txtID->isEnabled() && w.txtPwd->isEnabled());
    }

    void reopeningRepeatsTheLogin_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted again") << QByteArray("9") << true;
        QTest::newRow("refused now") << QByteArray("p") << false;
    }

    void reopeningRepeatsTheLogin()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, accepted);
        TestFolder folder(false);
        LoopbackHttp gateway;
        useGateway(folder, gateway.base());
        gateway.answer(body);
        // A filled account is what makes the new window log in without a click.
        SmsAccountId = "shop";
        SmsPassword = "abc";
        MsgRecorder rec;
        if (!accepted) rec.answer();
        frmDxLogin w;
        QCOMPARE(w.txtID->text(), "shop");
        QCOMPARE(w.txtPwd->text(), "abc");
        w.show();
        QVERIFY(gateway.waitForRequests(1));
        QCOMPARE(gateway.paths, QStringList{"/login/?id=shop&pwd=" + Md5OfAbc});
        // The request's arrival does not mean its answer has been handled; the button becoming
        // usable again marks the end of the login.
        QTRY_VERIFY(w.cmdLogin->isEnabled());
        QCOMPARE(rec.texts(), accepted ? QStringList{} : QStringList{QStringLiteral("账号或密码不正确！")});
        // Even a refused repeat keeps the account; just the panel differs between the two rows.
        QCOMPARE(SmsAccountId, "shop");
        QCOMPARE(w.picInfo->isHidden(), !accepted);
        if (accepted) QCOMPARE(w.lblDx->text(), QStringLiteral("短信剩余条数：9条"));
    }

    void passwordPageOfTheTypedAccount()
    {
        TestFolder folder(false);
        useGateway(folder, "http://gw.test");
        QStringList opened;
        // Records the address in place of opening it. The list is declared before the guard, as
        // the hook writes to it by reference.
        HookGuard shell(SetShellOpenHook, [&](const QString &target) { opened << target; });
        frmDxLogin w;
        w.txtID->setText("a+b");
        w.cmdPwd->click();
        // The plus sign must be encoded: in a query a bare "+" is commonly read as a blank.
        QCOMPARE(opened, QStringList{"http://gw.test/chpwd/?id=a%2Bb"});
    }

    void insertButtonsAndSaving_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("OK writes both") << true;
        QTest::newRow("cancel writes nothing") << false;
    }

    void insertButtonsAndSaving()
    {
        QFETCH(bool, confirm);
        TestFolder folder;
        WriteSetting("czmoban", "cz:");
        WriteSetting("xfmoban", "xf:XX!");
        frmDxMoban w;
        QCOMPARE(w.txtCz->toPlainText(), "cz:");
        QCOMPARE(w.txtXf->toPlainText(), "xf:XX!");

        // Moves the cursor behind "cz:". Each insertion leaves it behind the new text, so the
        // placeholders line up in click order.
        QTextCursor cursor = w.txtCz->textCursor();
        cursor.movePosition(QTextCursor::End);
        w.txtCz->setTextCursor(cursor);
        for (QPushButton *b : {w.Command1, w.Command2, w.Command3, w.Command4}) b->click();
        cursor = w.txtXf->textCursor();
        cursor.setPosition(3);
        cursor.setPosition(5, QTextCursor::KeepAnchor);  // "XX" is replaced
        w.txtXf->setTextCursor(cursor);
        // The first click replaces the selected "XX"; the others insert at the cursor, ahead of
        // the "!".
        for (QPushButton *b : {w.Command9, w.Command5, w.Command6, w.Command7, w.Command8}) b->click();
        // Adds a second paragraph, to show that a line break survives saving as "\n".
        w.txtXf->appendPlainText("2");

        const QString cz = QStringLiteral("cz:#姓名##余额##卡号##充值金额#");
        const QString xf = QStringLiteral("xf:#积分##消费金额##卡号##余额##姓名#!\n2");
        QCOMPARE(w.txtCz->toPlainText(), cz);
        QCOMPARE(w.txtXf->toPlainText(), xf);
        (confirm ? w.cmdOK : w.cmdCC)->click();
        QCOMPARE(w.result(), confirm ? QDialog::Accepted : QDialog::Rejected);
        // On cancel the settings keep the old texts although both boxes were changed.
        QCOMPARE(ReadSetting("czmoban"), confirm ? cz : QStringLiteral("cz:"));
        QCOMPARE(ReadSetting("xfmoban"), confirm ? xf : QStringLiteral("xf:XX!"));
    }

    // A placeholder that would take the template past 255 characters is left
    // out whole: half of one would be sent literally.
    void placeholderGoesInWholeOrNotAtAll_data()
    {
        QTest::addColumn<int>("stored");    // characters of the stored template
        QTest::addColumn<int>("selected");  // characters selected after the second
        QTest::addColumn<bool>("inserted");
        // The placeholder #消费金额# has 6 characters: 249 + 6 = 255 fits, 250 + 6 = 256 does not, and
        // 250 - 1 + 6 = 255 fits again because the selected character goes.
        QTest::newRow("fits exactly") << 249 << 0 << true;
        QTest::newRow("one too long") << 250 << 0 << false;
        QTest::newRow("fits over the selection") << 250 << 1 << true;
    }
    void placeholderGoesInWholeOrNotAtAll()
    {
        QFETCH(int, stored);
        QFETCH(int, selected);
        QFETCH(bool, inserted);
        TestFolder folder;
        WriteSetting("xfmoban", QString(stored, 'x'));
        frmDxMoban w;
        QTextCursor cursor = w.txtXf->textCursor();
        cursor.setPosition(2);
        cursor.setPosition(2 + selected, QTextCursor::KeepAnchor);
        w.txtXf->setTextCursor(cursor);
        w.Command5->click();
        // With 250 stored and 1 selected this is 2 + 6 + 247 = 255 characters. When refused, the
        // selected text must stay as well.
        const QString expected =
            inserted ? "xx" + QStringLiteral("#消费金额#") + QString(stored - 2 - selected, 'x') : QString(stored, 'x');
        QCOMPARE(w.txtXf->toPlainText(), expected);
    }

    // Typing stops at 255 characters; a longer stored template is shown whole.
    void typingStopsAt255()
    {
        TestFolder folder;
        WriteSetting("czmoban", QString(300, 'c'));
        WriteSetting("xfmoban", QString(253, 'x'));
        frmDxMoban w;
        QCOMPARE(w.txtCz->toPlainText().size(), 300);
        w.txtXf->moveCursor(QTextCursor::End);
        // From 253 characters "a" and "b" reach 255, and "c" is dropped.
        QTest::keyClicks(w.txtXf, "abc");
        QCOMPARE(w.txtXf->toPlainText(), QString(253, 'x') + "ab");
    }

    void registeredUnderTheirNames()
    {
        TestFolder folder;
        RegisterSmsWindows();
        // Holds the addresses of the openers, so the loop sees what RegisterSmsWindows put there.
        const std::pair<QString, WindowOpener<void> *> openers[] = {{"frmDxLogin", &Open::frmDxLogin},
                                                                     {"frmDxMoban", &Open::frmDxMoban}};
        for (const auto &[name, open] : openers) {
            QString opened;
            // Set before the opener is called: a modal window holds up that call until it is
            // closed, and this callback closes it.
            OnNextModal([&](QWidget *w) {
                opened = w->objectName();
                w->findChild<QPushButton *>("cmdCC")->click();
            });
            QVERIFY(*open);
            (*open)(nullptr);
            QCOMPARE(opened, name);
        }
    }
};

QTEST_MAIN(TstSmsWindows)
#include "tst_smswindows.moc"
