#pragma once

// The simulated reader, driven by tests in-process and by rdsim from outside.
// Its state (plugged in, the card in the field) lives in a state file that the
// library re-reads whenever it changes, so another process can place and
// remove cards while the program runs.

#include "rfreader.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace rfsim {

constexpr int Sectors = 16;
constexpr int BlocksPerSector = 4;
constexpr int Blocks = Sectors * BlocksPerSector;

// A contactless M1 card: 16 sectors of 4 blocks of 16 bytes; the last block of
// each sector is its trailer (key A, access bytes, key B).
struct RF_EXPORT Card {
    quint32 serial = 0;
    QByteArray data = QByteArray(Blocks * RF_BLOCK_SIZE, '\0');

    // A card as it leaves the factory: empty blocks, the transport keys and access bytes.
    static Card blank(quint32 serial);

    QByteArray block(int block) const;
    void setBlock(int block, const QByteArray &bytes);
    QByteArray keyA(int sector) const;
    void setKeyA(int sector, const QByteArray &key);
    QByteArray keyB(int sector) const;
};

struct RF_EXPORT State {
    bool plugged = true;
    bool present = false;
    // Grows with every placement, so a card taken away and laid down again is a new presentation.
    quint64 presentation = 0;
    Card card;
};

// The state file named by ReaderSimState in mbrdesk.ini.
RF_EXPORT QString statePath();
RF_EXPORT State readState();
RF_EXPORT bool writeState(const State &state);

RF_EXPORT bool placeCard(const Card &card);
RF_EXPORT bool removeCard();
RF_EXPORT bool setPlugged(bool plugged);

// Records every library call as "Name(arguments) ok" or "Name(arguments) failed"
// (keys are never recorded) until takeCalls() hands the record over.
RF_EXPORT void startRecording();
RF_EXPORT QStringList takeCalls();
// Makes every call of the named operation fail as if the reader's answer were lost.
RF_EXPORT void failCalls(const QString &operation);
RF_EXPORT void clearFailures();
RF_EXPORT int openHandleCount();

} // namespace rfsim
