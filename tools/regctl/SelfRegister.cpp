#include "SelfRegister.h"

#include "ctlabi.h"

#include <QFile>

#include <dlfcn.h>

bool RunSelfRegistration(const QString &library, bool unregister, QString *error)
{
    void *handle = dlopen(QFile::encodeName(library).constData(), RTLD_NOW);
    if (!handle) {
        *error = QString::fromLocal8Bit(dlerror());
        return false;
    }
    if (!dlsym(handle, "OLESelfRegister")) {
        *error = library + " does not register itself";
        return false;
    }
    const char *entry = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    auto server = reinterpret_cast<ctl::DllRegisterServerFn>(dlsym(handle, entry));
    if (!server) {
        *error = library + " has no " + entry;
        return false;
    }
    const ctl::HResult hr = server();
    if (!ctl::succeeded(hr)) {
        *error = QStringLiteral("%1 failed: 0x%2").arg(entry, QString::number(uint32_t(hr), 16).toUpper());
        return false;
    }
    return true;
}
