#include "simdevice.h"

#include <QFile>

#include <cstring>

namespace {

constexpr quint16 M1CardType = 0x0004;
constexpr quint8 M1SelectSize = 0x08;
constexpr int KeyAOffset = 0;

bool isTrailer(int block)
{
    return block % rfsim::BlocksPerSector == rfsim::BlocksPerSector - 1;
}

} // namespace

bool SimDevice::FileStamp::operator==(const FileStamp &other) const
{
    return inode == other.inode && size == other.size && modified.tv_sec == other.modified.tv_sec
        && modified.tv_nsec == other.modified.tv_nsec;
}

SimDevice::SimDevice(const QString &statePath)
    : path_(statePath)
{
    refresh();
}

SimDevice::FileStamp SimDevice::currentStamp() const
{
    FileStamp stamp;
    struct stat info {};
    if (::stat(QFile::encodeName(path_).constData(), &info) == 0) {
        stamp.inode = info.st_ino;
        stamp.modified = info.st_mtim;
        stamp.size = info.st_size;
    }
    return stamp;
}

bool SimDevice::refresh()
{
    const FileStamp stamp = currentStamp();
    if (!(stamp == stamp_)) {
        const rfsim::State previous = state_;
        state_ = rfsim::readStateFile(path_);
        stamp_ = stamp;
        if (!state_.present)
            card_ = CardState::Absent;
        else if (!previous.present || state_.presentation != previous.presentation
                 || (state_.plugged && !previous.plugged))
            card_ = CardState::Idle;
    }
    return state_.plugged;
}

int SimDevice::status(unsigned char *status)
{
    if (!refresh())
        return RF_ERR_NO_ANSWER;
    std::memset(status, 0, RF_STATUS_SIZE);
    std::strcpy(reinterpret_cast<char *>(status), "SIMULATED M1 READER 1.0");
    return RF_OK;
}

int SimDevice::beep(int)
{
    return refresh() ? RF_OK : RF_ERR_NO_ANSWER;
}

int SimDevice::resetField()
{
    if (!refresh())
        return RF_ERR_NO_ANSWER;
    if (card_ != CardState::Absent)
        card_ = CardState::Idle;
    return RF_OK;
}

int SimDevice::request(int mode, quint16 *cardType)
{
    if (!refresh())
        return RF_ERR_NO_ANSWER;
    if (mode != RF_REQUEST_IDLE && mode != RF_REQUEST_ALL)
        return RF_ERR_ARGUMENT;
    // A halted card answers only a request for all cards.
    if (card_ == CardState::Absent || (card_ == CardState::Halted && mode == RF_REQUEST_IDLE))
        return RF_ERR_NO_CARD;
    card_ = CardState::Ready;
    authenticatedSector_ = -1;
    *cardType = M1CardType;
    return RF_OK;
}

int SimDevice::anticoll(quint32 *serial)
{
    if (!refresh())
        return RF_ERR_NO_ANSWER;
    if (card_ != CardState::Ready)
        return RF_ERR_NO_CARD;
    *serial = state_.card.serial;
    return RF_OK;
}

int SimDevice::select(quint32 serial, quint8 *size)
{
    if (!refresh())
        return RF_ERR_NO_ANSWER;
    if (card_ != CardState::Ready || serial != state_.card.serial)
        return RF_ERR_NO_CARD;
    card_ = CardState::Selected;
    *size = M1SelectSize;
    return RF_OK;
}

int SimDevice::loadKey(int keyType, int sector, const unsigned char *key)
{
    if (!refresh())
        return RF_ERR_NO_ANSWER;
    if ((keyType != RF_KEY_A && keyType != RF_KEY_B) || sector < 0 || sector >= rfsim::Sectors)
        return RF_ERR_ARGUMENT;
    keys_[keyType][sector] = QByteArray(reinterpret_cast<const char *>(key), RF_KEY_SIZE);
    return RF_OK;
}

int SimDevice::authenticate(int keyType, int sector)
{
    if (!refresh())
        return RF_ERR_NO_ANSWER;
    if ((keyType != RF_KEY_A && keyType != RF_KEY_B) || sector < 0 || sector >= rfsim::Sectors)
        return RF_ERR_ARGUMENT;
    if (card_ != CardState::Selected && card_ != CardState::Authenticated)
        return RF_ERR_NO_CARD;
    const QByteArray cardKey = keyType == RF_KEY_A ? state_.card.keyA(sector) : state_.card.keyB(sector);
    // A refused key leaves the card selected, so that it can still be halted.
    card_ = CardState::Selected;
    authenticatedSector_ = -1;
    if (keys_[keyType][sector].isEmpty() || keys_[keyType][sector] != cardKey)
        return RF_ERR_AUTH;
    card_ = CardState::Authenticated;
    authenticatedSector_ = sector;
    return RF_OK;
}

int SimDevice::blockAccess(int block)
{
    if (!refresh())
        return RF_ERR_NO_ANSWER;
    if (block < 0 || block >= rfsim::Blocks)
        return RF_ERR_ARGUMENT;
    if (card_ == CardState::Absent)
        return RF_ERR_NO_CARD;
    if (card_ != CardState::Authenticated || block / rfsim::BlocksPerSector != authenticatedSector_)
        return RF_ERR_AUTH;
    return RF_OK;
}

int SimDevice::readBlock(int block, unsigned char *data)
{
    if (const int result = blockAccess(block); result != RF_OK)
        return result;
    QByteArray bytes = state_.card.block(block);
    // Key A never leaves the card.
    if (isTrailer(block))
        bytes.replace(KeyAOffset, RF_KEY_SIZE, QByteArray(RF_KEY_SIZE, '\0'));
    std::memcpy(data, bytes.constData(), RF_BLOCK_SIZE);
    return RF_OK;
}

int SimDevice::writeBlock(int block, const unsigned char *data)
{
    if (const int result = blockAccess(block); result != RF_OK)
        return result;
    if (block == 0)
        return RF_ERR_ACCESS; // the manufacturer block is read-only
    state_.card.setBlock(block, QByteArray(reinterpret_cast<const char *>(data), RF_BLOCK_SIZE));
    if (!rfsim::writeStateFile(path_, state_))
        return RF_ERR_NO_ANSWER;
    stamp_ = currentStamp();
    return RF_OK;
}

int SimDevice::halt()
{
    if (!refresh())
        return RF_ERR_NO_ANSWER;
    if (card_ != CardState::Selected && card_ != CardState::Authenticated)
        return RF_ERR_NO_CARD;
    card_ = CardState::Halted;
    authenticatedSector_ = -1;
    return RF_OK;
}
