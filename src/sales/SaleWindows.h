#pragma once

// Registers the windows of the goods sale with the window registry:
// - "FrmSpxf": the goods sale of the desk member (no args). The window posts,
//   prints the receipt, upgrades the level and refreshes the desk itself;
//   returns nothing.
void RegisterSaleWindows();
