#pragma once

// Registers the report windows FrmMemXf, FrmGoodsXf, FrmYyqk, FrmCzjl, FrmYuee,
// FrmRizhi, FrmJfcx, FrmZgjl and FrmThjl. Each takes the opener's busy window
// in args "busy" and closes it once loaded.
void RegisterReportWindows();
