#include "ReportWindows.h"

#include "FrmCzjl.h"
#include "FrmGoodsXf.h"
#include "FrmJfcx.h"
#include "FrmMemXf.h"
#include "FrmRizhi.h"
#include "FrmThjl.h"
#include "FrmYuee.h"
#include "FrmYyqk.h"
#include "FrmZgjl.h"
#include "ProgressWindows.h"
#include "WindowRegistry.h"

namespace {

template <class Window>
void registerReport(const char *name)
{
    RegisterWindow(name, [](QWidget *parent, const QVariantMap &args) -> QVariant {
        Window window(parent, qobject_cast<frmS *>(args.value("busy").value<QObject *>()));
        window.exec();
        return {};
    });
}

} // namespace

void RegisterReportWindows()
{
    registerReport<FrmMemXf>("FrmMemXf");
    registerReport<FrmGoodsXf>("FrmGoodsXf");
    registerReport<FrmYyqk>("FrmYyqk");
    registerReport<FrmCzjl>("FrmCzjl");
    registerReport<FrmYuee>("FrmYuee");
    registerReport<FrmRizhi>("FrmRizhi");
    registerReport<FrmJfcx>("FrmJfcx");
    registerReport<FrmZgjl>("FrmZgjl");
    registerReport<FrmThjl>("FrmThjl");
}
