// Registers a self-registering component library in the registry file, or
// removes it:  regctl LIBRARY  |  regctl -u LIBRARY

#include "ctlabi.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <dlfcn.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    const bool unregister = !args.isEmpty() && args.first() == QLatin1String("-u");
    if (unregister)
        args.removeFirst();
    if (args.size() != 1) {
        err << "usage: regctl [-u] LIBRARY\n";
        return 2;
    }
    const QString path = args.first();
    void *library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW);
    if (!library) {
        err << "regctl: " << dlerror() << '\n';
        return 1;
    }
    if (!dlsym(library, "OLESelfRegister")) {
        err << "regctl: " << path << " does not register itself\n";
        return 1;
    }
    const char *entry = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    auto server = reinterpret_cast<ctl::DllRegisterServerFn>(dlsym(library, entry));
    if (!server) {
        err << "regctl: " << path << " has no " << entry << '\n';
        return 1;
    }
    const ctl::HResult hr = server();
    if (!ctl::succeeded(hr)) {
        err << "regctl: " << entry << " failed: 0x" << QString::number(uint32_t(hr), 16).toUpper() << '\n';
        return 1;
    }
    return 0;
}
