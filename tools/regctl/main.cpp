// Registers a self-registering component library in the registry file, or
// removes it:  regctl LIBRARY  |  regctl -u LIBRARY

#include "SelfRegister.h"

#include <QCoreApplication>
#include <QTextStream>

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
    QString error;
    if (!RunSelfRegistration(args.first(), unregister, &error)) {
        err << "regctl: " << error << '\n';
        return 1;
    }
    return 0;
}
