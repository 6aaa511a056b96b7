#include "ControlTimers.h"
#include "cardsector.h"
#include "controlfixture.h"
#include "ctlhost.h"
#include "tarnwickicrw.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTimer>

#include <memory>

using namespace tarnwick;

namespace {

constexpr quint32 Serial = 0xA1B2C3D4;
const QByteArray CardKey = QByteArray::fromHex("112233445566");
const QString CardKeyText = QStringLiteral("112233445566");
const QString CardNumberBlock = QStringLiteral("000000000000000000000000A1B2C3D4");

// Events by the numbers the host binds: 1 Close, 2 Card.
QString describe(int dispid, const QVariantList &args)
{
    if (dispid == 1 && args.isEmpty())
        return QStringLiteral("Close()");
    if (dispid == 2 && args.size() == 2)
        return QStringLiteral("Card(%1,%2)").arg(args[0].toBool() ? "true" : "false", args[1].toString());
    return QStringLiteral("unknown event %1").arg(dispid);
}

// The poll up to loading the key, for a card that is there.
QStringList pollUpToLoadKey()
{
    return {"RfRequest(0) ok", "RfAnticoll(0) ok", "RfSelect(A1B2C3D4) ok", "RfDetectCard(0) ok",
            "RfResetField(5) ok", "RfRequest(0) ok", "RfAnticoll(0) ok", "RfSelect(A1B2C3D4) ok",
            "RfHexToBytes(12) ok", "RfLoadKey(0,2) ok"};
}

class NotifyRecorder final : public ctl::PropertyNotifySink
{
public:
    QList<int> changes;

    ctl::HResult queryInterface(const ctl::Guid &iid, void **object) override
    {
        *object = iid == ctl::IID_PropertyNotifySink ? static_cast<ctl::PropertyNotifySink *>(this) : nullptr;
        return *object ? ctl::S_OK : ctl::E_NOINTERFACE;
    }
    uint32_t addRef() override { return 1; }
    uint32_t release() override { return 1; }
    ctl::HResult changed(int dispid) override
    {
        changes.append(dispid);
        return ctl::S_OK;
    }
};

} // namespace

class TestControl : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pollReportsCard_data();
    void pollReportsCard();
    void cardReportedOncePerPresentation_data();
    void cardReportedOncePerPresentation();
    void sectorLowByteSelectsBlock_data();
    void sectorLowByteSelectsBlock();
    void timersRunOnlyWhileConnected();
    void watchdogClosesOnce();
    void connectTwiceClosesFirstHandle();
    void failedConnectLeavesNoHandle_data();
    void failedConnectLeavesNoHandle();
    void writeCard_data();
    void writeCard();
    void writeCardRefusesMalformedTexts_data();
    void writeCardRefusesMalformedTexts();
    void dispatchTable_data();
    void dispatchTable();
    void propertyPuts_data();
    void propertyPuts();
    void persistence();
    void propertyPage_data();
    void propertyPage();

private:
    std::unique_ptr<ctl::HostedControl> createControl();
    void connectReader();
    QTimer *timer(const char *timerName) const { return ControlTimer(*control_, timerName); }
    QVariant timersRunning() const;

    std::unique_ptr<RegisteredControlHome> home_;
    std::unique_ptr<ctl::HostedControl> control_;
    QStringList events_;
};

std::unique_ptr<ctl::HostedControl> TestControl::createControl()
{
    QString error;
    auto control = ctl::HostedControl::create(QLatin1String(ControlProgId), EventsIid, &error);
    if (!control)
        qWarning() << error;
    return control;
}

void TestControl::init()
{
    home_ = std::make_unique<RegisteredControlHome>();
    QVERIFY(home_->registerControl());
    control_ = createControl();
    QVERIFY(control_);
    control_->setEventHandler([this](int dispid, const QVariantList &args) { events_.append(describe(dispid, args)); });
    events_.clear();
    QVERIFY(rfsim::placeCard(memberCard(Serial, CardKey)));
}

void TestControl::cleanup()
{
    if (control_)
        control_->call(DispDisconnect);
    control_.reset();
    home_.reset();
}

// Whether the two timers run; they only ever start and stop together.
QVariant TestControl::timersRunning() const
{
    const bool watchdog = timer(WatchdogTimerName)->isActive();
    const bool poll = timer(PollTimerName)->isActive();
    return watchdog == poll ? QVariant(watchdog) : QVariant(QStringLiteral("only one timer running"));
}

void TestControl::connectReader()
{
    QCOMPARE(control_->setProperty(DispSector, 2), ctl::S_OK);
    QCOMPARE(control_->setProperty(DispPassWord, CardKeyText), ctl::S_OK);
    QCOMPARE(control_->setProperty(DispThePort, 1), ctl::S_OK);
    QCOMPARE(control_->call(DispConnectReader).toBool(), true);
    rfsim::startRecording();
}

void TestControl::pollReportsCard_data()
{
    QTest::addColumn<bool>("cardPresent");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("sector");
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QStringList>("events");

    const QStringList read = pollUpToLoadKey()
        << "RfAuthenticate(0,2) ok" << "RfReadBlock(8) ok" << "RfBytesToHex(16) ok" << "RfHalt() ok";
    QTest::newRow("no card") << false << CardKeyText << 2 << "" << QStringList{"RfRequest(0) failed"}
                             << QStringList{};
    QTest::newRow("right key") << true << CardKeyText << 2 << "" << read
                               << QStringList{"Card(true," + CardNumberBlock + ")"};
    QTest::newRow("high byte of the sector ignored") << true << CardKeyText << 0x0102 << "" << read
                                                     << QStringList{"Card(true," + CardNumberBlock + ")"};
    QTest::newRow("wrong key") << true << "FFFFFFFFFFFF" << 2 << ""
                               << (pollUpToLoadKey() << "RfAuthenticate(0,2) failed" << "RfHalt() ok")
                               << QStringList{"Card(false,)"};
    QTest::newRow("failing read") << true << CardKeyText << 2 << "RfReadBlock"
                                  << (pollUpToLoadKey() << "RfAuthenticate(0,2) ok" << "RfReadBlock(8) failed")
                                  << QStringList{};
    QTest::newRow("failing key load") << true << CardKeyText << 2 << "RfLoadKey"
                                      << (pollUpToLoadKey().mid(0, 9) << "RfLoadKey(0,2) failed") << QStringList{};
}

void TestControl::pollReportsCard()
{
    QFETCH(bool, cardPresent);
    QFETCH(QString, key);
    QFETCH(int, sector);
    QFETCH(QString, failing);
    QFETCH(QStringList, calls);
    QFETCH(QStringList, events);
    connectReader();
    if (!cardPresent)
        QVERIFY(rfsim::removeCard());
    QCOMPARE(control_->setProperty(DispPassWord, key), ctl::S_OK);
    QCOMPARE(control_->setProperty(DispSector, sector), ctl::S_OK);
    if (!failing.isEmpty())
        rfsim::failCalls(failing);
    QVERIFY(PollOnce(*control_));
    QCOMPARE(rfsim::takeCalls(), calls);
    QCOMPARE(events_, events);
}

void TestControl::cardReportedOncePerPresentation_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("event");
    QTest::newRow("read") << CardKeyText << "Card(true," + CardNumberBlock + ")";
    QTest::newRow("refused") << "FFFFFFFFFFFF" << "Card(false,)";
}

void TestControl::cardReportedOncePerPresentation()
{
    QFETCH(QString, key);
    QFETCH(QString, event);
    connectReader();
    control_->setProperty(DispPassWord, key);
    QVERIFY(PollOnce(*control_));
    QCOMPARE(events_, QStringList{event});

    rfsim::takeCalls();
    QVERIFY(PollOnce(*control_));
    QCOMPARE(rfsim::takeCalls(), QStringList{"RfRequest(0) failed"});
    QCOMPARE(events_.size(), 1);

    QVERIFY(rfsim::removeCard());
    QVERIFY(PollOnce(*control_));
    QVERIFY(rfsim::placeCard(memberCard(Serial, CardKey)));
    QVERIFY(PollOnce(*control_));
    QCOMPARE(events_, QStringList({event, event}));
}

void TestControl::sectorLowByteSelectsBlock_data()
{
    QTest::addColumn<int>("sector");
    QTest::addColumn<int>("block");
    QTest::newRow("sector 2") << 2 << 8;
    QTest::newRow("last sector of the card") << 15 << 60;
    QTest::newRow("high byte ignored") << 0x0102 << 8;
    QTest::newRow("8-bit overflow") << 66 << 8;
    QTest::newRow("negative") << -1 << 252;
}

void TestControl::sectorLowByteSelectsBlock()
{
    QFETCH(int, sector);
    QFETCH(int, block);
    QCOMPARE(int(firstBlockOfSector(qint16(sector))), block);
}

void TestControl::timersRunOnlyWhileConnected()
{
    control_->call(DispChTimer, {true});
    QCOMPARE(timersRunning(), QVariant(false));

    connectReader();
    QCOMPARE(timersRunning(), QVariant(true));
    QCOMPARE(timer(WatchdogTimerName)->interval(), 1000);
    QCOMPARE(timer(PollTimerName)->interval(), 10);
    control_->call(DispChTimer, {false});
    QCOMPARE(timersRunning(), QVariant(false));
    control_->call(DispChTimer, {true});
    QCOMPARE(timersRunning(), QVariant(true));

    control_->call(DispDisconnect);
    QCOMPARE(timersRunning(), QVariant(false));
    QCOMPARE(control_->property(DispIsConn).toBool(), false);
    control_->call(DispChTimer, {true});
    QCOMPARE(timersRunning(), QVariant(false));
}

void TestControl::watchdogClosesOnce()
{
    const int handlesBefore = rfsim::openHandleCount();
    connectReader();
    QVERIFY(CheckReaderOnce(*control_));
    QCOMPARE(events_, QStringList{});
    QVERIFY(rfsim::setPlugged(false));
    QVERIFY(CheckReaderOnce(*control_));
    QCOMPARE(events_, QStringList{"Close()"});
    QCOMPARE(control_->property(DispIsConn).toBool(), false);
    QCOMPARE(rfsim::openHandleCount(), handlesBefore);
    // No timer is left to run, so the close is reported once.
    QCOMPARE(timersRunning(), QVariant(false));

    rfsim::takeCalls();
    control_->call(DispDisconnect);
    QCOMPARE(rfsim::takeCalls(), QStringList{});
}

void TestControl::connectTwiceClosesFirstHandle()
{
    const int handlesBefore = rfsim::openHandleCount();
    connectReader();
    control_->setProperty(DispThePort, 3);
    control_->setProperty(DispTheBaud, 19200);
    QCOMPARE(control_->call(DispConnectReader).toBool(), true);
    QCOMPARE(rfsim::takeCalls(), QStringList({"RfCloseReader() ok", "RfOpenReader(3,19200) ok", "RfGetStatus() ok"}));
    QCOMPARE(rfsim::openHandleCount(), handlesBefore + 1);
}

void TestControl::failedConnectLeavesNoHandle_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("reader unplugged") << "unplugged"
                                      << QStringList{"RfOpenReader(1,9600) ok", "RfGetStatus() failed",
                                                     "RfCloseReader() ok"};
    QTest::newRow("unknown backend") << "backend"
                                     << QStringList{"RfOpenReader(1,9600) failed", "RfGetStatus() failed"};
    // A key of the wrong length or with other characters never reaches the reader.
    QTest::newRow("key too short") << "A0A1A2" << QStringList{};
    QTest::newRow("key not hexadecimal") << "A0A1A2A3A4ZZ" << QStringList{};
}

void TestControl::failedConnectLeavesNoHandle()
{
    QFETCH(QString, cause);
    QFETCH(QStringList, calls);
    if (cause == QLatin1String("unplugged"))
        QVERIFY(rfsim::setPlugged(false));
    else if (cause != QLatin1String("backend"))
        QCOMPARE(control_->setProperty(DispPassWord, cause), ctl::S_OK);
    else
        QSettings(home_->filePath(QStringLiteral("mbrdesk.ini")), QSettings::IniFormat)
            .setValue(QStringLiteral("ReaderBackend"), QStringLiteral("none"));
    const int handlesBefore = rfsim::openHandleCount();
    control_->setProperty(DispThePort, 1);
    rfsim::startRecording();
    QCOMPARE(control_->call(DispConnectReader).toBool(), false);
    QCOMPARE(rfsim::takeCalls(), calls);
    QCOMPARE(rfsim::openHandleCount(), handlesBefore);
    QCOMPARE(control_->property(DispIsConn).toBool(), false);
    QVERIFY(!timer(PollTimerName)->isActive());
    control_->call(DispDisconnect);
    QCOMPARE(rfsim::takeCalls(), QStringList{});
}

void TestControl::writeCard_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QString>("oldKey");
    QTest::addColumn<bool>("readFirst");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("blockWritten");

    QTest::newRow("written") << "" << CardKeyText << false << 0 << true;
    QTest::newRow("card halted by a read") << "" << CardKeyText << true << 0 << true;
    QTest::newRow("no card answers") << "RfRequest" << CardKeyText << false << 1 << false;
    QTest::newRow("anticollision fails") << "RfAnticoll" << CardKeyText << false << 2 << false;
    QTest::newRow("select fails") << "RfSelect" << CardKeyText << false << 3 << false;
    QTest::newRow("key not loaded") << "RfLoadKey" << CardKeyText << false << 4 << false;
    QTest::newRow("wrong old key") << "" << "FFFFFFFFFFFF" << false << 5 << false;
    QTest::newRow("block write fails") << "RfWriteBlock" << CardKeyText << false << 6 << false;
    QTest::newRow("keys not changed") << "RfChangeKeys" << CardKeyText << false << 7 << true;
}

void TestControl::writeCard()
{
    QFETCH(QString, failing);
    QFETCH(QString, oldKey);
    QFETCH(bool, readFirst);
    QFETCH(int, result);
    QFETCH(bool, blockWritten);
    const QString newNumber = QStringLiteral("00000000000000000000FEDCBA987654");
    const QByteArray newKey = QByteArray::fromHex("A0A1A2A3A4A5");
    const rfsim::Card before = rfsim::readState().card;
    connectReader();
    if (readFirst) {
        QVERIFY(PollOnce(*control_));
        QCOMPARE(events_.size(), 1);
    }
    if (!failing.isEmpty())
        rfsim::failCalls(failing);
    QCOMPARE(control_->call(DispWriteCard, {oldKey, QString::fromLatin1(newKey.toHex()), newNumber}).toInt(), result);

    const rfsim::Card after = rfsim::readState().card;
    QCOMPARE(after.block(8), blockWritten ? QByteArray::fromHex(newNumber.toLatin1()) : before.block(8));
    QCOMPARE(after.keyA(2), result == 0 ? newKey : CardKey);
    if (result != 0)
        return;
    // Key B is the control's own, and the same on every card it writes.
    QVERIFY(after.keyB(2) != before.keyB(2));
    QVERIFY(rfsim::placeCard(memberCard(0x01020304, CardKey)));
    QCOMPARE(control_->call(DispWriteCard, {CardKeyText, CardKeyText, newNumber}).toInt(), 0);
    QCOMPARE(rfsim::readState().card.keyB(2), after.keyB(2));
}

void TestControl::writeCardRefusesMalformedTexts_data()
{
    QTest::addColumn<QString>("oldKey");
    QTest::addColumn<QString>("newKey");
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("result");
    const QString number = QStringLiteral("00000000000000000000FEDCBA987654");
    QTest::newRow("old key too long") << CardKeyText + "0" << CardKeyText << number << 4;
    QTest::newRow("block too short") << CardKeyText << CardKeyText << number.left(31) << 6;
    QTest::newRow("block not hexadecimal") << CardKeyText << CardKeyText << number.left(31) + "G" << 6;
    QTest::newRow("new key empty") << CardKeyText << "" << number << 7;
    QTest::newRow("new key not hexadecimal") << CardKeyText << "A0A1A2A3A4A " << number << 7;
}

void TestControl::writeCardRefusesMalformedTexts()
{
    QFETCH(QString, oldKey);
    QFETCH(QString, newKey);
    QFETCH(QString, number);
    QFETCH(int, result);
    const rfsim::Card before = rfsim::readState().card;
    connectReader();
    QCOMPARE(control_->call(DispWriteCard, {oldKey, newKey, number}).toInt(), result);
    // The card is not even touched, so no key of zeros can reach it.
    QCOMPARE(rfsim::takeCalls().filter(QStringLiteral("RfWriteBlock")), QStringList{});
    QCOMPARE(rfsim::readState().card.data, before.data);
}

void TestControl::dispatchTable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("hostDispid");
    QTest::addColumn<int>("dispid");
    QTest::addColumn<bool>("isProperty");
    QTest::newRow("thePort") << "thePort" << int(DispThePort) << 1 << true;
    QTest::newRow("theBaud") << "theBaud" << int(DispTheBaud) << 2 << true;
    QTest::newRow("PassWord") << "PassWord" << int(DispPassWord) << 3 << true;
    QTest::newRow("Sector") << "Sector" << int(DispSector) << 4 << true;
    QTest::newRow("isConn") << "isConn" << int(DispIsConn) << 5 << true;
    QTest::newRow("Disconnect") << "Disconnect" << int(DispDisconnect) << 6 << false;
    QTest::newRow("ConnectReader") << "ConnectReader" << int(DispConnectReader) << 7 << false;
    QTest::newRow("ReaderBeep") << "ReaderBeep" << int(DispReaderBeep) << 8 << false;
    QTest::newRow("WriteCard") << "WriteCard" << int(DispWriteCard) << 9 << false;
    QTest::newRow("ChTimer") << "ChTimer" << int(DispChTimer) << 10 << false;
}

void TestControl::dispatchTable()
{
    QFETCH(QString, name);
    QFETCH(int, hostDispid);
    QFETCH(int, dispid);
    QFETCH(bool, isProperty);
    ctl::Dispatch *dispatch = control_->dispatch();
    QCOMPARE(hostDispid, dispid);
    int found = 0;
    QCOMPARE(dispatch->idOfName(name, &found), ctl::S_OK);
    QCOMPARE(found, dispid);
    QCOMPARE(dispatch->idOfName(name.toUpper(), &found), ctl::S_OK);
    QCOMPARE(found, dispid);
    const ctl::InvokeKind wrongKind = isProperty ? ctl::InvokeKind::Method : ctl::InvokeKind::PropertyGet;
    QCOMPARE(dispatch->invoke(dispid, wrongKind, {}, nullptr), ctl::DISP_E_MEMBERNOTFOUND);
}

void TestControl::propertyPuts_data()
{
    QTest::addColumn<int>("dispid");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("hr");
    QTest::addColumn<bool>("notified");
    QTest::newRow("port") << int(DispThePort) << QVariant(5) << ctl::S_OK << true;
    QTest::newRow("port beyond 16 bits") << int(DispThePort) << QVariant(40000) << ctl::DISP_E_OVERFLOW << false;
    QTest::newRow("port not a number") << int(DispThePort) << QVariant("COM1") << ctl::DISP_E_TYPEMISMATCH << false;
    QTest::newRow("baud") << int(DispTheBaud) << QVariant(115200) << ctl::S_OK << true;
    QTest::newRow("key") << int(DispPassWord) << QVariant(CardKeyText) << ctl::S_OK << true;
    QTest::newRow("sector") << int(DispSector) << QVariant(2) << ctl::S_OK << true;
    QTest::newRow("connected flag") << int(DispIsConn) << QVariant(true) << ctl::S_OK << false;
}

void TestControl::propertyPuts()
{
    QFETCH(int, dispid);
    QFETCH(QVariant, value);
    QFETCH(int, hr);
    QFETCH(bool, notified);
    NotifyRecorder recorder;
    uint32_t cookie = 0;
    QCOMPARE(control_->control()->advise(ctl::IID_PropertyNotifySink, &recorder, &cookie), ctl::S_OK);
    const auto persist = control_->query<ctl::PersistProperties>(ctl::IID_PersistProperties);
    const QVariant before = control_->property(dispid);

    QCOMPARE(control_->setProperty(dispid, value), hr);
    QCOMPARE(recorder.changes, notified ? QList<int>{dispid} : QList<int>{});
    QCOMPARE(persist->isDirty(), hr == ctl::S_OK ? ctl::S_OK : ctl::S_FALSE);
    QCOMPARE(control_->property(dispid).toString(), (hr == ctl::S_OK ? value : before).toString());
    QCOMPARE(control_->control()->unadvise(cookie), ctl::S_OK);
}

void TestControl::persistence()
{
    auto persistOf = [](ctl::HostedControl &control) {
        return control.query<ctl::PersistProperties>(ctl::IID_PersistProperties);
    };
    const auto persist = persistOf(*control_);
    QCOMPARE(control_->property(DispThePort).toInt(), 0);
    QCOMPARE(control_->property(DispTheBaud).toInt(), 9600);
    QCOMPARE(control_->property(DispPassWord).toString(), QStringLiteral("FFFFFFFFFFFF"));
    QCOMPARE(persist->isDirty(), ctl::S_FALSE);

    control_->setProperty(DispThePort, 4);
    control_->setProperty(DispTheBaud, 57600);
    control_->setProperty(DispPassWord, CardKeyText);
    control_->setProperty(DispSector, 3);
    QVariantMap bag;
    QCOMPARE(persist->save(&bag, true), ctl::S_OK);
    QCOMPARE(persist->isDirty(), ctl::S_FALSE);
    QCOMPARE(bag.value("_Version").toString(), QStringLiteral("1.0"));
    QVERIFY(!bag.contains("Sector"));
    QVERIFY(!bag.contains("isConn"));

    auto copy = createControl();
    QVERIFY(copy);
    QCOMPARE(persistOf(*copy)->load(bag), ctl::S_OK);
    QCOMPARE(copy->property(DispThePort).toInt(), 4);
    QCOMPARE(copy->property(DispTheBaud).toInt(), 57600);
    QCOMPARE(copy->property(DispPassWord).toString(), CardKeyText);
    QCOMPARE(copy->property(DispSector).toInt(), 0);
    QCOMPARE(persistOf(*copy)->load({{"thePort", 7}}), ctl::S_OK);
    QCOMPARE(copy->property(DispThePort).toInt(), 7);
    QCOMPARE(copy->property(DispTheBaud).toInt(), 9600);
}

void TestControl::propertyPage_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("baud");
    QTest::addColumn<QString>("sector");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("highest baud") << "3" << "115200" << "2" << true;
    QTest::newRow("lowest baud") << "3" << "9600" << "2" << true;
    QTest::newRow("baud too low") << "3" << "9599" << "2" << false;
    QTest::newRow("baud too high") << "3" << "115201" << "2" << false;
    QTest::newRow("port not a number") << "COM3" << "9600" << "2" << false;
    QTest::newRow("sector not whole") << "3" << "9600" << "2.5" << false;
}

void TestControl::propertyPage()
{
    QFETCH(QString, port);
    QFETCH(QString, baud);
    QFETCH(QString, sector);
    QFETCH(bool, accepted);
    QCOMPARE(control_->control()->propertyPages(), QList<ctl::Guid>{PropPageClsid});
    ctl::Ref<ctl::PropertyPage> page;
    QCOMPARE(ctl::createByProgId(QLatin1String(PropPageProgId), ctl::IID_PropertyPage, page.put()), ctl::S_OK);
    QWidget *widget = page->widget();
    QCOMPARE(widget->windowTitle(), QStringLiteral("General"));
    control_->setProperty(DispPassWord, CardKeyText);
    QCOMPARE(page->setObject(control_->dispatch()), ctl::S_OK);

    auto edit = [widget](int id) { return widget->findChild<QLineEdit *>(QStringLiteral("edit%1").arg(id)); };
    auto *form = qobject_cast<QFormLayout *>(widget->layout());
    QCOMPARE(qobject_cast<QLabel *>(form->labelForField(edit(202)))->text(), QStringLiteral("串口号："));
    QCOMPARE(qobject_cast<QLabel *>(form->labelForField(edit(205)))->text(), QStringLiteral("波特率："));
    QCOMPARE(qobject_cast<QLabel *>(form->labelForField(edit(206)))->text(), QStringLiteral("密码："));
    QCOMPARE(edit(202)->text(), QStringLiteral("0"));
    QCOMPARE(edit(205)->text(), QStringLiteral("9600"));
    QCOMPARE(edit(203)->text(), QStringLiteral("0"));
    QCOMPARE(edit(206)->text(), CardKeyText);
    QCOMPARE(edit(206)->echoMode(), QLineEdit::Password);

    edit(202)->setText(port);
    edit(205)->setText(baud);
    edit(203)->setText(sector);
    edit(206)->setText(QStringLiteral("A0A1A2A3A4A5"));
    QCOMPARE(page->apply(), accepted ? ctl::S_OK : ctl::E_INVALIDARG);
    QCOMPARE(control_->property(DispTheBaud).toString(), accepted ? baud : QStringLiteral("9600"));
    QCOMPARE(control_->property(DispThePort).toString(), accepted ? port : QStringLiteral("0"));
    QCOMPARE(control_->property(DispSector).toString(), accepted ? sector : QStringLiteral("0"));
    QCOMPARE(control_->property(DispPassWord).toString(), accepted ? QStringLiteral("A0A1A2A3A4A5") : CardKeyText);
}

QTEST_MAIN(TestControl)
#include "tst_control.moc"
