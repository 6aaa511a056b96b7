#include "GoodsWindows.h"

#include "FrmGoods.h"
#include "ProgressWindows.h"
#include "WindowRegistry.h"

namespace {

QVariant openGoods(QWidget *parent, const QVariantMap &args)
{
    FrmGoods window(parent, qobject_cast<frmS *>(args.value("busy").value<QObject *>()));
    window.exec();
    return {};
}

} // namespace

void RegisterGoodsWindows()
{
    RegisterWindow("FrmGoods", openGoods);
}
