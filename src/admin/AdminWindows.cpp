/*
 * Fills the Open:: hooks so that the admin windows can be started without their classes being
 * known to the opener. Six hooks use the OpenClosingBusy template; the handover has its own opener
 * because it takes arguments and returns a result.
 */
#include "AdminWindows.h"

#include "FrmCardset.h"
#include "FrmChangeChar.h"
#include "FrmChangeOp.h"
#include "FrmDateBak.h"
#include "FrmJbgl.h"
#include "FrmOp.h"
#include "FrmOther.h"
#include "Globals.h"
#include "WindowRegistry.h"

namespace {

// True when the operator confirmed: the opener then hands over or ends.
bool openHandover(QWidget *parent, HandoverArgs args)
{
    FrmChangeOp window(parent);
    // The exit captions must be set before exec(), which blocks until the window closes. The
    // constructor clears isExitOK, so a cancelled window yields false.
    if (args.isExit) window.setExitMode();
    window.exec();
    return isExitOK;
}

} // namespace

void RegisterAdminWindows()
{
    Open::FrmChangeOp = openHandover;
    Open::FrmJbgl = OpenClosingBusy<FrmJbgl>;
    Open::FrmOp = OpenClosingBusy<FrmOp>;
    Open::FrmCardset = OpenClosingBusy<FrmCardset>;
    Open::FrmOther = OpenClosingBusy<FrmOther>;
    Open::FrmDateBak = OpenClosingBusy<FrmDateBak>;
    Open::FrmChangeChar = OpenClosingBusy<FrmChangeChar>;
}
