/*
 * Drives the SMS functions against a local HTTP server and checks the exact request targets they
 * produce. useGateway writes the server's address to the settings file and reloads the
 * configuration, so it has to run before the call under test. The account and password live in the
 * globals SmsAccountId and SmsPassword, which cleanup empties after every test and data row.
 * Consumption notices also read their switch, template and member data from the database, which
 * the tests fill beforehand.
 */
#include "DeployConfig.h"
#include "Globals.h"
#include "LoopbackHttp.h"
#include "ShellOpen.h"
#include "Sms.h"
#include "TestSupport.h"

#include <QSettings>
#include <QTest>

namespace {

void useGateway(const TestFolder &folder, const QString &base)
{
    {
        // QSettings writes its changes out at the latest when destroyed. The inner block ends its
        // life before the reload, which would otherwise read a file without the new address.
        QSettings ini(folder.path() + "mbrdesk.ini", QSettings::IniFormat);
        ini.setValue("SmsGatewayBase", base);
    }
    DeployConfig::reload();
}

// The value of one key of a request target, as the gateway decodes it: code page 936 bytes.
QByteArray queryValue(const QString &target, const QString &key)
{
    // The query is split at "&" and "=" while still encoded and each value is decoded afterwards,
    // so an encoded "&" (%26) cannot break a value in two.
    const QString query = target.section('?', 1);
    for (const QString &pair : query.split('&'))
        if (pair.section('=', 0, 0) == key) return QByteArray::fromPercentEncoding(pair.section('=', 1).toLatin1());
    // A key that is absent gives a different result from a key with an empty value.
    return "<missing>";
}

} // namespace

class TstSms : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        SmsAccountId.clear();
        SmsPassword.clear();
    }

    void md5OfCodePageBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("digest");
        QTest::newRow("empty") << "" << "d41d8cd98f00b204e9800998ecf8427e";
        QTest::newRow("ascii") << "abc" << "900150983cd24fb0d6963f7d28e17f72";
        // The digest is taken over code page 936 bytes, so these two characters are hashed as four
        // bytes; their UTF-8 form would have six and another digest.
        QTest::newRow("chinese, two bytes each") << QStringLiteral("中文") << "bcce109775e8e1972e9f5fcda3e12895";
        QTest::newRow("mixed") << QStringLiteral("密码abc") << "a704196326853bad2331891daae0d046";
        // One "?" per character, a surrogate pair included.
        QTest::newRow("lacking character") << QStringLiteral("a😀b") << "0166d849f21a9d699d896ea2a79a375f";
    }

    void md5OfCodePageBytes()
    {
        QFETCH(QString, text);
        QFETCH(QString, digest);
        QCOMPARE(Md5Hex(text), digest);
    }

    // "&", "+", "#", "%" and blanks stay inside their value; Chinese goes as code page 936.
    void sendKeepsEveryValueWhole()
    {
        TestFolder folder(false);
        LoopbackHttp gateway;
        useGateway(folder, gateway.base());
        SmsAccountId = "shop 1";
        SmsPassword = QStringLiteral("密码abc");
        const QString message = QStringLiteral("余额 a&b+c#d%e\n");
        SmsSend("138 0000", message);
        QVERIFY(gateway.waitForRequests(1));
        const QString target = gateway.paths.value(0);
        // Blanks travel as %20, and pwd is the MD5 digest of the password, the same one as in the
        // "mixed" row above.
        QVERIFY2(target.startsWith("/send/?id=shop%201&pwd=a704196326853bad2331891daae0d046&num=138%200000&con="),
                 qPrintable(target));
        QCOMPARE(queryValue(target, "con"), ToCodePage936(message));
        // Four parameters need three separators. A fourth "&" would be the one from the message,
        // sent unencoded, and a bare "#" would start a fragment and cut the message off.
        QCOMPARE(target.count('&'), 3);
        QCOMPARE(target.count('#'), 0);
    }

    void loginAnswer_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        // The outcome travels as an int, so the enum needs no registration as a metatype for the
        // data table.
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("messagesLeft");
        QTest::addColumn<bool>("transferFailed");
        QTest::newRow("p") << QByteArray("p") << 200 << int(SmsLoginReply::Refused) << "" << false;
        QTest::newRow("count") << QByteArray("123") << 200 << int(SmsLoginReply::Accepted) << "123" << false;
        QTest::newRow("none left") << QByteArray("0") << 200 << int(SmsLoginReply::Accepted) << "0" << false;
        QTest::newRow("empty") << QByteArray() << 200 << int(SmsLoginReply::Failed) << "" << false;
        QTest::newRow("word") << QByteArray("abc") << 200 << int(SmsLoginReply::Failed) << "" << false;
        QTest::newRow("P upper") << QByteArray("P") << 200 << int(SmsLoginReply::Failed) << "" << false;
        // Only an answer that is a number as a whole counts as accepted. "12ok" fails, although a
        // lenient parser would take 12 from it.
        QTest::newRow("number then text") << QByteArray("12ok") << 200 << int(SmsLoginReply::Failed) << "" << false;
        QTest::newRow("html page") << QByteArray("<html><body>error</body></html>") << 200
                                   << int(SmsLoginReply::Failed) << "" << false;
        // The body alone would read as five messages left; the status 500 makes it a failure. This
        // is also the only row with an error text: an answer that arrives but makes no sense fails
        // with an empty one.
        QTest::newRow("server error") << QByteArray("5") << 500 << int(SmsLoginReply::Failed) << "" << true;
    }

    void loginAnswer()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(int, outcome);
        QFETCH(QString, messagesLeft);
        QFETCH(bool, transferFailed);
        TestFolder folder(false);
        LoopbackHttp gateway;
        useGateway(folder, gateway.base());
        gateway.answer(body, status);
        const SmsLoginReply reply = SmsLogin("shop&1", "abc");
        QCOMPARE(gateway.paths, QStringList{"/login/?id=shop%261&pwd=900150983cd24fb0d6963f7d28e17f72"});
        QCOMPARE(int(reply.outcome), outcome);
        QCOMPARE(reply.messagesLeft, messagesLeft);
        QCOMPARE(!reply.error.isEmpty(), transferFailed);
        // Qt's network error texts can quote the whole requested address, and here that address
        // contains the password digest.
        QVERIFY(!reply.error.contains("900150983cd24fb0d6963f7d28e17f72"));
        // SmsLogin does not store the account itself, not even after an accepted login.
        QVERIFY(SmsAccountId.isEmpty());
    }

    void loginWithoutServer()
    {
        TestFolder folder(false);
        // The test counts on nothing listening on port 1, so the connection fails before any
        // answer.
        useGateway(folder, "http://127.0.0.1:1");
        const SmsLoginReply reply = SmsLogin("shop", "abc");
        QCOMPARE(reply.outcome, SmsLoginReply::Failed);
        QVERIFY(!reply.error.isEmpty());
    }

    void passwordPageCarriesTheAccountOnly()
    {
        TestFolder folder(false);
        useGateway(folder, "http://gw.test");
        QStringList opened;
        {
            // The hook holds a reference to "opened", which is therefore declared outside the
            // block and outlives the guard.
            HookGuard shell(SetShellOpenHook, [&](const QString &target) { opened << target; });
            SmsOpenPasswordPage(QStringLiteral("店 1"));
        }
        // The account is encoded from its code page 936 bytes, B5 EA for the Chinese character,
        // and the address has no other parameter.
        QCOMPARE(opened, QStringList{"http://gw.test/chpwd/?id=%B5%EA%201"});
    }

    void consumptionNotice_data()
    {
        QTest::addColumn<QString>("xfmoban");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no placeholders") << QStringLiteral("欢迎再次光临") << "N" << "C1" << QStringLiteral("欢迎再次光临");
        // Repeated placeholders are all replaced. The last one is not among those this notice
        // fills, so it stays in the text as written.
        QTest::newRow("every placeholder, twice")
            << QStringLiteral("#姓名##卡号#:#消费金额#/#余额#/#积分#|#姓名##积分##充值金额#") << QStringLiteral("张三")
            << "C1" << QStringLiteral("张三C1:12.5/80/7.5|张三7.5#充值金额#");
        // Placeholders are filled one after the other, the name first. A card placeholder inside
        // the name is therefore still filled, while a name placeholder inside it is not looked at
        // again.
        QTest::newRow("name holding a later placeholder")
            << QStringLiteral("#姓名#") << QStringLiteral("A#卡号#B#姓名#") << "C1" << QStringLiteral("AC1B#姓名#");
        QTest::newRow("empty template") << "" << "N" << "C1" << "";
        QTest::newRow("walk-in member with a telephone") << QStringLiteral("#卡号#") << "N" << WalkInMemberId
                                                         << WalkInMemberId;
    }

    void consumptionNotice()
    {
        QFETCH(QString, xfmoban);
        QFETCH(QString, name);
        QFETCH(QString, card);
        QFETCH(QString, expected);
        TestFolder folder;
        LoopbackHttp gateway;
        useGateway(folder, gateway.base());
        folder.exec("update sysinfo set keyvalue = 'yes' where infokey = 'xfsendm'");
        folder.exec("update sysinfo set keyvalue = ? where infokey = 'xfmoban'", {xfmoban});
        // The stored name differs from the one passed in, which shows that the message uses the
        // argument; the telephone and the points come from this row.
        folder.exec("insert into mber (id, name, tel, jf) values ('C1', 'stored', '139', 7.5)");
        folder.exec("update mber set tel = '137', jf = 7.5 where id = ?", {WalkInMemberId});
        SmsAccountId = "shop";
        SmsPassword = "abc";
        SendXfSms(name, card, "12.5", "80");
        QVERIFY(gateway.waitForRequests(1));
        QCOMPARE(queryValue(gateway.paths.value(0), "con"), ToCodePage936(expected));
        QCOMPARE(queryValue(gateway.paths.value(0), "num"), QByteArray(card == "C1" ? "139" : "137"));
    }

    void noConsumptionNotice_data()
    {
        QTest::addColumn<QString>("xfsendm");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("card");
        QTest::newRow("switch on, no login") << "yes" << "" << "C1";
        QTest::newRow("switch off") << "no" << "shop" << "C1";
        // The switch is compared with its letter case: only "yes" turns notices on.
        QTest::newRow("switch in other case") << "YES" << "shop" << "C1";
        QTest::newRow("walk-in member without a telephone") << "yes" << "shop" << WalkInMemberId;
        QTest::newRow("member with an empty telephone") << "yes" << "shop" << "C2";
        QTest::newRow("card of no member") << "yes" << "shop" << "C9";
    }

    // Nothing is sent and nothing is shown.
    void noConsumptionNotice()
    {
        QFETCH(QString, xfsendm);
        QFETCH(QString, account);
        QFETCH(QString, card);
        TestFolder folder;
        LoopbackHttp gateway;
        useGateway(folder, gateway.base());
        folder.exec("update sysinfo set keyvalue = ? where infokey = 'xfsendm'", {xfsendm});
        folder.exec("insert into mber (id, name, tel) values ('C1', 'one', '139'), ('C2', 'two', '')");
        SmsAccountId = account;
        SmsPassword = "abc";
        MsgRecorder rec;
        SendXfSms("N", card, "1", "2");
        // The short wait gives an unwanted request time to arrive; checking at once could pass
        // before it did.
        QVERIFY(!gateway.waitForRequests(1, 300));
    }

    // The consumption is posted already: a notice that cannot be built is dropped.
    void databaseFailureIsNotThrown()
    {
        TestFolder folder(false);
        SmsAccountId = "shop";
        MsgRecorder rec;
        // There is no value to compare: the test passes when the call returns, and an exception
        // leaving it would be a failure.
        SendXfSms("N", "C1", "1", "2");
    }
};

QTEST_MAIN(TstSms)
#include "tst_sms.moc"
