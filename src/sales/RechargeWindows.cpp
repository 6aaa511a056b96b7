#include "RechargeWindows.h"

#include "FrmChongzhi.h"
#include "FrmCzgz.h"
#include "FrmZhijieXf.h"
#include "MsgBox.h"
#include "ProgressWindows.h"
#include "WindowRegistry.h"
#include "db/DbError.h"

namespace {

// Returns IsOK: the desk refreshes its member when a recharge was posted.
QVariant openRecharge(QWidget *parent, const QVariantMap &args)
{
    FrmChongzhi window(parent);
    try {
        window.SetID(args.value("SetID").toString());
    } catch (const DbError &e) {
        ShowError(e.description());
        return false;
    }
    window.exec();
    return window.IsOK;
}

QVariant openRechargeRules(QWidget *parent, const QVariantMap &args)
{
    FrmCzgz window(parent, qobject_cast<frmS *>(args.value("busy").value<QObject *>()));
    window.exec();
    return {};
}

QVariant openDirectConsumption(QWidget *parent, const QVariantMap &)
{
    FrmZhijieXf window(parent);
    window.exec();
    return {};
}

} // namespace

void RegisterRechargeWindows()
{
    RegisterWindow("FrmChongzhi", openRecharge);
    RegisterWindow("FrmCzgz", openRechargeRules);
    RegisterWindow("FrmZhijieXf", openDirectConsumption);
}
