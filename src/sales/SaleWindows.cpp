#include "SaleWindows.h"

#include "FrmSpxf.h"
#include "WindowRegistry.h"

void RegisterSaleWindows()
{
    RegisterWindow("FrmSpxf", [](QWidget *parent, const QVariantMap &) {
        FrmSpxf window(parent);
        window.exec();
        return QVariant();
    });
}
