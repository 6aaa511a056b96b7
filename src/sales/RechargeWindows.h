#pragma once

// Registers the recharge, recharge rules and direct consumption windows.
void RegisterRechargeWindows();
