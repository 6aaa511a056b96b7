// Registers a self-registering component library in the registry file, or
// removes it:  regctl LIBRARY  |  regctl -u LIBRARY

#include "SelfRegister.h"
#include "ToolHelp.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {
const char Usage[] = "usage: regctl [-u] LIBRARY\n"
                     "Registers LIBRARY in the registry file, or removes it with -u.\n";
}

int main(int argc, char **argv)
{
    if (ToolHelp::printedOnRequest(argc, argv, Usage))
        return 0;
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    const bool unregister = !args.isEmpty() && args.first() == QLatin1String("-u");
    if (unregister)
        args.removeFirst();
    if (args.size() != 1) {
        err << Usage;
        return 2;
    }
    QString error;
    if (!RunSelfRegistration(args.first(), unregister, &error)) {
        err << "regctl: " << error << '\n';
        return 1;
    }
    return 0;
}
