#pragma once

// Kicks the cash drawer on the port of setting DrawerPort: true when the pulse
// command was written, false on any failure; never shows anything.
bool OpenDrawer();
