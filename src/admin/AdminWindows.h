#pragma once

// Registers the handover, operator, settings and backup windows under the
// names the main window opens them by.
void RegisterAdminWindows();
