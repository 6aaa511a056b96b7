/*
 * Supplies the openers for the recharge, recharge rules and direct consumption windows and assigns
 * them to the Open entries. The first and last build their dialog on the stack and run it modally,
 * so it is gone when the opener returns.
 */
#include "RechargeWindows.h"

#include "DbWork.h"
#include "FrmChongzhi.h"
#include "FrmCzgz.h"
#include "FrmZhijieXf.h"
#include "MsgBox.h"
#include "WindowRegistry.h"
#include "db/DbError.h"

namespace {

// Returns IsOK: the desk refreshes its member when a recharge was posted.
bool openRecharge(QWidget *parent, const QString &memberId)
{
    FrmChongzhi window(parent);
    // If loading the member fails, the window is not shown and the desk is told that nothing was
    // posted.
    if (!RunDbWork([&] { window.SetID(memberId); })) return false;
    window.exec();
    return window.IsOK;
}

void openDirectConsumption(QWidget *parent)
{
    FrmZhijieXf window(parent);
    window.exec();
}

} // namespace

void RegisterRechargeWindows()
{
    Open::FrmChongzhi = openRecharge;
    Open::FrmCzgz = OpenClosingBusy<FrmCzgz>;
    Open::FrmZhijieXf = openDirectConsumption;
}
