#pragma once

#include "readerdevice.h"
#include "simstatefile.h"

#include <QString>

#include <array>
#include <sys/stat.h>

// A reader with at most one M1 card in its field, both described by the state
// file. The card's protocol state lives here: idle, ready, selected,
// authenticated on one sector, or halted.
class SimDevice : public ReaderDevice
{
public:
    explicit SimDevice(const QString &statePath);

    int status(unsigned char *status) override;
    int beep(int duration) override;
    int resetField() override;
    int request(int mode, quint16 *cardType) override;
    int anticoll(quint32 *serial) override;
    int select(quint32 serial, quint8 *size) override;
    int loadKey(int keyType, int sector, const unsigned char *key) override;
    int authenticate(int keyType, int sector) override;
    int readBlock(int block, unsigned char *data) override;
    int writeBlock(int block, const unsigned char *data) override;
    int halt() override;

private:
    enum class CardState { Absent, Idle, Ready, Selected, Authenticated, Halted };

    struct FileStamp {
        ino_t inode = 0;
        timespec modified{};
        off_t size = -1;
        bool operator==(const FileStamp &other) const;
    };

    // Re-reads the state file when it changed; false when the reader does not answer.
    bool refresh();
    FileStamp currentStamp() const;
    // RF_OK when block may be read or written: it lies in the authenticated sector.
    int blockAccess(int block);

    QString path_;
    FileStamp stamp_;
    rfsim::State state_;
    CardState card_ = CardState::Absent;
    int authenticatedSector_ = -1;
    // Keys loaded into the reader, by key type and sector.
    std::array<std::array<QByteArray, rfsim::Sectors>, 2> keys_;
};
