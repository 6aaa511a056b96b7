/*
 * Runs the reader library against its simulated reader, which it opens when the settings name no
 * backend. The Rf calls and the rfsim functions meet in a state file in the folder MBRDESK_HOME
 * names: rfsim, or the rdsim program from its own process, lays and removes cards and unplugs the
 * reader, and an open handle sees the change at its next call. init() gives each test a new
 * folder, an open handle and a member card. Card access follows a fixed order: request,
 * anticollision, select, load key, authenticate, then read or write blocks of that sector.
 */
#include "rfreader.h"
#include "rfsim.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

constexpr quint32 Serial = 0xA1B2C3D4;
const QByteArray CardKey = QByteArray::fromHex("112233445566");
const QByteArray NumberBlock = QByteArray::fromHex("000000000000000000000000A1B2C3D4");

// A blank card with the number in block 8, the first of sector 2, and CardKey as that sector's key
// A. The other sectors keep the blank card's key, six FF bytes, which the tests use to open sector
// 0.
rfsim::Card memberCard()
{
    rfsim::Card card = rfsim::Card::blank(Serial);
    card.setBlock(8, NumberBlock);
    card.setKeyA(2, CardKey);
    return card;
}

// The pointer is good only as long as the array lives. A temporary passed in a call, as in
// bytes(QByteArray(...)), lasts until that call has returned.
const unsigned char *bytes(const QByteArray &data)
{
    return reinterpret_cast<const unsigned char *>(data.constData());
}

} // namespace

class TestReader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readsAuthenticatedSectorOnly();
    void haltedCardSleepsUntilWoken_data();
    void haltedCardSleepsUntilWoken();
    void refusedKeyLeavesCardSelected();
    void writesPersistInStateFile();
    void changeKeysRewritesTrailer();
    void unpluggedReaderAnswersNothing();
    void closedHandleIsGone();
    void backendFromProgramSettings();
    void hexConversions_data();
    void hexConversions();
    void rdsimDrivesRunningReader();

private:
    // Request, anticollision and select: the card is then selected.
    void selectCard(int mode = RF_REQUEST_IDLE);
    void authenticate(int sector, const QByteArray &key);

    // A new folder for each test, so neither the settings nor the card state of one test reaches
    // the next.
    std::unique_ptr<QTemporaryDir> home_;
    int handle_ = 0;
};

void TestReader::init()
{
    home_ = std::make_unique<QTemporaryDir>();
    // Has to come before the open and before placeCard(), since both find their files through it.
    qputenv("MBRDESK_HOME", home_->path().toUtf8());
    handle_ = RfOpenReader(1, 9600);
    QVERIFY(handle_ > 0);
    QVERIFY(rfsim::placeCard(memberCard()));
}

void TestReader::cleanup()
{
    rfsim::clearFailures();
    if (handle_ > 0)
        RfCloseReader(handle_);
    handle_ = 0;
}

// The checks in this helper and in authenticate() leave the helper when they fail, not the test:
// it is marked as failed but runs on.
void TestReader::selectCard(int mode)
{
    uint16_t type = 0;
    uint32_t serial = 0;
    uint8_t size = 0;
    QCOMPARE(RfRequest(handle_, mode, &type), RF_OK);
    QCOMPARE(type, uint16_t(0x0004));
    QCOMPARE(RfAnticoll(handle_, 0, &serial), RF_OK);
    QCOMPARE(serial, Serial);
    QCOMPARE(RfSelect(handle_, serial, &size), RF_OK);
}

void TestReader::authenticate(int sector, const QByteArray &key)
{
    QCOMPARE(RfLoadKey(handle_, RF_KEY_A, sector, bytes(key)), RF_OK);
    QCOMPARE(RfAuthenticate(handle_, RF_KEY_A, sector), RF_OK);
}

void TestReader::readsAuthenticatedSectorOnly()
{
    unsigned char block[RF_BLOCK_SIZE] = {};
    selectCard();
    // Selecting the card opens no sector. Without a key even a valid block is refused.
    QCOMPARE(RfReadBlock(handle_, 8, block), RF_ERR_AUTH);
    authenticate(2, CardKey);
    QCOMPARE(RfReadBlock(handle_, 8, block), RF_OK);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(block), RF_BLOCK_SIZE), NumberBlock);
    // Key A was accepted for sector 2, blocks 8 to 11. Block 12 is in sector 3 and block 4 in
    // sector 1, so the read and the write are both refused.
    QCOMPARE(RfReadBlock(handle_, 12, block), RF_ERR_AUTH);
    QCOMPARE(RfWriteBlock(handle_, 4, block), RF_ERR_AUTH);
    // Key A never leaves the card: its trailer reads back with zeros in its place.
    QCOMPARE(RfReadBlock(handle_, 11, block), RF_OK);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(block), RF_KEY_SIZE), QByteArray(RF_KEY_SIZE, '\0'));
}

void TestReader::haltedCardSleepsUntilWoken_data()
{
    QTest::addColumn<QString>("wake");
    QTest::addColumn<bool>("answersIdleRequest");
    // An empty wake matches neither branch of the test, so the card stays halted where it lies.
    QTest::newRow("left on the reader") << "" << false;
    QTest::newRow("radio field reset") << "reset" << true;
    QTest::newRow("taken away and laid down again") << "replace" << true;
}

void TestReader::haltedCardSleepsUntilWoken()
{
    QFETCH(QString, wake);
    QFETCH(bool, answersIdleRequest);
    selectCard();
    QCOMPARE(RfHalt(handle_), RF_OK);
    if (wake == QLatin1String("reset"))
        QCOMPARE(RfResetField(handle_, 5), RF_OK);
    if (wake == QLatin1String("replace")) {
        QVERIFY(rfsim::removeCard());
        uint16_t type = 0;
        // Shows that the running reader sees the empty place before the same card is laid down
        // again.
        QCOMPARE(RfRequest(handle_, RF_REQUEST_ALL, &type), RF_ERR_NO_CARD);
        QVERIFY(rfsim::placeCard(memberCard()));
    }
    uint16_t type = 0;
    // Both sides are bool, so a row tells only whether the idle request succeeds, not which code a
    // refusal gives.
    QCOMPARE(RfRequest(handle_, RF_REQUEST_IDLE, &type) == RF_OK, answersIdleRequest);
    // A request for all cards wakes a halted card as well.
    selectCard(RF_REQUEST_ALL);
}

void TestReader::refusedKeyLeavesCardSelected()
{
    selectCard();
    QCOMPARE(RfLoadKey(handle_, RF_KEY_A, 2, bytes(QByteArray(RF_KEY_SIZE, '\xFF'))), RF_OK);
    QCOMPARE(RfAuthenticate(handle_, RF_KEY_A, 2), RF_ERR_AUTH);
    unsigned char block[RF_BLOCK_SIZE] = {};
    QCOMPARE(RfReadBlock(handle_, 8, block), RF_ERR_AUTH);
    // A halt that succeeds shows the card is still selected after the refused key.
    QCOMPARE(RfHalt(handle_), RF_OK);
    // A sector the card does not have.
    QCOMPARE(RfLoadKey(handle_, RF_KEY_A, 16, bytes(CardKey)), RF_ERR_ARGUMENT);
}

void TestReader::writesPersistInStateFile()
{
    const QByteArray data = QByteArray::fromHex("0102030405060708090A0B0C0D0E0F10");
    selectCard();
    authenticate(2, CardKey);
    QCOMPARE(RfWriteBlock(handle_, 9, bytes(data)), RF_OK);
    const rfsim::State state = rfsim::readState();
    QCOMPARE(state.card.block(9), data);
    // The count stays at the 1 from init(): writing to the card does not count as laying it down
    // again. If it did, the read below would find a new card that is no longer authenticated.
    QCOMPARE(state.presentation, quint64(1));
    // The card stays authenticated after the write-back.
    unsigned char block[RF_BLOCK_SIZE] = {};
    QCOMPARE(RfReadBlock(handle_, 9, block), RF_OK);

    selectCard();
    // Sector 0 opens with the blank key, so the refusal below concerns block 0 itself and not the
    // key.
    authenticate(0, QByteArray(RF_KEY_SIZE, '\xFF'));
    QCOMPARE(RfWriteBlock(handle_, 0, bytes(data)), RF_ERR_ACCESS);
}

void TestReader::changeKeysRewritesTrailer()
{
    const QByteArray newKeyA = QByteArray::fromHex("A0A1A2A3A4A5");
    const QByteArray keyB = QByteArray::fromHex("B0B1B2B3B4B5");
    selectCard();
    authenticate(2, CardKey);
    QCOMPARE(RfChangeKeys(handle_, 2, bytes(newKeyA), 0, 0, 0, 1, 0, bytes(keyB)), RF_OK);
    const rfsim::Card card = rfsim::readState().card;
    QCOMPARE(card.keyA(2), newKeyA);
    QCOMPARE(card.keyB(2), keyB);
    // The transport access conditions, as a blank card has them.
    QCOMPARE(card.block(11).mid(6, 3).toHex().toUpper(), QByteArray("FF0780"));
    // The neighbouring sector keeps its key, so the change reached sector 2 alone.
    QCOMPARE(card.keyA(3), rfsim::Card::blank(Serial).keyA(3));

    // The card is selected anew, which ends the old authentication. The old key is then refused
    // and the new one accepted within the same selection.
    selectCard();
    QCOMPARE(RfLoadKey(handle_, RF_KEY_A, 2, bytes(CardKey)), RF_OK);
    QCOMPARE(RfAuthenticate(handle_, RF_KEY_A, 2), RF_ERR_AUTH);
    authenticate(2, newKeyA);
}

void TestReader::unpluggedReaderAnswersNothing()
{
    unsigned char status[RF_STATUS_SIZE] = {};
    QCOMPARE(RfGetStatus(handle_, status), RF_OK);
    QVERIFY(rfsim::setPlugged(false));
    uint16_t type = 0;
    // The handle stays valid while the reader is unplugged. Calls on it report silence,
    // RF_ERR_NO_ANSWER, and not RF_ERR_HANDLE as for a closed one.
    QCOMPARE(RfGetStatus(handle_, status), RF_ERR_NO_ANSWER);
    QCOMPARE(RfRequest(handle_, RF_REQUEST_ALL, &type), RF_ERR_NO_ANSWER);
    QCOMPARE(RfBeep(handle_, 10), RF_ERR_NO_ANSWER);
    // The port still opens; the reader behind it stays silent.
    const int second = RfOpenReader(1, 9600);
    QVERIFY(second > 0);
    QCOMPARE(RfGetStatus(second, status), RF_ERR_NO_ANSWER);
    // cleanup() knows only handle_, so this second handle is closed here.
    QCOMPARE(RfCloseReader(second), RF_OK);

    QVERIFY(rfsim::setPlugged(true));
    QCOMPARE(RfGetStatus(handle_, status), RF_OK);
    selectCard();
}

void TestReader::closedHandleIsGone()
{
    // The count covers the whole process, so the test compares it with its value before the close
    // and not with a fixed number.
    const int before = rfsim::openHandleCount();
    QCOMPARE(RfCloseReader(handle_), RF_OK);
    QCOMPARE(rfsim::openHandleCount(), before - 1);
    // Closing twice is answered with an error code, and so is any use of the closed handle or of
    // 0, which is no handle.
    QCOMPARE(RfCloseReader(handle_), RF_ERR_HANDLE);
    unsigned char status[RF_STATUS_SIZE] = {};
    QCOMPARE(RfGetStatus(handle_, status), RF_ERR_HANDLE);
    QCOMPARE(RfGetStatus(0, status), RF_ERR_HANDLE);
    // Keeps cleanup() from closing the handle once more.
    handle_ = 0;
}

void TestReader::backendFromProgramSettings()
{
    QSettings ini(home_->filePath(QStringLiteral("mbrdesk.ini")), QSettings::IniFormat);
    // A relative path counts from the home folder, not from the directory the test runs in.
    ini.setValue(QStringLiteral("ReaderSimState"), QStringLiteral("sim/state.json"));
    // Writes the entry to disk now. The library reads the file itself and would not see a value
    // still held in this object.
    ini.sync();
    QVERIFY(QDir(home_->path()).mkdir(QStringLiteral("sim")));
    QCOMPARE(rfsim::statePath(), home_->filePath(QStringLiteral("sim/state.json")));
    QVERIFY(rfsim::placeCard(memberCard()));
    QVERIFY(QFile::exists(home_->filePath(QStringLiteral("sim/state.json"))));

    // Letter case as users type it.
    ini.setValue(QStringLiteral("ReaderBackend"), QStringLiteral("SIM"));
    ini.sync();
    const int handle = RfOpenReader(1, 9600);
    QVERIFY(handle > 0);
    RfCloseReader(handle);

    ini.setValue(QStringLiteral("ReaderBackend"), QStringLiteral("serial-x"));
    ini.sync();
    // A backend name the library does not know fails on opening. It does not fall back to the
    // simulated reader.
    QCOMPARE(RfOpenReader(1, 9600), RF_ERR_BACKEND);
}

void TestReader::hexConversions_data()
{
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("mixed case") << QByteArray("00a1Ff7C") << int(RF_OK) << QByteArray::fromHex("00A1FF7C");
    QTest::newRow("odd length") << QByteArray("00A") << int(RF_ERR_ARGUMENT) << QByteArray();
    QTest::newRow("not hex") << QByteArray("00G1") << int(RF_ERR_ARGUMENT) << QByteArray();
}

void TestReader::hexConversions()
{
    QFETCH(QByteArray, hex);
    QFETCH(int, result);
    QFETCH(QByteArray, bytes);
    unsigned char converted[8] = {};
    // The length counts hex digits here and bytes in RfBytesToHex() below: "00a1Ff7C" is 8 digits
    // and 4 bytes, and comes back in capitals as "00A1FF7C".
    QCOMPARE(RfHexToBytes(hex.constData(), converted, int(hex.size())), result);
    if (result != RF_OK)
        return;
    QCOMPARE(QByteArray(reinterpret_cast<char *>(converted), int(bytes.size())), bytes);
    char text[17] = {};
    QCOMPARE(RfBytesToHex(converted, text, int(bytes.size())), RF_OK);
    QCOMPARE(QByteArray(text), hex.toUpper());
}

// rdsim runs as a process of its own and inherits MBRDESK_HOME, so it changes the state file that
// the open handle here works with. Each call waits for rdsim to end, so its change is in place
// before the next Rf call.
void TestReader::rdsimDrivesRunningReader()
{
    auto rdsim = [](const QStringList &args) {
        QProcess process;
        process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/rdsim"), args);
        process.waitForFinished();
        return std::pair(process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()));
    };
    QCOMPARE(rdsim({"place", "0000A1B2C3D4", "--key", "112233445566"}).first, 0);
    // A new presentation of the same card: a halted card answers again.
    selectCard();
    QCOMPARE(RfHalt(handle_), RF_OK);
    // Laying the card again without removing it first is enough to wake it, because it counts as a
    // new presentation.
    QCOMPARE(rdsim({"place", "0000A1B2C3D4", "--key", "112233445566"}).first, 0);
    selectCard();
    authenticate(2, CardKey);
    unsigned char block[RF_BLOCK_SIZE] = {};
    QCOMPARE(RfReadBlock(handle_, 8, block), RF_OK);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(block), RF_BLOCK_SIZE), NumberBlock);

    const auto [statusCode, status] = rdsim({"status"});
    QCOMPARE(statusCode, 0);
    QVERIFY(status.contains(QLatin1String("000000000000000000000000A1B2C3D4")));
    // The status shows the number block but must not print the card's key.
    QVERIFY(!status.contains(QLatin1String("112233445566")));

    QCOMPARE(rdsim({"remove"}).first, 0);
    uint16_t type = 0;
    QCOMPARE(RfRequest(handle_, RF_REQUEST_ALL, &type), RF_ERR_NO_CARD);
    QCOMPARE(rdsim({"unplug"}).first, 0);
    unsigned char readerStatus[RF_STATUS_SIZE] = {};
    QCOMPARE(RfGetStatus(handle_, readerStatus), RF_ERR_NO_ANSWER);
    // A number that is not hex ends rdsim with exit code 2.
    QCOMPARE(rdsim({"place", "not-hex"}).first, 2);
}

QTEST_GUILESS_MAIN(TestReader)
#include "tst_reader.moc"
