#pragma once

// Registers the return, points exchange and transfer windows with the window
// registry: "FrmTuihuo", "FrmDHJF" and "frmZz".
void RegisterReturnWindows();
