/*
 * Checks numbered operator rights against the OperatorRights string and words the refusal.
 */
#include "Rights.h"

#include "Globals.h"
#include "MsgBox.h"

bool HasRight(int n)
{
    if (n < 1) return true;
    return n > OperatorRights.size() || OperatorRights.at(n - 1) != QChar('0');
}

void ShowNoRight()
{
    ShowWarning(QStringLiteral("您没有权限执行此操作！"));
}
