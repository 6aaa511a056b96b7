#pragma once

// A private pcscd with a virtual contactless reader, and the card emulator
// vcard.py that lays M1 cards on it. One per test process: the PC/SC client
// library takes the daemon's socket from the environment once.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <optional>

class VirtualReader
{
public:
    VirtualReader();
    ~VirtualReader();

    // Empty when pcscd and the emulator run; otherwise why not.
    QString whyNot() const { return whyNot_; }
    QString readerName() const { return readerName_; }

    // A blank card with serial uid, keyA on sector and block in the sector's first block.
    bool insert(quint32 uid, const QByteArray &keyA, int sector, const QByteArray &block);
    // The last card, as it was taken away.
    bool insertAgain();
    bool remove();
    // Block n of the card as it is stored, keys included.
    QByteArray block(int n);
    bool stopDaemon();
    bool startDaemon();

private:
    // Sends one command line; the answer after "ok", or nothing on "error".
    std::optional<QString> command(const QString &line);
    std::optional<QString> readLine(int timeoutMs);

    QTemporaryDir dir_;
    QProcess emulator_;
    QString readerName_;
    QString whyNot_;
};
