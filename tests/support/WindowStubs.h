#pragma once

#include "WindowRegistry.h"

#include <QStringList>

// Stands in for a window: adds name to opened and returns Result() (nothing
// posted) instead of opening anything.
template <typename Result, typename... Args>
void StubWindow(WindowOpener<Result, Args...> &opener, QStringList &opened, const char *name)
{
    opener = [&opened, name](QWidget *, Args...) -> Result {
        opened << name;
        return Result();
    };
}
