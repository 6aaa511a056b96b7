#include "DbWork.h"

#include "Globals.h"
#include "MsgBox.h"

#include <optional>

bool RunDbWork(const std::function<void()> &work)
{
    std::optional<QString> failure;
    try {
        work();
    } catch (const DbError &e) {
        failure = e.description();
    }
    CloseDb();
    if (failure) ShowError(*failure);
    return !failure;
}
