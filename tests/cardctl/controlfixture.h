#pragma once

// A program folder of its own with the control registered in it.

#include "ctlabi.h"
#include "rfsim.h"

#include <QTemporaryDir>
#include <QTest>

extern "C" ctl::HResult DllRegisterServer();

class RegisteredControlHome
{
public:
    RegisteredControlHome()
    {
        qputenv("MBRDESK_HOME", dir_.path().toUtf8());
        qunsetenv("MBRDESK_REGISTRY");
    }
    ~RegisteredControlHome() { rfsim::clearFailures(); }

    bool registerControl() const { return DllRegisterServer() == ctl::S_OK; }
    QString filePath(const QString &name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

// A member card with its number in block 8 and key A of sector 2.
inline rfsim::Card memberCard(quint32 serial, const QByteArray &keyA)
{
    rfsim::Card card = rfsim::Card::blank(serial);
    card.setBlock(8, QByteArray::fromHex(QByteArray::number(serial, 16).rightJustified(32, '0')));
    card.setKeyA(2, keyA);
    return card;
}
