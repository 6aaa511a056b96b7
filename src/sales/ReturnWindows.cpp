/*
 * Assigns the openers of the return, exchange and transfer windows to the Open entries; each runs
 * its dialog modally. Return and transfer appear only if load succeeds, and only the exchange
 * reports back whether it was posted.
 */
#include "ReturnWindows.h"

#include "FrmDHJF.h"
#include "FrmTuihuo.h"
#include "WindowRegistry.h"
#include "frmZz.h"

namespace {

// The return posts, closes and refreshes the desk itself.
void openReturn(QWidget *parent)
{
    FrmTuihuo window(parent);
    if (window.load()) window.exec();
}

bool openExchange(QWidget *parent)
{
    FrmDHJF window(parent);
    window.exec();
    return window.IsOK;
}

void openTransfer(QWidget *parent)
{
    frmZz window(parent);
    if (window.load()) window.exec();
}

} // namespace

void RegisterReturnWindows()
{
    Open::FrmTuihuo = openReturn;
    Open::FrmDHJF = openExchange;
    Open::frmZz = openTransfer;
}
