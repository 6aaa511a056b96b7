/*
 * Wraps database work so that the shared objects are closed before the error box waits for the
 * operator.
 */
#include "DbWork.h"

#include "Globals.h"
#include "MsgBox.h"

bool RunDbWork(const std::function<void()> &work)
{
    QString failure;
    try {
        work();
    } catch (const DbError &e) {
        failure = e.description();
    }
    CloseDb();
    if (!failure.isEmpty()) ShowError(failure);
    return failure.isEmpty();
}
