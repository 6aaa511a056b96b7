// Member cards on a virtual PC/SC reader, through the card reader control and the main window.
#include "CardHost.h"
#include "FrmMain.h"
#include "Globals.h"
#include "TestSupport.h"
#include "VirtualReader.h"
#include "ctlabi.h"
#include "ctlhost.h"
#include "tarnwickicrw.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <memory>

// Declared by hand so that init() can register the card reader control from within the test
// process.
extern "C" ctl::HResult DllRegisterServer();

namespace {

constexpr quint32 Serial = 0x11223344;
const QByteArray CardKey = QByteArray::fromHex("A0A1A2A3A4A5");
// The same key as CardKey in the form the database holds it. The two must agree, or the desk
// cannot read the cards laid by layMemberCard().
const QString CardKeyText = QStringLiteral("A0A1A2A3A4A5");
const QString Member = QStringLiteral("0000A1B2C3D4");
// Long enough for pcscd to notice a card (it looks every 0.4 s) and for the control to poll it.
constexpr int NoticeMs = 1500;

// Pads the number with zeros on the left to 32 hex digits, one block of 16 bytes. "0000A1B2C3D4"
// gives ten zero bytes followed by 00 00 A1 B2 C3 D4.
QByteArray numberBlock(const QString &number)
{
    return QByteArray::fromHex(number.toLatin1().rightJustified(32, '0'));
}

} // namespace

// One virtual reader serves the whole run, while the database folder and the main window are made
// anew for each test. Cards travel from the emulator through pcscd and the control to FrmMain,
// where the tests read NowMberID.
class TestPcscDesk : public QObject
{
    Q_OBJECT

    std::unique_ptr<VirtualReader> reader_;
    std::unique_ptr<TestFolder> db_;
    std::unique_ptr<FrmMain> main_;

    QString readerState() const { return main_->StatusPanel(3)->text(); }
    void addMember(const QString &id, const QString &name)
    {
        db_->exec("insert into mber (id, name, st, ye, jf, ljczje, sex, createtime) "
                  "values (?, ?, 0, 0, 0, 0, 0, '2026-01-02 03:04:05')",
                  {id, name});
    }
    // A failed QVERIFY leaves just this helper. The test that called it is marked as failed but
    // goes on.
    void layMemberCard(const QByteArray &key = CardKey, const QString &number = Member)
    {
        QVERIFY(reader_->insert(Serial, key, 2, numberBlock(number)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        reader_ = std::make_unique<VirtualReader>();
        if (!reader_->whyNot().isEmpty())
            QSKIP(qPrintable(QStringLiteral("no PC/SC stack to test against: ") + reader_->whyNot()));
    }
    void cleanupTestCase() { reader_.reset(); }

    void init()
    {
        // An earlier test may have stopped pcscd or left its card on the reader. The card goes
        // before the window exists, so the new window cannot read it.
        QVERIFY(reader_->startDaemon());
        QVERIFY(reader_->remove());
        db_ = std::make_unique<TestFolder>();
        {
            // The inner block ends the life of the QSettings object and so writes the file before
            // the window opens the reader.
            QSettings ini(db_->path() + "mbrdesk.ini", QSettings::IniFormat);
            ini.setValue("ReaderBackend", "pcsc");
            ini.setValue("PcscReader", reader_->readerName());
        }
        // Set before the registration below, so that it lands in the test's own folder.
        qputenv("MBRDESK_REGISTRY", (db_->path() + "registry.ini").toLocal8Bit());
        QCOMPARE(DllRegisterServer(), ctl::S_OK);
        // The key the desk uses to read cards. It has to be stored before the window connects.
        db_->exec("update sysinfo set keyvalue = ? where infokey = 'icpwd'", {CardKeyText});
        addMember(Member, QStringLiteral("张三"));
        OperatorRights = "111111111111";
        OperatorName = "admin";
        CardType = 0;
        CardRouteMode = 0;
        main_ = std::make_unique<FrmMain>();
        main_->show();
        main_->cmdConnect->click();
        QCOMPARE(readerState(), QStringLiteral("IC卡刷卡器连接成功。"));
        QVERIFY(main_->cmdConnect->isHidden());
    }
    void cleanup()
    {
        // The window goes before the database folder it works with.
        main_.reset();
        db_.reset();
        qunsetenv("MBRDESK_REGISTRY");
    }

    void memberCardReachesTheDesk()
    {
        layMemberCard();
        QTRY_COMPARE_WITH_TIMEOUT(main_->NowMberID, Member, 5000);
        QCOMPARE(main_->lblName->text(), QStringLiteral("张三"));
    }

    void cardWithAnotherKeyIsIgnored()
    {
        layMemberCard(QByteArray(6, '\x11'));
        // That nothing happens can be shown only by waiting long enough for a card to have been
        // noticed and polled.
        QTest::qWait(NoticeMs);
        QCOMPARE(main_->NowMberID, QString());
        QCOMPARE(main_->txtMber->text(), QString());
        // The reader still reads a card with the right key.
        QVERIFY(reader_->remove());
        layMemberCard();
        QTRY_COMPARE_WITH_TIMEOUT(main_->NowMberID, Member, 5000);
    }

    void cardLaidAgainIsReadAgain()
    {
        layMemberCard();
        QTRY_COMPARE_WITH_TIMEOUT(main_->NowMberID, Member, 5000);
        main_->cmdCls->click();
        QCOMPARE(main_->NowMberID, QString());
        // Lying on the reader it is not read a second time.
        QTest::qWait(NoticeMs);
        QCOMPARE(main_->NowMberID, QString());
        QVERIFY(reader_->remove());
        QVERIFY(reader_->insertAgain());
        QTRY_COMPARE_WITH_TIMEOUT(main_->NowMberID, Member, 5000);
    }

    void stoppedReaderClosesTheConnection()
    {
        QVERIFY(reader_->stopDaemon());
        // Nothing is clicked here: the control finds out by itself that the reader is gone, and
        // the window then shows the connect button again.
        QTRY_COMPARE_WITH_TIMEOUT(readerState(), QStringLiteral("IC卡刷卡器连接已断开。"), 5000);
        QVERIFY(!main_->cmdConnect->isHidden());
        main_->cmdConnect->click();
        QCOMPARE(readerState(), QStringLiteral("IC卡刷卡器连接失败！"));
        // Back again, the operator connects with the button.
        QVERIFY(reader_->startDaemon());
        main_->cmdConnect->click();
        QCOMPARE(readerState(), QStringLiteral("IC卡刷卡器连接成功。"));
        layMemberCard();
        QTRY_COMPARE_WITH_TIMEOUT(main_->NowMberID, Member, 5000);
    }

    void writtenCardIsReadWithItsNewKey()
    {
        const QString newNumber = QStringLiteral("0000FEDCBA98");
        const QString newKey = QStringLiteral("B0B1B2B3B4B5");
        addMember(newNumber, QStringLiteral("李四"));
        layMemberCard();
        QTRY_COMPARE_WITH_TIMEOUT(main_->NowMberID, Member, 5000);
        ctl::HostedControl *control = main_->Kqic->control();
        const QString block = QString::fromLatin1(numberBlock(newNumber).toHex().toUpper());
        // The arguments are the present key, the new key and the block as hex text. 0 means done:
        // the number is then in block 8, and the new key A fills the first six bytes of block 11.
        QCOMPARE(control->call(tarnwick::DispWriteCard, {CardKeyText, newKey, block}).toInt(), 0);
        QCOMPARE(reader_->block(8), numberBlock(newNumber));
        QCOMPARE(reader_->block(11).left(6), QByteArray::fromHex(newKey.toLatin1()));

        // A key that is no key writes nothing.
        QCOMPARE(control->call(tarnwick::DispWriteCard, {newKey, "B0B1B2", block}).toInt(), 7);
        QCOMPARE(reader_->block(11).left(6), QByteArray::fromHex(newKey.toLatin1()));

        // The card now opens with the new key alone, so the desk's key is changed too, and the
        // connection is made again with it.
        db_->exec("update sysinfo set keyvalue = ? where infokey = 'icpwd'", {newKey});
        main_->Kqic->disconnect();
        main_->cmdConnect_Click();
        QCOMPARE(readerState(), QStringLiteral("IC卡刷卡器连接成功。"));
        // A card that stays on the reader is read once, so it is taken away and laid again to be
        // read with the new key.
        QVERIFY(reader_->remove());
        QVERIFY(reader_->insertAgain());
        QTRY_COMPARE_WITH_TIMEOUT(main_->NowMberID, newNumber, 5000);
        QCOMPARE(main_->lblName->text(), QStringLiteral("李四"));
    }
};

QTEST_MAIN(TestPcscDesk)
#include "tst_pcsc_desk.moc"
