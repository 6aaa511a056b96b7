#include "WindowRegistry.h"

#include <QHash>

namespace {

QHash<QString, WindowFactory> &factories()
{
    static QHash<QString, WindowFactory> f;
    return f;
}

} // namespace

void RegisterWindow(const QString &name, WindowFactory factory)
{
    if (factory)
        factories().insert(name, std::move(factory));
    else
        factories().remove(name);
}

bool OpenRegisteredWindow(const QString &name, QWidget *parent, const QVariantMap &args, QVariant *result)
{
    const auto it = factories().constFind(name);
    if (it == factories().cend()) return false;
    // A copy: the window may register or remove factories while it is open.
    const WindowFactory factory = *it;
    const QVariant value = factory(parent, args);
    if (result) *result = value;
    return true;
}
