#include "pcscdevice.h"


#include <QList>
#include <QString>

#include <algorithm>
#include <cstring>

namespace {

constexpr quint16 M1CardType = 0x0004;
constexpr quint8 M1SelectSize = 0x08;
constexpr int Sectors = 16;
constexpr int Blocks = Sectors * 4;
constexpr DWORD Protocols = SCARD_PROTOCOL_T0 | SCARD_PROTOCOL_T1;
constexpr unsigned char ReaderKeySlot = 0x00;
constexpr unsigned char KeyAType = 0x60;
constexpr unsigned char KeyBType = 0x61;

// What the reader library reports for a failed PC/SC call. Anything not listed
// means the reader or pcscd no longer answers.
struct PcscResult {
    LONG error;
    int result;
};
constexpr PcscResult PcscResults[] = {
    {SCARD_S_SUCCESS, RF_OK},
    {SCARD_E_NO_SMARTCARD, RF_ERR_NO_CARD},
    {SCARD_W_REMOVED_CARD, RF_ERR_NO_CARD},
    {SCARD_W_RESET_CARD, RF_ERR_NO_CARD},
    {SCARD_W_UNPOWERED_CARD, RF_ERR_NO_CARD},
    {SCARD_W_UNRESPONSIVE_CARD, RF_ERR_NO_CARD},
    {SCARD_W_UNSUPPORTED_CARD, RF_ERR_NO_CARD},
    {SCARD_E_PROTO_MISMATCH, RF_ERR_NO_CARD},
    {SCARD_E_SHARING_VIOLATION, RF_ERR_NO_CARD},
};

int resultOf(LONG error)
{
    const auto it = std::find_if(std::begin(PcscResults), std::end(PcscResults),
                                 [&](const PcscResult &r) { return r.error == error; });
    return it == std::end(PcscResults) ? RF_ERR_NO_ANSWER : it->result;
}

// The status words of the storage-card commands: success, the command's own
// failure (a refused key, a block that cannot be read or written), or a
// command the card does not take.
int resultOfStatusWord(quint16 sw, int refused)
{
    switch (sw) {
    case 0x9000:
        return RF_OK;
    case 0x6300:
        return refused;
    case 0x6982:
        return RF_ERR_AUTH;
    case 0x6986:
        return RF_ERR_ACCESS;
    default:
        return RF_ERR_ARGUMENT;
    }
}

QList<QByteArray> readerNames(SCARDCONTEXT context)
{
    DWORD size = 0;
    if (SCardListReaders(context, nullptr, nullptr, &size) != SCARD_S_SUCCESS)
        return {};
    QByteArray names(int(size), '\0');
    if (SCardListReaders(context, nullptr, names.data(), &size) != SCARD_S_SUCCESS)
        return {};
    QList<QByteArray> list;
    for (const QByteArray &name : names.split('\0'))
        if (!name.isEmpty())
            list.append(name);
    return list;
}

QByteArray pickReader(const QList<QByteArray> &names, const QString &readerName, int port)
{
    if (!readerName.isEmpty()) {
        const QByteArray wanted = readerName.toUtf8();
        if (names.contains(wanted))
            return wanted;
        const auto it = std::find_if(names.begin(), names.end(),
                                     [&](const QByteArray &name) { return name.startsWith(wanted); });
        return it == names.end() ? QByteArray() : *it;
    }
    const int index = std::max(port, 1) - 1;
    return index < names.size() ? names.at(index) : QByteArray();
}

bool validKey(int keyType, int sector)
{
    return (keyType == RF_KEY_A || keyType == RF_KEY_B) && sector >= 0 && sector < Sectors;
}

QByteArray bytesOf(const unsigned char *data, int size)
{
    return QByteArray(reinterpret_cast<const char *>(data), size);
}

} // namespace

std::shared_ptr<PcscDevice> PcscDevice::open(const QString &readerName, int port)
{
    SCARDCONTEXT context = 0;
    if (SCardEstablishContext(SCARD_SCOPE_SYSTEM, nullptr, nullptr, &context) != SCARD_S_SUCCESS)
        return nullptr;
    const QByteArray reader = pickReader(readerNames(context), readerName, port);
    if (reader.isEmpty()) {
        SCardReleaseContext(context);
        return nullptr;
    }
    return std::shared_ptr<PcscDevice>(new PcscDevice(context, reader));
}

PcscDevice::PcscDevice(SCARDCONTEXT context, const QByteArray &reader)
    : context_(context)
    , reader_(reader)
{
}

PcscDevice::~PcscDevice()
{
    release();
    SCardReleaseContext(context_);
}

PcscDevice::Presence PcscDevice::look() const
{
    SCARD_READERSTATE state{};
    state.szReader = reader_.constData();
    state.dwCurrentState = SCARD_STATE_UNAWARE;
    Presence presence;
    const LONG error = SCardGetStatusChange(context_, 0, &state, 1);
    if (error != SCARD_S_SUCCESS || (state.dwEventState & (SCARD_STATE_UNKNOWN | SCARD_STATE_UNAVAILABLE))) {
        presence.result = RF_ERR_NO_ANSWER;
        return presence;
    }
    presence.present = (state.dwEventState & SCARD_STATE_PRESENT) && !(state.dwEventState & SCARD_STATE_MUTE);
    presence.events = state.dwEventState >> 16;
    return presence;
}

void PcscDevice::release()
{
    if (card_)
        SCardDisconnect(card_, SCARD_LEAVE_CARD);
    card_ = 0;
    state_ = CardState::Absent;
    authenticatedSector_ = -1;
}

int PcscDevice::transmit(const QByteArray &command, int refused, QByteArray *data)
{
    if (!card_)
        return RF_ERR_NO_CARD;
    unsigned char answer[258];
    DWORD size = sizeof answer;
    const SCARD_IO_REQUEST *pci = protocol_ == SCARD_PROTOCOL_T0 ? SCARD_PCI_T0 : SCARD_PCI_T1;
    const LONG error = SCardTransmit(card_, pci, reinterpret_cast<const unsigned char *>(command.constData()),
                                     DWORD(command.size()), nullptr, answer, &size);
    if (error != SCARD_S_SUCCESS) {
        release();
        // An exchange broken off while the reader still answers: the card left the field.
        const int result = resultOf(error);
        return result == RF_ERR_NO_ANSWER && look().result == RF_OK ? RF_ERR_NO_CARD : result;
    }
    if (size < 2)
        return RF_ERR_NO_CARD;
    const int result = resultOfStatusWord(quint16(answer[size - 2] << 8 | answer[size - 1]), refused);
    if (result == RF_OK && data)
        *data = bytesOf(answer, int(size - 2));
    return result;
}

int PcscDevice::status(unsigned char *status)
{
    if (const int result = look().result; result != RF_OK)
        return result;
    std::memset(status, 0, RF_STATUS_SIZE);
    std::memcpy(status, reader_.constData(), std::min<std::size_t>(reader_.size(), RF_STATUS_SIZE - 1));
    return RF_OK;
}

int PcscDevice::beep(int)
{
    // PC/SC has no buzzer command; readers that have one sound it when a card comes.
    return look().result;
}

int PcscDevice::resetField()
{
    if (const int result = look().result; result != RF_OK)
        return result;
    haltedAt_.reset();
    if (!card_)
        return RF_OK;
    const LONG error = SCardReconnect(card_, SCARD_SHARE_SHARED, Protocols, SCARD_RESET_CARD, &protocol_);
    if (error != SCARD_S_SUCCESS) {
        release();
        return resultOf(error);
    }
    state_ = CardState::Idle;
    authenticatedSector_ = -1;
    return RF_OK;
}

int PcscDevice::request(int mode, quint16 *cardType)
{
    const Presence presence = look();
    if (presence.result != RF_OK)
        return presence.result;
    if (mode != RF_REQUEST_IDLE && mode != RF_REQUEST_ALL)
        return RF_ERR_ARGUMENT;
    if (!presence.present) {
        release();
        haltedAt_.reset();
        return RF_ERR_NO_CARD;
    }
    // A halted card sleeps until it leaves the field; another presentation is awake.
    if (haltedAt_ && *haltedAt_ != presence.events)
        haltedAt_.reset();
    if (haltedAt_ && mode == RF_REQUEST_IDLE)
        return RF_ERR_NO_CARD;
    if (card_ && connectedAt_ != presence.events)
        release();
    if (!card_) {
        const LONG error =
            SCardConnect(context_, reader_.constData(), SCARD_SHARE_SHARED, Protocols, &card_, &protocol_);
        if (error != SCARD_S_SUCCESS) {
            card_ = 0;
            return resultOf(error);
        }
        connectedAt_ = presence.events;
    }
    haltedAt_.reset();
    state_ = CardState::Ready;
    authenticatedSector_ = -1;
    *cardType = M1CardType;
    return RF_OK;
}

int PcscDevice::anticoll(quint32 *serial)
{
    if (state_ != CardState::Ready)
        return RF_ERR_NO_CARD;
    QByteArray uid;
    if (const int result = transmit(QByteArray::fromHex("FFCA000000"), RF_ERR_NO_CARD, &uid); result != RF_OK)
        return result;
    if (uid.size() < 4)
        return RF_ERR_NO_CARD;
    serial_ = quint32(quint8(uid[0])) << 24 | quint32(quint8(uid[1])) << 16 | quint32(quint8(uid[2])) << 8
        | quint8(uid[3]);
    *serial = serial_;
    return RF_OK;
}

int PcscDevice::select(quint32 serial, quint8 *size)
{
    if (state_ != CardState::Ready || serial != serial_)
        return RF_ERR_NO_CARD;
    state_ = CardState::Selected;
    *size = M1SelectSize;
    return RF_OK;
}

int PcscDevice::loadKey(int keyType, int sector, const unsigned char *key)
{
    if (!validKey(keyType, sector))
        return RF_ERR_ARGUMENT;
    const QByteArray command = QByteArray::fromHex("FF8200") + char(ReaderKeySlot) + char(RF_KEY_SIZE)
        + bytesOf(key, RF_KEY_SIZE);
    loadedKeyType_ = loadedSector_ = -1;
    if (const int result = transmit(command, RF_ERR_ARGUMENT); result != RF_OK)
        return result;
    loadedKeyType_ = keyType;
    loadedSector_ = sector;
    return RF_OK;
}

int PcscDevice::authenticate(int keyType, int sector)
{
    if (!validKey(keyType, sector))
        return RF_ERR_ARGUMENT;
    if (state_ != CardState::Selected && state_ != CardState::Authenticated)
        return RF_ERR_NO_CARD;
    // A refused key leaves the card selected, so that it can still be halted.
    state_ = CardState::Selected;
    authenticatedSector_ = -1;
    if (loadedKeyType_ != keyType || loadedSector_ != sector)
        return RF_ERR_AUTH; // the reader holds no key for this sector
    const QByteArray command = QByteArray::fromHex("FF860000050100") + char(sector * 4)
        + char(keyType == RF_KEY_A ? KeyAType : KeyBType) + char(ReaderKeySlot);
    if (const int result = transmit(command, RF_ERR_AUTH); result != RF_OK)
        return result;
    state_ = CardState::Authenticated;
    authenticatedSector_ = sector;
    return RF_OK;
}

int PcscDevice::checkBlock(int block) const
{
    if (block < 0 || block >= Blocks)
        return RF_ERR_ARGUMENT;
    if (!card_)
        return RF_ERR_NO_CARD;
    if (state_ != CardState::Authenticated || block / 4 != authenticatedSector_)
        return RF_ERR_AUTH;
    return RF_OK;
}

int PcscDevice::readBlock(int block, unsigned char *data)
{
    if (const int result = checkBlock(block); result != RF_OK)
        return result;
    QByteArray bytes;
    const QByteArray command = QByteArray::fromHex("FFB000") + char(block) + char(RF_BLOCK_SIZE);
    if (const int result = transmit(command, RF_ERR_AUTH, &bytes); result != RF_OK)
        return result;
    if (bytes.size() != RF_BLOCK_SIZE)
        return RF_ERR_NO_CARD;
    std::memcpy(data, bytes.constData(), RF_BLOCK_SIZE);
    return RF_OK;
}

int PcscDevice::writeBlock(int block, const unsigned char *data)
{
    if (const int result = checkBlock(block); result != RF_OK)
        return result;
    const QByteArray command =
        QByteArray::fromHex("FFD600") + char(block) + char(RF_BLOCK_SIZE) + bytesOf(data, RF_BLOCK_SIZE);
    return transmit(command, RF_ERR_ACCESS);
}

int PcscDevice::halt()
{
    if (state_ != CardState::Selected && state_ != CardState::Authenticated)
        return RF_ERR_NO_CARD;
    const Presence presence = look();
    if (presence.result != RF_OK)
        return presence.result;
    release();
    haltedAt_ = presence.events;
    return RF_OK;
}
