// The consumption and recharge notices, followed from the window's OK to the
// request the SMS gateway receives: recipient, filled template, code page 936,
// and the cases where nothing may be sent.
#include "DeployConfig.h"
#include "FrmChongzhi.h"
#include "FrmMain.h"
#include "FrmZhijieXf.h"
#include "Globals.h"
#include "LoopbackHttp.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <QUrlQuery>
#include <iconv.h>
#include <memory>

namespace {

// The request carries this digest in place of the password "abc" that init() sets.
const QString Md5OfAbc = QStringLiteral("900150983cd24fb0d6963f7d28e17f72");

// Code page 936 bytes back to text, independently of the program's encoder.
QString fromCodePage936(QByteArray bytes)
{
    iconv_t cd = iconv_open("UTF-8", "CP936");
    // Four output bytes for each input byte are ample, as a UTF-8 character has at most four.
    QByteArray out(bytes.size() * 4, '\0');
    char *in = bytes.data();
    size_t inLeft = size_t(bytes.size());
    char *outPtr = out.data();
    size_t outLeft = size_t(out.size());
    const bool ok = iconv(cd, &in, &inLeft, &outPtr, &outLeft) != size_t(-1);
    iconv_close(cd);
    // outLeft is the unused room, so the difference is the length written. On failure a marker
    // text is returned, which shows up in the failed comparison.
    return ok ? QString::fromUtf8(out.constData(), int(out.size() - outLeft)) : QStringLiteral("<not CP936>");
}

// The value of a key of a request target, as the raw bytes sent.
QByteArray queryValue(const QString &target, const QString &key)
{
    const QString query = target.mid(target.indexOf('?') + 1);
    // Splits before decoding, so an encoded & or = inside a value cannot break the pairs apart.
    // The result stays as bytes, because code page 936 text is not valid input for a UTF-8
    // decoder.
    for (const QString &pair : query.split('&'))
        if (pair.startsWith(key + '=')) return QByteArray::fromPercentEncoding(pair.mid(key.size() + 1).toLatin1());
    return {};
}

} // namespace

// Each test posts through a real window against a local gateway and then reads the request that
// arrived. Both notices share one table of cases: arrange() applies the running row, and notice()
// turns the request into a text to compare.
class TstNotices : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> db;
    std::unique_ptr<LoopbackHttp> gateway;
    std::unique_ptr<FrmMain> main;

    void setting(const QString &key, const QString &value) const
    {
        // Changes an existing key; a key without a row in sysinfo is not created.
        db->exec("update sysinfo set keyvalue = ? where infokey = ?", {value, key});
    }

    // The notice of one posting: its message, or "" when no request came.
    QString notice()
    {
        // Rows that expect no notice wait the full second here, since silence can be established
        // only by waiting.
        if (!gateway->waitForRequests(1, 1000)) return {};
        const QString target = gateway->paths.value(0);
        // Demands exactly one request. Problems come back as text, so the comparison in the test
        // fails and shows the target.
        if (gateway->paths.size() != 1 || !target.startsWith("/send/?")) return "unexpected: " + target;
        if (queryValue(target, "id") != "shop" || queryValue(target, "pwd") != Md5OfAbc.toLatin1())
            return "wrong account: " + target;
        return QString::fromLatin1(queryValue(target, "num")) + ": " + fromCodePage936(queryValue(target, "con"));
    }

    // Puts the running row's switch, account and telephone in place; whether
    // the notice goes out.
    bool arrange(const QString &switchKey)
    {
        // QFETCH reads from the row being run, so it works in this helper as long as the test's
        // data function called cases().
        QFETCH(QString, switchValue);
        QFETCH(QString, account);
        QFETCH(QString, telephone);
        QFETCH(bool, sent);
        setting(switchKey, switchValue);
        SmsAccountId = account;
        db->exec("update mber set tel = ? where id = 'M1'", {telephone});
        return sent;
    }

    void cases()
    {
        QTest::addColumn<QString>("switchValue");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("telephone");
        QTest::addColumn<bool>("sent");
        QTest::newRow("sent") << "yes" << "shop" << "13800000000" << true;
        // This row and the two after it each remove one condition from the row that sends, so any
        // single one must be enough to stop the notice.
        QTest::newRow("switched off") << "no" << "shop" << "13800000000" << false;
        QTest::newRow("no account logged in") << "yes" << "" << "13800000000" << false;
        QTest::newRow("no telephone") << "yes" << "shop" << "" << false;
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<TestFolder>();
        gateway = std::make_unique<LoopbackHttp>();
        gateway->answer("0");
        {
            // The block destroys the QSettings object, which writes the file out before reload()
            // reads it.
            QSettings ini(db->path() + "mbrdesk.ini", QSettings::IniFormat);
            ini.setValue("SmsGatewayBase", gateway->base());
        }
        DeployConfig::reload();
        db->exec("insert into mber (id, name, st, ye, jf, pwd) values ('M1', '李四', 0, 50, 7, '')");
        DecimalPlaces = 2;
        YuanPerPoint = 10;
        OperatorName = "op";
        OperatorRights = "111111111111";
        SmsPassword = "abc";
        main = std::make_unique<FrmMain>();
    }
    void cleanup()
    {
        SmsAccountId.clear();
        SmsPassword.clear();
        // The main window goes first, while the gateway and the database it works with still
        // exist.
        main.reset();
        gateway.reset();
        db.reset();
    }

    void consumption_data() { cases(); }
    void consumption()
    {
        const bool sent = arrange("xfsendm");
        MsgRecorder rec;
        // The consumption window charges the member shown on the desk, so M1 is put there first.
        main->ShowMber("M1");
        FrmZhijieXf w;
        w.txtXfje->setText("12.5");
        w.cmdOK->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // 50 - 12.5 leaves 37.5, and 12.5 / 10 adds one whole point to the 7 the member had.
        QCOMPARE(notice(), sent ? QStringLiteral("13800000000: 尊敬的李四，您的会员卡M1消费12.5元，余额37.5元，积分8。")
                                : QString());
        // The posting is accepted in every row, and a notice that is not sent causes no message.
        QVERIFY(rec.shown.isEmpty());
    }

    void recharge_data() { cases(); }
    void recharge()
    {
        const bool sent = arrange("czsendm");
        FrmChongzhi w;
        // This window looks the member up itself and does not need the desk to show one.
        QVERIFY(w.SetID("M1"));
        w.txtSsje->setText("100");
        MsgRecorder rec;
        // The success message appears whether or not a notice goes out, so all rows need an
        // answer. The balance is 50 + 100 = 150.
        rec.answer();
        w.cmdOK->click();
        QCOMPARE(rec.texts(), QStringList{"充值成功，此会员最新余额为150元！"});
        QCOMPARE(notice(),
                 sent ? QStringLiteral("13800000000: 尊敬的李四，您的会员卡M1充值100元，余额150元。") : QString());
    }

    void charactersOutsideTheCodePageBecomeQuestionMarks()
    {
        setting("xfsendm", "yes");
        // The template mixes a placeholder with an emoji, so both the filled-in name and the fixed
        // text go through the encoder.
        setting("xfmoban", "#姓名#😀");
        SmsAccountId = "shop";
        db->exec("update mber set tel = '13800000000', name = '李四' where id = 'M1'");
        MsgRecorder rec;
        main->ShowMber("M1");
        FrmZhijieXf w;
        w.txtXfje->setText("1");
        w.cmdOK->click();
        // The request arrives through the event loop, so it is awaited before being read. The
        // emoji takes two UTF-16 units in a QString, yet one question mark is expected for it.
        QVERIFY(gateway->waitForRequests(1));
        // 李 and 四 in code page 936, then the emoji it cannot hold.
        QCOMPARE(queryValue(gateway->paths.value(0), "con"), QByteArray("\xC0\xEE\xCB\xC4?"));
    }
};

QTEST_MAIN(TstNotices)
#include "tst_notices.moc"
