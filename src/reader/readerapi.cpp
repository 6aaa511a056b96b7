#include "rfreader.h"
#include "rfsim.h"

#include "readerdevice.h"

#include <QSet>

#include <cstring>
#include <map>
#include <utility>

namespace {

struct Library {
    std::map<int, std::shared_ptr<ReaderDevice>> readers;
    int lastHandle = 0;
    bool recording = false;
    QStringList calls;
    QSet<QString> failing;
};

Library &library()
{
    static Library instance;
    return instance;
}

int finish(const char *operation, const QString &arguments, int result)
{
    Library &lib = library();
    if (lib.recording)
        lib.calls.append(QStringLiteral("%1(%2) %3")
                             .arg(QLatin1String(operation), arguments,
                                  result >= 0 ? QLatin1String("ok") : QLatin1String("failed")));
    return result;
}

// Runs op on the reader behind handle, unless a test made the operation fail.
template <class Op>
int onReader(const char *operation, int handle, const QString &arguments, Op op)
{
    Library &lib = library();
    int result;
    if (lib.failing.contains(QLatin1String(operation)))
        result = RF_ERR_NO_ANSWER;
    else if (auto it = lib.readers.find(handle); it == lib.readers.end())
        result = RF_ERR_HANDLE;
    else
        result = op(*it->second);
    return finish(operation, arguments, result);
}

QString number(int value)
{
    return QString::number(value);
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The three access bytes of a sector trailer for the conditions of its four blocks.
void encodeAccess(const uint8_t (&conditions)[4], unsigned char *access)
{
    int c1 = 0, c2 = 0, c3 = 0;
    for (int block = 0; block < 4; ++block) {
        c1 |= ((conditions[block] >> 2) & 1) << block;
        c2 |= ((conditions[block] >> 1) & 1) << block;
        c3 |= (conditions[block] & 1) << block;
    }
    access[0] = static_cast<unsigned char>((~c2 & 0xF) << 4 | (~c1 & 0xF));
    access[1] = static_cast<unsigned char>(c1 << 4 | (~c3 & 0xF));
    access[2] = static_cast<unsigned char>(c3 << 4 | c2);
}

} // namespace

extern "C" {

int RfOpenReader(int16_t port, int32_t baud)
{
    Library &lib = library();
    const QString arguments = number(port) + u',' + number(baud);
    if (lib.failing.contains(QLatin1String("RfOpenReader")))
        return finish("RfOpenReader", arguments, RF_ERR_NO_ANSWER);
    auto device = openConfiguredDevice(port, baud);
    if (!device)
        return finish("RfOpenReader", arguments, RF_ERR_BACKEND);
    lib.readers[++lib.lastHandle] = device;
    return finish("RfOpenReader", arguments, lib.lastHandle);
}

int RfCloseReader(int handle)
{
    Library &lib = library();
    const int result = lib.readers.erase(handle) ? RF_OK : RF_ERR_HANDLE;
    return finish("RfCloseReader", QString(), result);
}

int RfGetStatus(int handle, unsigned char *status)
{
    return onReader("RfGetStatus", handle, QString(), [&](ReaderDevice &r) { return r.status(status); });
}

int RfBeep(int handle, int duration)
{
    return onReader("RfBeep", handle, number(duration), [&](ReaderDevice &r) { return r.beep(duration); });
}

int RfResetField(int handle, int duration)
{
    return onReader("RfResetField", handle, number(duration), [&](ReaderDevice &r) { return r.resetField(); });
}

int RfRequest(int handle, int mode, uint16_t *cardType)
{
    return onReader("RfRequest", handle, number(mode), [&](ReaderDevice &r) { return r.request(mode, cardType); });
}

int RfAnticoll(int handle, int bitCount, uint32_t *serial)
{
    return onReader("RfAnticoll", handle, number(bitCount), [&](ReaderDevice &r) { return r.anticoll(serial); });
}

int RfSelect(int handle, uint32_t serial, uint8_t *size)
{
    const QString arguments = QString::number(serial, 16).toUpper();
    return onReader("RfSelect", handle, arguments, [&](ReaderDevice &r) { return r.select(serial, size); });
}

int RfDetectCard(int handle, int mode, uint32_t *serial)
{
    return onReader("RfDetectCard", handle, number(mode), [&](ReaderDevice &r) {
        quint16 cardType = 0;
        quint8 size = 0;
        int result = r.request(mode, &cardType);
        if (result == RF_OK)
            result = r.anticoll(serial);
        if (result == RF_OK)
            result = r.select(*serial, &size);
        return result;
    });
}

int RfHexToBytes(const char *hex, unsigned char *bytes, int hexCount)
{
    int result = hexCount >= 0 && hexCount % 2 == 0 ? RF_OK : RF_ERR_ARGUMENT;
    for (int i = 0; result == RF_OK && i < hexCount; i += 2) {
        const int high = hexValue(hex[i]);
        const int low = hexValue(hex[i + 1]);
        if (high < 0 || low < 0)
            result = RF_ERR_ARGUMENT;
        else
            bytes[i / 2] = static_cast<unsigned char>(high << 4 | low);
    }
    return finish("RfHexToBytes", number(hexCount), result);
}

int RfBytesToHex(const unsigned char *bytes, char *hex, int byteCount)
{
    static const char digits[] = "0123456789ABCDEF";
    const int result = byteCount >= 0 ? RF_OK : RF_ERR_ARGUMENT;
    for (int i = 0; i < byteCount; ++i) {
        hex[2 * i] = digits[bytes[i] >> 4];
        hex[2 * i + 1] = digits[bytes[i] & 0xF];
    }
    if (result == RF_OK)
        hex[2 * byteCount] = '\0';
    return finish("RfBytesToHex", number(byteCount), result);
}

int RfLoadKey(int handle, int keyType, int sector, const unsigned char *key)
{
    return onReader("RfLoadKey", handle, number(keyType) + u',' + number(sector),
                    [&](ReaderDevice &r) { return r.loadKey(keyType, sector, key); });
}

int RfAuthenticate(int handle, int keyType, int sector)
{
    return onReader("RfAuthenticate", handle, number(keyType) + u',' + number(sector),
                    [&](ReaderDevice &r) { return r.authenticate(keyType, sector); });
}

int RfReadBlock(int handle, int block, unsigned char *data)
{
    return onReader("RfReadBlock", handle, number(block), [&](ReaderDevice &r) { return r.readBlock(block, data); });
}

int RfWriteBlock(int handle, int block, const unsigned char *data)
{
    return onReader("RfWriteBlock", handle, number(block),
                    [&](ReaderDevice &r) { return r.writeBlock(block, data); });
}

int RfChangeKeys(int handle, int sector, const unsigned char *keyA, uint8_t b0, uint8_t b1, uint8_t b2,
                 uint8_t b3, uint8_t bk, const unsigned char *keyB)
{
    const QString arguments = QStringLiteral("%1,%2,%3,%4,%5,%6").arg(sector).arg(b0).arg(b1).arg(b2).arg(b3).arg(bk);
    return onReader("RfChangeKeys", handle, arguments, [&](ReaderDevice &r) {
        if (sector < 0 || sector >= rfsim::Sectors)
            return int(RF_ERR_ARGUMENT);
        unsigned char trailer[RF_BLOCK_SIZE];
        std::memcpy(trailer, keyA, RF_KEY_SIZE);
        encodeAccess({b0, b1, b2, b3}, trailer + RF_KEY_SIZE);
        trailer[RF_KEY_SIZE + 3] = bk;
        std::memcpy(trailer + RF_KEY_SIZE + 4, keyB, RF_KEY_SIZE);
        return r.writeBlock(sector * rfsim::BlocksPerSector + rfsim::BlocksPerSector - 1, trailer);
    });
}

int RfHalt(int handle)
{
    return onReader("RfHalt", handle, QString(), [&](ReaderDevice &r) { return r.halt(); });
}

} // extern "C"

namespace rfsim {

void startRecording()
{
    library().calls.clear();
    library().recording = true;
}

QStringList takeCalls()
{
    return std::exchange(library().calls, {});
}

void failCalls(const QString &operation)
{
    library().failing.insert(operation);
}

void clearFailures()
{
    library().failing.clear();
}

int openHandleCount()
{
    return int(library().readers.size());
}

} // namespace rfsim
