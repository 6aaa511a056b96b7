#include "ReturnWindows.h"

#include "FrmDHJF.h"
#include "FrmTuihuo.h"
#include "WindowRegistry.h"
#include "frmZz.h"

namespace {

// The return posts, closes and refreshes the desk itself.
QVariant openReturn(QWidget *parent, const QVariantMap &)
{
    FrmTuihuo window(parent);
    if (window.load()) window.exec();
    return {};
}

QVariant openExchange(QWidget *parent, const QVariantMap &)
{
    FrmDHJF window(parent);
    window.exec();
    return window.IsOK;
}

QVariant openTransfer(QWidget *parent, const QVariantMap &)
{
    frmZz window(parent);
    if (window.load()) window.exec();
    return {};
}

} // namespace

void RegisterReturnWindows()
{
    RegisterWindow("FrmTuihuo", openReturn);
    RegisterWindow("FrmDHJF", openExchange);
    RegisterWindow("frmZz", openTransfer);
}
