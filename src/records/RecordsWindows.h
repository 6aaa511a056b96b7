#pragma once

// Registers the windows of this folder with the window registry:
// - "FrmAddmem": the member editor. Without "ReadInfo" it adds members; with
//   args {"ReadInfo": card number} it edits that member, and returns false
//   without showing anything when there is no such member (the opener reports
//   it); otherwise it returns true once the editor has closed.
// - "FrmMemLv": the member levels; args {"busy": the opener's frmS as a
//   QObject pointer} is closed once the level list is filled.
void RegisterRecordsWindows();
