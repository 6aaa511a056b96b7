/*
 * Takes the login window through its two stages, each test on a temporary database. Start-up opens
 * the database, reads settings into globals and applies the skin; its result tells whether the
 * program may go on. The login then checks name and password, fills the operator globals and calls
 * the main window opener, which the tests replace with a stub. Message boxes go to a recorder
 * whose answers are queued before the step that shows them. The settings store and the password
 * hashes are also tested directly.
 */
#include "DeployConfig.h"
#include "FrmLogin.h"
#include "Globals.h"
#include "PasswordHash.h"
#include "ProgressWindows.h"
#include "Rights.h"
#include "Settings.h"
#include "SingleInstance.h"
#include "Skins.h"
#include "TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPasswordDigestor>
#include <QSignalSpy>
#include <QTest>

namespace {

// A stored password made with the given number of iterations, as a damaged or
// crafted operator row may hold it.
QString storedWithIterations(const QString &password, int iterations)
{
    // The salt is fixed, so stored values for the same password differ through the iteration count
    // alone.
    const QByteArray salt("0123456789abcdef");
    const QByteArray hash =
        QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations, 32);
    // Four fields separated by "$": scheme, iterations, salt and hash, the last two in Base64. The
    // two strings are filled in by one arg() call, so neither is searched for place markers.
    return QString("pbkdf2-sha256$%1$%2$%3")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}

} // namespace

class TstLogin : public QObject {
    Q_OBJECT

    // Starts the login window; true when the program would go on.
    static bool startUp(FrmLogin &login) { return login.startUp(); }

private Q_SLOTS:
    // These globals outlive each login window; clearing them shows that a value found later was
    // set by the test at hand.
    void init()
    {
        DecimalPlaces = 0;
        TicketCopies = 0;
        OperatorName.clear();
        qApp->setStyleSheet({});
    }

    void settingsStore()
    {
        TestFolder folder;
        QCOMPARE(ReadSetting("nosuchkey"), QString());
        // Writing a key that has no row changes nothing: it still reads as empty and no row is
        // added.
        WriteSetting("nosuchkey", "x");
        QCOMPARE(ReadSetting("nosuchkey"), QString());
        QCOMPARE(folder.scalar("select count(*) from sysinfo where infokey = 'nosuchkey'").toInt(), 0);
        WriteSetting("BT1", "店名");
        // Keys are found whatever their capitals, through both pairs of functions.
        QCOMPARE(ReadSettingByPath("bt1"), QString("店名"));
        WriteSettingByPath("bt2", "二");
        QCOMPARE(ReadSetting("Bt2"), QString("二"));
        // A null value reads as an empty string, just like a missing key.
        folder.exec("update sysinfo set keyvalue = null where infokey = 'jz1'");
        QCOMPARE(ReadSetting("jz1"), QString());
    }

    // Fractions are cut off, not rounded: 2.7 copies become 2 and 1.9 decimals become 1. A value
    // that cannot be converted leaves its global at the 0 from init(), while the other setting is
    // still read.
    void startUpConversions_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("box");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<int>("copies");
        QTest::newRow("copies 2.7 -> 2") << "dyfs" << "2.7" << false << 2 << 2;
        QTest::newRow("decimals 1.9 -> 1") << "xiaoshu" << "1.9" << false << 1 << 1;
        QTest::newRow("empty decimals -> box") << "xiaoshu" << "" << true << 0 << 1;
        QTest::newRow("copies not a number -> box") << "dyfs" << "two" << true << 2 << 0;
    }
    void startUpConversions()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, box);
        QFETCH(int, decimals);
        QFETCH(int, copies);
        TestFolder folder;
        folder.exec("update sysinfo set keyvalue = ? where infokey = ?", {value, key});
        MsgRecorder rec;
        // No means that the program is not to end, so startUp() must still return true.
        if (box) rec.answer(QMessageBox::No);
        FrmLogin login;
        QVERIFY(startUp(login));
        QCOMPARE(rec.shown.size(), box ? 1 : 0);
        if (box) {
            QVERIFY(rec.lastText().startsWith("出现错误，错误描述为：["));
            QVERIFY(rec.lastText().endsWith("]，是否终止程序运行？"));
            QCOMPARE(rec.shown[0].title, QString("错误提示"));
        }
        QCOMPARE(DecimalPlaces, decimals);
        QCOMPARE(TicketCopies, copies);
    }

    // The same error as in the empty decimals row above, but the answer Yes makes startUp() return
    // false.
    void startUpYesEnds()
    {
        TestFolder folder;
        folder.exec("update sysinfo set keyvalue = '' where infokey = 'xiaoshu'");
        MsgRecorder rec;
        rec.answer(QMessageBox::Yes);
        FrmLogin login;
        QVERIFY(!startUp(login));
    }

    void skinIndex_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("index");
        // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, unlike the decimals and
        // copies, which are cut off.
        QTest::newRow("2.5 -> 2") << "2.5" << 2;
        QTest::newRow("3.5 -> 4") << "3.5" << 4;
        QTest::newRow("not a number -> 0") << "blue" << 0;
        QTest::newRow("outside the table -> none") << "25" << -1;
    }
    void skinIndex()
    {
        QFETCH(QString, value);
        QFETCH(int, index);
        TestFolder folder;
        QDir().mkpath(folder.path() + "skins");
        // Each skin file holds its own index, so the application's style sheet tells which one was
        // loaded.
        for (int i = 0; i < Skins::count(); ++i) {
            QFile f(folder.path() + "skins/" + Skins::fileName(i));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QString("/* skin %1 */").arg(i).toUtf8());
        }
        folder.exec("update sysinfo set keyvalue = ? where infokey = 'skin'", {value});
        MsgRecorder rec;
        FrmLogin login;
        QVERIFY(startUp(login));
        QCOMPARE(qApp->styleSheet(), index < 0 ? QString() : QString("/* skin %1 */").arg(index));
    }

    void missingSkinFileSaysNothing()
    {
        TestFolder folder;
        MsgRecorder rec;
        FrmLogin login;
        QVERIFY(startUp(login));
        // init() emptied the style sheet, and without a skin file it stays empty.
        QCOMPARE(qApp->styleSheet(), QString());
    }

    // No login is offered without a database; the cause is named in Chinese
    // and in the engine's words, and nothing is created.
    void brokenDatabaseEndsTheProgram_data()
    {
        QTest::addColumn<QString>("broken");
        QTest::addColumn<QString>("cause");
        QTest::newRow("missing database") << "missing" << "无法打开数据库文件（unable to open database file）";
        QTest::newRow("wrong password")
            << "password" << "数据库密码不对，或者该文件不是本程序的数据库（file is encrypted or is not a database）";
    }
    void brokenDatabaseEndsTheProgram()
    {
        QFETCH(QString, broken);
        QFETCH(QString, cause);
        TestFolder folder;
        if (broken == "missing") QFile::remove(folder.dbPath());
        if (broken == "password") {
            QFile ini(folder.path() + "mbrdesk.ini");
            QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // The ini file is replaced by one whose password does not fit the database.
            ini.write("[General]\nDbPassword=wrong\n");
        }
        // Has the configuration read again, so that the changed ini file counts for the login
        // below.
        DeployConfig::reload();
        MsgRecorder rec;
        rec.answer();
        FrmLogin login;
        QVERIFY(!startUp(login));
        QCOMPARE(rec.texts(), QStringList{"出现错误，错误描述为：[" + cause + "]，程序无法启动。"});
        // SQLite can create a missing file when it opens one, so the refused start must not have
        // left an empty database behind.
        if (broken == "missing") QVERIFY(!QFile::exists(folder.dbPath()));
    }

    void secondCopyRefused()
    {
        TestFolder folder;
        // Must stay alive until startUp() has run, as it holds the claim on this folder.
        SingleInstance first;
        QVERIFY(first.acquire(folder.path()));
        MsgRecorder rec;
        rec.answer();
        FrmLogin login;
        QVERIFY(!startUp(login));
        QCOMPARE(rec.lastText(), QString("Velmora会员管理系统已经启动！"));
    }

    // An empty message stands for a login that succeeds. Names match whatever their capitals,
    // passwords do not, and a wrong password and an unknown name get the same message.
    void login_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("admin") << "admin" << "admin" << "";
        QTest::newRow("capitals") << "ADMIN" << "admin" << "";
        QTest::newRow("wrong password") << "admin" << "Admin" << "您输入的用户名或密码错误！";
        QTest::newRow("unknown name") << "nobody" << "admin" << "您输入的用户名或密码错误！";
        QTest::newRow("empty name") << "" << "" << "请输入操作员名称！";
        QTest::newRow("operator without password") << "cashier" << "" << "";
        // A stored count of iterations far beyond the program's own would hang
        // the login: past ten times the program's count it is a wrong password.
        QTest::newRow("iterations at the bound") << "bound" << "pw" << "";
        QTest::newRow("iterations beyond the bound") << "beyond" << "pw" << "您输入的用户名或密码错误！";
    }
    void login()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, message);
        TestFolder folder;
        folder.exec("insert into czy (name, pwd, per) values ('cashier', '', '111011101000')");
        // Both hashes are right for "pw", so the refusal of 100001 iterations, where 100000 pass,
        // comes from the count alone.
        folder.exec("insert into czy (name, pwd, per) values ('bound', ?, '1'), ('beyond', ?, '1')",
                    {storedWithIterations("pw", 100000), storedWithIterations("pw", 100001)});
        MsgRecorder rec;
        FrmLogin login;
        QVERIFY(startUp(login));
        bool opened = false;
        // Stands in for the main window and closes the progress window handed to it. It refers to
        // a local variable, so it is removed at the end of the test.
        SetMainWindowOpener([&opened](frmS *busy) {
            opened = true;
            busy->close();
        });
        login.show();
        login.comCzy->setEditText(name);
        login.txtPwd->setText(password);
        if (!message.isEmpty()) rec.answer();
        login.cmdLogin_Click();
        QCOMPARE(rec.lastText(), message);
        QCOMPARE(opened, message.isEmpty());
        if (message.isEmpty()) {
            // "ADMIN" typed in gives "admin" here, so later code sees one spelling of the name.
            QCOMPARE(OperatorName, name.toLower());
            QVERIFY(!login.isVisible());
            QVERIFY(LoginTime.isValid());
            QCOMPARE(YuanPerPoint, 1.0);
        } else {
            // After a refusal the window stays open with the typed password still in it.
            QVERIFY(login.isVisible());
            QCOMPARE(login.txtPwd->text(), password);
        }
        SetMainWindowOpener({});
    }

    void missingRightsStringGrantsNothing()
    {
        TestFolder folder;
        folder.exec("insert into czy (name, pwd, per) values ('temp', '', null)");
        MsgRecorder rec;
        FrmLogin login;
        QVERIFY(startUp(login));
        SetMainWindowOpener([](frmS *busy) { busy->close(); });
        login.comCzy->setEditText("temp");
        login.txtPwd->setText("");
        login.cmdLogin_Click();
        QCOMPARE(OperatorName, QString("temp"));
        // With a null rights string each of the rights 1 to 12 must be denied, although the login
        // itself succeeds.
        for (int n = 1; n <= 12; ++n) QVERIFY2(!HasRight(n), qPrintable(QString::number(n)));
        SetMainWindowOpener({});
    }

    void noOperators()
    {
        TestFolder folder;
        folder.exec("delete from czy");
        MsgRecorder rec;
        FrmLogin login;
        // An empty operator table does not stop the start; the refusal comes at the login, with
        // the message for an unknown name.
        QVERIFY(startUp(login));
        QCOMPARE(login.comCzy->count(), 0);
        login.comCzy->setEditText("admin");
        login.txtPwd->setText("admin");
        rec.answer();
        login.cmdLogin_Click();
        QCOMPARE(rec.lastText(), QString("您输入的用户名或密码错误！"));
    }

    void badPointsRateStillLogsIn()
    {
        TestFolder folder;
        folder.exec("update sysinfo set keyvalue = 'ten' where infokey = 'yuan'");
        MsgRecorder rec;
        FrmLogin login;
        QVERIFY(startUp(login));
        bool opened = false;
        SetMainWindowOpener([&opened](frmS *busy) {
            opened = true;
            busy->close();
        });
        login.comCzy->setEditText("admin");
        login.txtPwd->setText("admin");
        rec.answer();
        // A value other than 0 beforehand shows that the failed conversion sets the rate to 0 and
        // does not keep the old one.
        YuanPerPoint = 5;
        login.cmdLogin_Click();
        QVERIFY(opened);
        QCOMPARE(YuanPerPoint, 0.0);
        // The message quotes the unusable value, and the main window was opened all the same.
        QVERIFY(rec.lastText().contains("ten"));
        SetMainWindowOpener({});
    }

    void closeBoxEndsTheProgramBeforeALogin()
    {
        TestFolder folder;
        MsgRecorder rec;
        FrmLogin login;
        QVERIFY(startUp(login));
        login.show();
        QSignalSpy quit(&login, &FrmLogin::quitRequested);
        login.close();
        // Closing the window before a login asks once for the program to end.
        QCOMPARE(quit.count(), 1);
    }

    void passwordHashes()
    {
        const QString stored = PasswordHash::make("secret");
        // Two hashes of one password differ, so stored values cannot be compared with each other;
        // verify() has to be used.
        QVERIFY(stored != PasswordHash::make("secret"));
        QVERIFY(PasswordHash::verify(stored, "secret"));
        QVERIFY(!PasswordHash::verify(stored, "Secret"));
        QVERIFY(!PasswordHash::verify(stored, ""));
        // An empty password is stored as an empty string, which then matches an empty entry and
        // refuses "x".
        QCOMPARE(PasswordHash::make(""), QString());
        QVERIFY(PasswordHash::verify("", ""));
        QVERIFY(!PasswordHash::verify("", "x"));
        // A stored value that is not in the hash format is refused even when it equals the
        // password typed.
        QVERIFY(!PasswordHash::verify("secret", "secret"));
    }
};

QTEST_MAIN(TstLogin)
#include "tst_login.moc"
