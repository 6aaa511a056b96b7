/*
 * Wraps database work so that a DbError becomes a message and a false result, with the shared
 * connection closed before the message appears.
 */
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

void RunAfterPosting(const QString &done, const QString &step, const std::function<void()> &work)
{
    // Must stay in scope until RunDbWork returns, since the error is shown inside that call.
    const ErrorLead lead(done + QStringLiteral("，请勿重复操作！\n随后") + step + QStringLiteral("时出错："));
    RunDbWork(work);
}
