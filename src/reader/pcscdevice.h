#pragma once

#include "readerdevice.h"
#include "rfreader.h"

#include <QByteArray>

#include <winscard.h>
#include <memory>
#include <optional>

// A contactless reader behind pcscd, driven with the storage-card commands of
// PC/SC: Get Data for the serial, Load Keys, General Authenticate, Read Binary
// and Update Binary. pcscd selects the card itself; a request connects to it.
// Every call returns at once: reader and card states are looked up with a zero
// timeout, and the commands are short exchanges with the card.
class PcscDevice : public ReaderDevice
{
public:
    // Establishes a context and picks the reader whose name is readerName or
    // begins with it; without a name, the port-th reader of the list (1 the
    // first; 0 counts as 1). Null when pcscd does not answer or no reader fits.
    static std::shared_ptr<PcscDevice> open(const QString &readerName, int port);
    ~PcscDevice() override;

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
    enum class CardState { Absent, Idle, Ready, Selected, Authenticated };

    // The reader as pcscd sees it now; events counts the cards laid and taken away.
    struct Presence {
        int result = RF_OK;
        bool present = false;
        DWORD events = 0;
    };

    PcscDevice(SCARDCONTEXT context, const QByteArray &reader);
    Presence look() const;
    // Sends one command to the connected card; refused is the result for a
    // status word of failure. data receives the answer without its status word.
    int transmit(const QByteArray &command, int refused, QByteArray *data = nullptr);
    int checkBlock(int block) const;
    // Lets go of the card, which stays powered in the field.
    void release();

    SCARDCONTEXT context_;
    QByteArray reader_;
    SCARDHANDLE card_ = 0;
    DWORD protocol_ = 0;
    DWORD connectedAt_ = 0;
    CardState state_ = CardState::Absent;
    quint32 serial_ = 0;
    // The presentation (event count) of a halted card that still lies on the reader.
    std::optional<DWORD> haltedAt_;
    int loadedKeyType_ = -1;
    int loadedSector_ = -1;
    int authenticatedSector_ = -1;
};
