#include "AdminWindows.h"

#include "FrmCardset.h"
#include "FrmChangeChar.h"
#include "FrmChangeOp.h"
#include "FrmDateBak.h"
#include "FrmJbgl.h"
#include "FrmOp.h"
#include "FrmOther.h"
#include "Globals.h"
#include "ProgressWindows.h"
#include "WindowRegistry.h"

namespace {

// A window that closes the busy window it is handed once it has loaded.
template <typename Window>
QVariant openClosingBusy(QWidget *parent, const QVariantMap &args)
{
    Window window(parent, qobject_cast<frmS *>(args.value("busy").value<QObject *>()));
    window.exec();
    return {};
}

// True when the operator confirmed: the opener then hands over or ends.
QVariant openHandover(QWidget *parent, const QVariantMap &args)
{
    FrmChangeOp window(parent);
    if (args.value("isExit").toBool()) window.setExitMode();
    window.exec();
    return isExitOK;
}

} // namespace

void RegisterAdminWindows()
{
    RegisterWindow("FrmChangeOp", openHandover);
    RegisterWindow("FrmJbgl", openClosingBusy<FrmJbgl>);
    RegisterWindow("FrmOp", openClosingBusy<FrmOp>);
    RegisterWindow("FrmCardset", openClosingBusy<FrmCardset>);
    RegisterWindow("FrmOther", openClosingBusy<FrmOther>);
    RegisterWindow("FrmDateBak", openClosingBusy<FrmDateBak>);
    RegisterWindow("FrmChangeChar", openClosingBusy<FrmChangeChar>);
}
