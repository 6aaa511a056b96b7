#include "tarnwickicrwctrl.h"

#include "cardsector.h"
#include "rfreader.h"
#include "tarnwickicrw.h"

#include <QCryptographicHash>
#include <QPainter>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

using namespace tarnwick;
using ctl::HResult;

namespace {

constexpr int WatchdogPeriodMs = 1000;
constexpr int PollPeriodMs = 10;
constexpr int DefaultBaud = 9600;
constexpr int ResetFieldDuration = 5;
constexpr int KeyHexDigits = 2 * RF_KEY_SIZE;
constexpr int BlockHexDigits = 2 * RF_BLOCK_SIZE;
constexpr QSize DefaultSize(160, 24);

struct Member {
    int dispid;
    const char *name;
    bool property;
    int argumentCount;
};

constexpr Member Members[] = {
    {DispThePort, "thePort", true, 0},
    {DispTheBaud, "theBaud", true, 0},
    {DispPassWord, "PassWord", true, 0},
    {DispSector, "Sector", true, 0},
    {DispIsConn, "isConn", true, 0},
    {DispDisconnect, "Disconnect", false, 0},
    {DispConnectReader, "ConnectReader", false, 0},
    {DispReaderBeep, "ReaderBeep", false, 1},
    {DispWriteCard, "WriteCard", false, 3},
    {DispChTimer, "ChTimer", false, 1},
};

const Member *findMember(int dispid)
{
    const auto it = std::find_if(std::begin(Members), std::end(Members),
                                 [&](const Member &member) { return member.dispid == dispid; });
    return it == std::end(Members) ? nullptr : it;
}

// A whole number of type T, refused when it is no number or out of T's range.
template <class T>
HResult toWhole(const QVariant &value, T *out)
{
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (!ok)
        return ctl::DISP_E_TYPEMISMATCH;
    if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max())
        return ctl::DISP_E_OVERFLOW;
    *out = T(number);
    return ctl::S_OK;
}

HResult toText(const QVariant &value, QString *out)
{
    if (!value.canConvert<QString>())
        return ctl::DISP_E_TYPEMISMATCH;
    *out = value.toString();
    return ctl::S_OK;
}

HResult toBool(const QVariant &value, bool *out)
{
    if (!value.canConvert<bool>())
        return ctl::DISP_E_TYPEMISMATCH;
    *out = value.toBool();
    return ctl::S_OK;
}

template <class T>
T bagWhole(const QVariantMap &bag, const QString &name, T fallback)
{
    T value = fallback;
    return bag.contains(name) && toWhole(bag.value(name), &value) == ctl::S_OK ? value : fallback;
}

// The factory transport key A that the card standard publishes: twelve "F"s.
QString transportKeyA()
{
    return QString(KeyHexDigits, u'F');
}

// Key B of every sector trailer the control writes: the same for every card,
// derived at run time so that no key stands in the source.
std::array<unsigned char, RF_KEY_SIZE> trailerKeyB()
{
    const QByteArray digest =
        QCryptographicHash::hash(QByteArrayLiteral("mbrdesk card sector trailer"), QCryptographicHash::Sha256);
    std::array<unsigned char, RF_KEY_SIZE> key{};
    std::copy_n(reinterpret_cast<const unsigned char *>(digest.constData()), RF_KEY_SIZE, key.begin());
    return key;
}

bool isHexText(const QString &text, int digits)
{
    const auto isHexDigit = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f');
    };
    return text.size() == digits && std::all_of(text.begin(), text.end(), isHexDigit);
}

// text as N bytes when it is exactly 2 * N hexadecimal digits; nothing otherwise.
template <std::size_t N>
std::optional<std::array<unsigned char, N>> textToBytes(const QString &text)
{
    if (!isHexText(text, int(2 * N)))
        return std::nullopt;
    std::array<unsigned char, N> bytes{};
    const QByteArray hex = text.toLatin1();
    RfHexToBytes(hex.constData(), bytes.data(), int(hex.size()));
    return bytes;
}

template <class Sink>
HResult attachSink(ctl::Unknown *sink, const ctl::Guid &iid, std::map<uint32_t, ctl::Ref<Sink>> &sinks,
                   uint32_t newCookie, uint32_t *cookie)
{
    ctl::Ref<Sink> typed;
    if (sink->queryInterface(iid, typed.put()) != ctl::S_OK)
        return ctl::E_NOINTERFACE;
    sinks[newCookie] = typed;
    *cookie = newCookie;
    return ctl::S_OK;
}

int handle()
{
    return CTarnwickICRWApp::instance().readerHandle();
}

} // namespace

// Keeps the control alive while a timer handler runs: an event handler of the
// host may release the last reference.
class CTarnwickICRWCtrl::HandlerScope
{
public:
    explicit HandlerScope(CTarnwickICRWCtrl &control)
        : control_(control)
    {
        ++control_.runningHandlers_;
        control_.addRef();
    }
    ~HandlerScope()
    {
        control_.release();
        --control_.runningHandlers_;
    }

private:
    CTarnwickICRWCtrl &control_;
};

CTarnwickICRWCtrl::CTarnwickICRWCtrl()
{
    watchdog_.setObjectName(QLatin1String(WatchdogTimerName));
    watchdog_.setInterval(WatchdogPeriodMs);
    poll_.setObjectName(QLatin1String(PollTimerName));
    poll_.setInterval(PollPeriodMs);
    watchdog_.setParent(this);
    poll_.setParent(this);
    connect(&watchdog_, &QTimer::timeout, this, &CTarnwickICRWCtrl::checkReader);
    connect(&poll_, &QTimer::timeout, this, &CTarnwickICRWCtrl::pollCard);
    resize(DefaultSize);
    initNew();
}

void CTarnwickICRWCtrl::destroy()
{
    stopTimers();
    if (runningHandlers_ > 0)
        deleteLater();
    else
        delete this;
}

HResult CTarnwickICRWCtrl::queryInterface(const ctl::Guid &iid, void **object)
{
    if (!object)
        return ctl::E_POINTER;
    *object = nullptr;
    if (iid == ctl::IID_Unknown || iid == ctl::IID_Dispatch || iid == DispatchIid)
        return handOut(static_cast<ctl::Dispatch *>(this), object);
    if (iid == ctl::IID_Control)
        return handOut(static_cast<ctl::Control *>(this), object);
    if (iid == ctl::IID_PersistProperties)
        return handOut(static_cast<ctl::PersistProperties *>(this), object);
    return ctl::E_NOINTERFACE;
}

HResult CTarnwickICRWCtrl::idOfName(const QString &name, int *dispid)
{
    for (const Member &member : Members) {
        if (name.compare(QLatin1String(member.name), Qt::CaseInsensitive) == 0) {
            *dispid = member.dispid;
            return ctl::S_OK;
        }
    }
    return ctl::DISP_E_UNKNOWNNAME;
}

HResult CTarnwickICRWCtrl::invoke(int dispid, ctl::InvokeKind kind, const QVariantList &args, QVariant *result)
{
    const Member *member = findMember(dispid);
    if (!member)
        return ctl::DISP_E_MEMBERNOTFOUND;
    if (member->property && kind == ctl::InvokeKind::PropertyGet) {
        if (!args.isEmpty())
            return ctl::DISP_E_BADPARAMCOUNT;
        if (result)
            *result = property(dispid);
        return ctl::S_OK;
    }
    if (member->property && kind == ctl::InvokeKind::PropertyPut)
        return args.size() == 1 ? setProperty(dispid, args.first()) : ctl::DISP_E_BADPARAMCOUNT;
    if (!member->property && kind == ctl::InvokeKind::Method)
        return args.size() == member->argumentCount ? callMethod(dispid, args, result) : ctl::DISP_E_BADPARAMCOUNT;
    return ctl::DISP_E_MEMBERNOTFOUND;
}

QVariant CTarnwickICRWCtrl::property(int dispid) const
{
    switch (dispid) {
    case DispThePort:
        return QVariant::fromValue(thePort_);
    case DispTheBaud:
        return QVariant::fromValue(theBaud_);
    case DispPassWord:
        return passWord_;
    case DispSector:
        return QVariant::fromValue(sector_);
    case DispIsConn:
        return isConn_;
    default:
        return {};
    }
}

HResult CTarnwickICRWCtrl::setProperty(int dispid, const QVariant &value)
{
    HResult hr = ctl::S_OK;
    switch (dispid) {
    case DispThePort:
        hr = toWhole(value, &thePort_);
        break;
    case DispTheBaud:
        hr = toWhole(value, &theBaud_);
        break;
    case DispPassWord:
        hr = toText(value, &passWord_);
        break;
    case DispSector:
        hr = toWhole(value, &sector_);
        break;
    case DispIsConn:
        // isConn is no bound property: the container is not told.
        hr = toBool(value, &isConn_);
        if (hr == ctl::S_OK)
            modified_ = true;
        return hr;
    default:
        return ctl::DISP_E_MEMBERNOTFOUND;
    }
    if (hr == ctl::S_OK)
        propertyChanged(dispid);
    return hr;
}

HResult CTarnwickICRWCtrl::callMethod(int dispid, const QVariantList &args, QVariant *result)
{
    QVariant value;
    HResult hr = ctl::S_OK;
    switch (dispid) {
    case DispDisconnect:
        disconnectReader();
        break;
    case DispConnectReader:
        value = connectReader();
        break;
    case DispReaderBeep: {
        qint32 duration = 0;
        hr = toWhole(args[0], &duration);
        if (hr == ctl::S_OK)
            RfBeep(handle(), duration);
        break;
    }
    case DispWriteCard: {
        QString texts[3];
        for (int i = 0; i < 3 && hr == ctl::S_OK; ++i)
            hr = toText(args[i], &texts[i]);
        if (hr == ctl::S_OK)
            value = QVariant::fromValue(writeCard(texts[0], texts[1], texts[2]));
        break;
    }
    case DispChTimer: {
        bool start = false;
        hr = toBool(args[0], &start);
        if (hr == ctl::S_OK)
            chTimer(start);
        break;
    }
    default:
        return ctl::DISP_E_MEMBERNOTFOUND;
    }
    if (result && hr == ctl::S_OK)
        *result = value;
    return hr;
}

void CTarnwickICRWCtrl::propertyChanged(int dispid)
{
    const auto sinks = notifySinks_; // the copies hold references while a sink unadvises
    for (const auto &entry : sinks)
        entry.second->changed(dispid);
    modified_ = true;
}

HResult CTarnwickICRWCtrl::advise(const ctl::Guid &iid, ctl::Unknown *sink, uint32_t *cookie)
{
    if (!sink || !cookie)
        return ctl::E_POINTER;
    if (iid == EventsIid)
        return attachSink(sink, ctl::IID_EventSink, eventSinks_, ++lastCookie_, cookie);
    if (iid == ctl::IID_PropertyNotifySink)
        return attachSink(sink, ctl::IID_PropertyNotifySink, notifySinks_, ++lastCookie_, cookie);
    return ctl::E_NOINTERFACE;
}

HResult CTarnwickICRWCtrl::unadvise(uint32_t cookie)
{
    return eventSinks_.erase(cookie) + notifySinks_.erase(cookie) ? ctl::S_OK : ctl::E_INVALIDARG;
}

QList<ctl::Guid> CTarnwickICRWCtrl::propertyPages()
{
    return {PropPageClsid};
}

HResult CTarnwickICRWCtrl::initNew()
{
    return load({});
}

HResult CTarnwickICRWCtrl::load(const QVariantMap &bag)
{
    thePort_ = bagWhole<qint16>(bag, QStringLiteral("thePort"), 0);
    theBaud_ = bagWhole<qint32>(bag, QStringLiteral("theBaud"), DefaultBaud);
    passWord_ = bag.value(QStringLiteral("PassWord"), transportKeyA()).toString();
    resize(bagWhole<int>(bag, QStringLiteral("_ExtentX"), DefaultSize.width()),
           bagWhole<int>(bag, QStringLiteral("_ExtentY"), DefaultSize.height()));
    modified_ = false;
    return ctl::S_OK;
}

HResult CTarnwickICRWCtrl::save(QVariantMap *bag, bool clearDirty)
{
    if (!bag)
        return ctl::E_POINTER;
    bag->insert(QStringLiteral("_Version"), QStringLiteral("1.0"));
    bag->insert(QStringLiteral("thePort"), thePort_);
    bag->insert(QStringLiteral("theBaud"), theBaud_);
    bag->insert(QStringLiteral("PassWord"), passWord_);
    bag->insert(QStringLiteral("_ExtentX"), width());
    bag->insert(QStringLiteral("_ExtentY"), height());
    if (clearDirty)
        modified_ = false;
    return ctl::S_OK;
}

void CTarnwickICRWCtrl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("TarnwickIC卡读写控件"));
}

void CTarnwickICRWCtrl::startTimers()
{
    watchdog_.start();
    poll_.start();
}

void CTarnwickICRWCtrl::stopTimers()
{
    watchdog_.stop();
    poll_.stop();
}

bool CTarnwickICRWCtrl::connectReader()
{
    CTarnwickICRWApp &app = CTarnwickICRWApp::instance();
    app.closeReader();
    // A key that is no key connects nothing: the poll could never read a card with it.
    if (!isHexText(passWord_, KeyHexDigits))
        return false;
    app.openReader(thePort_, theBaud_);
    unsigned char status[RF_STATUS_SIZE] = {};
    if (RfGetStatus(app.readerHandle(), status) != RF_OK) {
        app.closeReader(); // no handle stays open behind a failed connection
        return false;
    }
    isConn_ = true;
    startTimers();
    return true;
}

void CTarnwickICRWCtrl::disconnectReader()
{
    isConn_ = false;
    stopTimers();
    CTarnwickICRWApp::instance().closeReader();
}

void CTarnwickICRWCtrl::chTimer(bool start)
{
    if (!isConn_)
        return;
    if (start)
        startTimers();
    else
        stopTimers();
}

int CTarnwickICRWCtrl::selectCard(int requestMode)
{
    uint16_t cardType = 0;
    uint32_t serial = 0;
    uint8_t size = 0;
    if (RfRequest(handle(), requestMode, &cardType) != RF_OK)
        return 1;
    if (RfAnticoll(handle(), 0, &serial) != RF_OK)
        return 2;
    if (RfSelect(handle(), serial, &size) != RF_OK)
        return 3;
    return 0;
}

void CTarnwickICRWCtrl::checkReader()
{
    HandlerScope scope(*this);
    unsigned char status[RF_STATUS_SIZE] = {};
    if (RfGetStatus(handle(), status) == RF_OK)
        return;
    stopTimers();
    CTarnwickICRWApp::instance().closeReader();
    isConn_ = false;
    fireEvent(EventClose, {});
}

void CTarnwickICRWCtrl::pollCard()
{
    HandlerScope scope(*this);
    const quint8 sector = sectorNumber(sector_);
    // Only idle cards answer: a card read or refused before stays halted while it lies on the reader.
    if (selectCard(RF_REQUEST_IDLE) != 0)
        return;
    uint32_t serial = 0;
    RfDetectCard(handle(), 0, &serial);
    RfResetField(handle(), ResetFieldDuration);
    if (selectCard(RF_REQUEST_IDLE) != 0)
        return;
    const auto key = textToBytes<RF_KEY_SIZE>(passWord_);
    if (!key || RfLoadKey(handle(), RF_KEY_A, sector, key->data()) != RF_OK)
        return;
    if (RfAuthenticate(handle(), RF_KEY_A, sector) != RF_OK) {
        RfHalt(handle());
        fireEvent(EventCard, {false, QString()});
        return;
    }
    unsigned char block[RF_BLOCK_SIZE] = {};
    if (RfReadBlock(handle(), firstBlockOfSector(sector_), block) != RF_OK)
        return;
    char hex[BlockHexDigits + 1] = {};
    RfBytesToHex(block, hex, RF_BLOCK_SIZE);
    fireEvent(EventCard, {true, QString::fromLatin1(hex)});
    RfHalt(handle());
}

qint16 CTarnwickICRWCtrl::writeCard(const QString &oldPwd, const QString &newPwd, const QString &cardId)
{
    // A text that is no key or block fails its step before the card is touched, so nothing is written.
    const auto oldKeyA = textToBytes<RF_KEY_SIZE>(oldPwd);
    const auto block = textToBytes<RF_BLOCK_SIZE>(cardId);
    const auto newKeyA = textToBytes<RF_KEY_SIZE>(newPwd);
    if (!oldKeyA)
        return 4;
    if (!block)
        return 6;
    if (!newKeyA)
        return 7;
    const quint8 sector = sectorNumber(sector_);
    RfResetField(handle(), ResetFieldDuration);
    // Halted cards answer too: the card may have been read just before.
    if (const int failedStep = selectCard(RF_REQUEST_ALL))
        return qint16(failedStep);
    if (RfLoadKey(handle(), RF_KEY_A, sector, oldKeyA->data()) != RF_OK)
        return 4;
    if (RfAuthenticate(handle(), RF_KEY_A, sector) != RF_OK)
        return 5;
    if (RfWriteBlock(handle(), firstBlockOfSector(sector_), block->data()) != RF_OK)
        return 6;
    const auto keyB = trailerKeyB();
    if (RfChangeKeys(handle(), sector, newKeyA->data(), 0, 0, 0, 1, 0, keyB.data()) != RF_OK)
        return 7;
    RfHalt(handle());
    return 0;
}

void CTarnwickICRWCtrl::fireEvent(int dispid, const QVariantList &args)
{
    const auto sinks = eventSinks_; // the copies hold references while a handler unadvises
    for (const auto &entry : sinks)
        entry.second->invoke(dispid, args);
}
