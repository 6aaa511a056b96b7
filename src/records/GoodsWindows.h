#pragma once

// Registers the goods windows with the window registry:
// - "FrmGoods": the goods catalogue and categories; args {"busy": the opener's
//   frmS as a QObject pointer} is closed once the window has loaded.
void RegisterGoodsWindows();
