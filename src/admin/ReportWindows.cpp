/*
 * Points nine entries of Open at the OpenClosingBusy instance for their window class, so code
 * elsewhere can open a report without including its header. The entries are set only once
 * RegisterReportWindows has run.
 */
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
#include "WindowRegistry.h"

void RegisterReportWindows()
{
    Open::FrmMemXf = OpenClosingBusy<FrmMemXf>;
    Open::FrmGoodsXf = OpenClosingBusy<FrmGoodsXf>;
    Open::FrmYyqk = OpenClosingBusy<FrmYyqk>;
    Open::FrmCzjl = OpenClosingBusy<FrmCzjl>;
    Open::FrmYuee = OpenClosingBusy<FrmYuee>;
    Open::FrmRizhi = OpenClosingBusy<FrmRizhi>;
    Open::FrmJfcx = OpenClosingBusy<FrmJfcx>;
    Open::FrmZgjl = OpenClosingBusy<FrmZgjl>;
    Open::FrmThjl = OpenClosingBusy<FrmThjl>;
}
