#pragma once

#include <QtGlobal>

#include <memory>

class QString;

// One reader behind an open handle. Each operation returns RF_OK or an RF_ERR_* code.
class ReaderDevice
{
public:
    virtual ~ReaderDevice() = default;

    virtual int status(unsigned char *status) = 0;
    virtual int beep(int duration) = 0;
    virtual int resetField() = 0;
    virtual int request(int mode, quint16 *cardType) = 0;
    virtual int anticoll(quint32 *serial) = 0;
    virtual int select(quint32 serial, quint8 *size) = 0;
    virtual int loadKey(int keyType, int sector, const unsigned char *key) = 0;
    virtual int authenticate(int keyType, int sector) = 0;
    virtual int readBlock(int block, unsigned char *data) = 0;
    virtual int writeBlock(int block, const unsigned char *data) = 0;
    virtual int halt() = 0;
};

// The device of the backend named in mbrdesk.ini; null when the backend is unknown
// or its reader cannot be opened.
std::shared_ptr<ReaderDevice> openConfiguredDevice(qint16 port, qint32 baud);
