#pragma once

// Registers the member tool windows with the window registry:
// - "FrmRemind": the reminders. With args {"atStartup": true} it shows itself
//   only when something is due and the start-up display (showtx) is on.
// - "FrmAddremind": the event editor, args {"SetMode": -1 add / 0 edit,
//   "ID": the event's ID for an edit}; returns IsOK.
// - "frmGs": card loss of the member selected in the member list; returns IsOK.
// - "frmGj": the advanced search, shown in the member list from page 1.
// - "frmVP": the photo of member {"MberID"}.
void RegisterMemberToolWindows();
