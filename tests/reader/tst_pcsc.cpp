// The PC/SC backend of the reader library against a real pcscd with a virtual reader.
#include "VirtualReader.h"
#include "rfreader.h"

#include <QDeadlineTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The card's serial. NumberBlock ends in the same four bytes, A1 B2 C3 D4, but the library reports
// the two by different calls: RfAnticoll() gives the serial, RfReadBlock() the block.
constexpr quint32 Serial = 0xA1B2C3D4;
const QByteArray CardKey = QByteArray::fromHex("112233445566");
// init() lays this in the first block of sector 2. A sector has four blocks, so that is block 2 *
// 4 = 8, and the sector's keys are in its last block, 11.
const QByteArray NumberBlock = QByteArray::fromHex("000000000000000000000000A1B2C3D4");

} // namespace

class TestPcsc : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void opensTheReaderByNameOrPort_data();
    void opensTheReaderByNameOrPort();
    void resultCodes_data();
    void resultCodes();
    void readsAndWritesTheCard();
    void haltedCardSleepsUntilItLeaves();

private:
    void setIni(const QString &key, const QVariant &value);
    int open(int port = 1);
    // Request, anticollision and select on the open reader.
    int selectCard(int mode = RF_REQUEST_IDLE);
    int authenticate(int sector, const QByteArray &key);
    // Waits until the reader sees a card (or none).
    bool waitForCard(bool present);

    std::unique_ptr<VirtualReader> reader_;
    QTemporaryDir home_;
    int handle_ = 0;
};

// A skip here skips the test functions as well, so a machine without pcscd reports a skip and no
// failures.
void TestPcsc::initTestCase()
{
    reader_ = std::make_unique<VirtualReader>();
    if (!reader_->whyNot().isEmpty())
        QSKIP(qPrintable(QStringLiteral("no PC/SC stack to test against: ") + reader_->whyNot()));
    // The library looks for mbrdesk.ini in this folder, where setIni() writes it. It has to be set
    // before the first open().
    qputenv("MBRDESK_HOME", home_.path().toUtf8());
    setIni(QStringLiteral("ReaderBackend"), QStringLiteral("pcsc"));
}

void TestPcsc::cleanupTestCase()
{
    reader_.reset();
}

void TestPcsc::init()
{
    // The settings file is shared by the whole run, and opensTheReaderByNameOrPort() changes this
    // entry, so it is written again before each test.
    setIni(QStringLiteral("PcscReader"), reader_->readerName());
    QVERIFY(reader_->insert(Serial, CardKey, 2, NumberBlock));
    QVERIFY(open() > 0);
    // pcscd notices a card some time after it is laid. Without the wait the first request of a
    // test could still find the reader empty.
    QVERIFY(waitForCard(true));
}

// The handle is closed first, then pcscd is started again, because two rows of resultCodes() stop
// it and the next init() needs it to open the reader.
void TestPcsc::cleanup()
{
    if (handle_ > 0)
        RfCloseReader(handle_);
    handle_ = 0;
    reader_->startDaemon();
}

void TestPcsc::setIni(const QString &key, const QVariant &value)
{
    // The QSettings object is a temporary: it is destroyed at the end of this statement, which
    // writes the file, so an open() right after it reads the new value.
    QSettings(home_.filePath(QStringLiteral("mbrdesk.ini")), QSettings::IniFormat).setValue(key, value);
}

// Replaces the handle of the test. The old one is closed first, so a test may open again after
// init() without leaking it. On failure handle_ keeps the error code, which is why the callers
// test for > 0.
int TestPcsc::open(int port)
{
    if (handle_ > 0)
        RfCloseReader(handle_);
    handle_ = RfOpenReader(qint16(port), 9600);
    return handle_;
}

// Stops at the first step that fails and returns its code. A halted card, for example, gives
// RF_ERR_NO_CARD from the request, and the two later calls are not made.
int TestPcsc::selectCard(int mode)
{
    uint16_t type = 0;
    uint32_t serial = 0;
    uint8_t size = 0;
    int result = RfRequest(handle_, mode, &type);
    if (result == RF_OK)
        result = RfAnticoll(handle_, 0, &serial);
    if (result == RF_OK)
        result = RfSelect(handle_, serial, &size);
    return result;
}

// Loading does not try the key on the card: a wrong key loads with RF_OK and is refused by
// RfAuthenticate(), so RF_ERR_AUTH comes from the second call.
int TestPcsc::authenticate(int sector, const QByteArray &key)
{
    int result = RfLoadKey(handle_, RF_KEY_A, sector, reinterpret_cast<const unsigned char *>(key.constData()));
    return result == RF_OK ? RfAuthenticate(handle_, RF_KEY_A, sector) : result;
}

bool TestPcsc::waitForCard(bool present)
{
    uint16_t type = 0;
    QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        // RF_REQUEST_ALL also reaches a halted card, so a sleeping card counts as present. Every
        // code other than RF_OK counts as no card, including that of a reader that does not
        // answer.
        if ((RfRequest(handle_, RF_REQUEST_ALL, &type) == RF_OK) == present)
            return true;
        QTest::qWait(20);
    }
    return false;
}

void TestPcsc::opensTheReaderByNameOrPort_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("opened"); // the reader's name in the status, empty: none opened
    // The virtual reader has two slots, "... 00 00" and "... 00 01".
    const QString first = QStringLiteral("mbrdesk test reader 00 00");
    const QString second = QStringLiteral("mbrdesk test reader 00 01");
    // A name that is set wins over the port: here port 1 still opens the second slot, and in the
    // next row port 2 opens the first slot that begins with the text.
    QTest::newRow("full name") << second << 1 << second;
    QTest::newRow("start of the name") << "mbrdesk test" << 2 << first;
    // A name that fits no reader is an error; the port is not used in its place.
    QTest::newRow("name of no reader") << "another reader" << 1 << "";
    // With an empty name the port counts from 1. Port 0 is taken as 1, and port 3 is beyond the
    // two slots and fails.
    QTest::newRow("port 1 is the first reader") << "" << 1 << first;
    QTest::newRow("port 0 too") << "" << 0 << first;
    QTest::newRow("port 2 the second") << "" << 2 << second;
    QTest::newRow("port beyond the list") << "" << 3 << "";
}

void TestPcsc::opensTheReaderByNameOrPort()
{
    QFETCH(QString, name);
    QFETCH(int, port);
    QFETCH(QString, opened);
    setIni(QStringLiteral("PcscReader"), name);
    const int handle = open(port);
    if (opened.isEmpty()) {
        QCOMPARE(handle, int(RF_ERR_BACKEND));
        return;
    }
    unsigned char status[RF_STATUS_SIZE] = {};
    QCOMPARE(RfGetStatus(handle, status), int(RF_OK));
    // fromLatin1() stops at the first zero byte, so the name alone is compared and not the rest of
    // the buffer.
    QCOMPARE(QString::fromLatin1(reinterpret_cast<const char *>(status)), opened);
}

void TestPcsc::resultCodes_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("result");
    QTest::newRow("no reader: pcscd stopped") << "stopped" << int(RF_ERR_NO_ANSWER);
    QTest::newRow("no reader to open") << "open stopped" << int(RF_ERR_BACKEND);
    QTest::newRow("no card") << "no card" << int(RF_ERR_NO_CARD);
    QTest::newRow("wrong key") << "wrong key" << int(RF_ERR_AUTH);
    QTest::newRow("card gone mid-read") << "gone" << int(RF_ERR_NO_CARD);
    QTest::newRow("block of another sector") << "other sector" << int(RF_ERR_AUTH);
    QTest::newRow("manufacturer block written") << "block 0" << int(RF_ERR_ACCESS);
    QTest::newRow("no key loaded for the sector") << "no key" << int(RF_ERR_AUTH);
}

// Each row names a situation, and the branch with the same text brings it about and stores the
// code in actual. A new row needs its own branch, or 0 is compared with its result.
void TestPcsc::resultCodes()
{
    QFETCH(QString, situation);
    QFETCH(int, result);
    unsigned char data[RF_BLOCK_SIZE] = {};
    uint16_t type = 0;
    int actual = 0;
    if (situation == QLatin1String("stopped")) {
        QVERIFY(reader_->stopDaemon());
        actual = RfGetStatus(handle_, data);
    } else if (situation == QLatin1String("open stopped")) {
        QVERIFY(reader_->stopDaemon());
        // open() first closes the handle from init(), whose daemon is already gone, and then fails
        // to get a new one.
        actual = open();
    } else if (situation == QLatin1String("no card")) {
        QVERIFY(reader_->remove());
        QVERIFY(waitForCard(false));
        actual = RfRequest(handle_, RF_REQUEST_ALL, &type);
    } else if (situation == QLatin1String("wrong key")) {
        QCOMPARE(selectCard(), int(RF_OK));
        actual = authenticate(2, QByteArray(6, '\xFF'));
    } else if (situation == QLatin1String("gone")) {
        QCOMPARE(selectCard(), int(RF_OK));
        QCOMPARE(authenticate(2, CardKey), int(RF_OK));
        QVERIFY(reader_->remove());
        // A read may still succeed for a moment after the card is taken away, so it is repeated
        // until it fails. The lambda leaves that first failing code in actual.
        QVERIFY(QTest::qWaitFor([&] { return (actual = RfReadBlock(handle_, 8, data)) != RF_OK; }, 5000));
    } else if (situation == QLatin1String("other sector")) {
        QCOMPARE(selectCard(), int(RF_OK));
        QCOMPARE(authenticate(2, CardKey), int(RF_OK));
        // Block 12 is the first of sector 3 (12 / 4), while the key opened sector 2, blocks 8 to
        // 11.
        actual = RfReadBlock(handle_, 12, data);
    } else if (situation == QLatin1String("block 0")) {
        QCOMPARE(selectCard(), int(RF_OK));
        // Sector 0 still has the key of a blank card, six FF bytes. Authentication must succeed
        // here so that the refusal comes from the block itself and not from the key.
        QCOMPARE(authenticate(0, QByteArray(6, '\xFF')), int(RF_OK));
        actual = RfWriteBlock(handle_, 0, data);
    } else if (situation == QLatin1String("no key")) {
        QCOMPARE(selectCard(), int(RF_OK));
        QCOMPARE(RfLoadKey(handle_, RF_KEY_A, 2, reinterpret_cast<const unsigned char *>(CardKey.constData())),
                 int(RF_OK));
        // The key was loaded for sector 2, so sector 3 has none to authenticate with.
        actual = RfAuthenticate(handle_, RF_KEY_A, 3);
    }
    QCOMPARE(actual, result);
}

void TestPcsc::readsAndWritesTheCard()
{
    uint16_t type = 0;
    uint32_t serial = 0;
    uint8_t size = 0;
    QCOMPARE(RfRequest(handle_, RF_REQUEST_IDLE, &type), int(RF_OK));
    QCOMPARE(type, uint16_t(0x0004));
    QCOMPARE(RfAnticoll(handle_, 0, &serial), int(RF_OK));
    QCOMPARE(serial, Serial);
    // Selecting a serial that is not there fails but leaves the card ready: the right serial is
    // accepted next without a new request.
    QCOMPARE(RfSelect(handle_, serial + 1, &size), int(RF_ERR_NO_CARD));
    QCOMPARE(RfSelect(handle_, serial, &size), int(RF_OK));
    QCOMPARE(authenticate(2, CardKey), int(RF_OK));
    unsigned char data[RF_BLOCK_SIZE] = {};
    QCOMPARE(RfReadBlock(handle_, 8, data), int(RF_OK));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(data), RF_BLOCK_SIZE), NumberBlock);

    const QByteArray written = QByteArray::fromHex("00112233445566778899AABBCCDDEEFF");
    QCOMPARE(RfWriteBlock(handle_, 9, reinterpret_cast<const unsigned char *>(written.constData())), int(RF_OK));
    const QByteArray newKeyA = QByteArray::fromHex("0A0B0C0D0E0F");
    const QByteArray keyB = QByteArray::fromHex("B0B1B2B3B4B5");
    QCOMPARE(RfChangeKeys(handle_, 2, reinterpret_cast<const unsigned char *>(newKeyA.constData()), 0, 0, 0, 1, 0,
                          reinterpret_cast<const unsigned char *>(keyB.constData())),
             int(RF_OK));
    // Read from the emulator and not through the library, so this shows what the card really
    // stores, key A included. Block 11 is 6 bytes of key A, 4 bytes in between and 6 bytes of key
    // B.
    QCOMPARE(reader_->block(9), written);
    QCOMPARE(reader_->block(11), newKeyA + QByteArray::fromHex("FF078000") + keyB);

    // The new key opens the sector, the old one no more.
    QCOMPARE(RfResetField(handle_, 5), int(RF_OK));
    QCOMPARE(selectCard(), int(RF_OK));
    // The refused key does not end the selection: the new key is accepted on the next line without
    // selecting the card again.
    QCOMPARE(authenticate(2, CardKey), int(RF_ERR_AUTH));
    QCOMPARE(authenticate(2, newKeyA), int(RF_OK));
}

void TestPcsc::haltedCardSleepsUntilItLeaves()
{
    QCOMPARE(selectCard(), int(RF_OK));
    QCOMPARE(RfHalt(handle_), int(RF_OK));
    QCOMPARE(selectCard(RF_REQUEST_IDLE), int(RF_ERR_NO_CARD));
    // A request for all cards wakes it, and so does a field reset.
    QCOMPARE(selectCard(RF_REQUEST_ALL), int(RF_OK));
    // The request for all cards woke the card, so it is halted again before the next way of waking
    // it is tried.
    QCOMPARE(RfHalt(handle_), int(RF_OK));
    QCOMPARE(RfResetField(handle_, 5), int(RF_OK));
    QCOMPARE(selectCard(RF_REQUEST_IDLE), int(RF_OK));
    QCOMPARE(RfHalt(handle_), int(RF_OK));
    // Taken away and laid again, even between two requests, it answers again.
    QVERIFY(reader_->remove());
    QVERIFY(reader_->insertAgain());
    // Until pcscd has noticed the change the card still counts as halted and refuses the idle
    // request, so the selection is repeated for up to five seconds.
    QVERIFY(QTest::qWaitFor([&] { return selectCard(RF_REQUEST_IDLE) == RF_OK; }, 5000));
}

QTEST_GUILESS_MAIN(TestPcsc)
#include "tst_pcsc.moc"
