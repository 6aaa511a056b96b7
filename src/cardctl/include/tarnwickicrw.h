#pragma once

// The identifiers of the TarnwickICRW card reader control, as its host binds them.

#include "ctlabi.h"

namespace tarnwick {

inline constexpr char ControlProgId[] = "TARNWICKICRW.TarnwickICRWCtrl.1";
inline constexpr char PropPageProgId[] = "TARNWICKICRW.TarnwickICRWPropPage.1";

inline constexpr ctl::Guid TypeLibId = ctl::guid("{0B73DFE8-104B-4B7B-A4ED-AB231E71C43E}");
inline constexpr ctl::Guid ControlClsid = ctl::guid("{8DE7FB1D-E022-4F47-8879-83499D702E82}");
inline constexpr ctl::Guid DispatchIid = ctl::guid("{6575E37A-9A53-4E1A-94A8-08EEA6FE3ECC}");
inline constexpr ctl::Guid EventsIid = ctl::guid("{A43A40EE-7556-4779-8BF6-2B88DF27CE94}");
inline constexpr ctl::Guid PropPageClsid = ctl::guid("{60549C89-06BD-4855-B45D-3FD87F4EF356}");

// Members of the dispatch interface.
enum DispId {
    DispThePort = 1,   // property, 16-bit serial port number
    DispTheBaud = 2,   // property, 32-bit baud rate
    DispPassWord = 3,  // property, key A of the sector as 12 hex digits
    DispSector = 4,    // property, 16-bit; only its low byte is used
    DispIsConn = 5,    // property, Boolean, true while connected
    DispDisconnect = 6,
    DispConnectReader = 7, // returns Boolean
    DispReaderBeep = 8,    // (theTime: 32-bit)
    DispWriteCard = 9,     // (oldPwd, newPwd, CardID: texts), returns 16-bit: 0 or the failing step 1..7
    DispChTimer = 10,      // (St: Boolean)
};

// Events.
enum EventId {
    EventClose = 1, // the reader stopped answering
    EventCard = 2,  // (PwdIsOK: Boolean, CardID: 32 hex digits, or empty when the key was refused)
};

// The object names of the control's two timers, children of its widget. Each
// timeout runs one step: the poll for a card, or the watchdog's look at the
// reader. Sending a timeout runs that step at once, without waiting for it.
inline constexpr char PollTimerName[] = "pollTimer";
inline constexpr char WatchdogTimerName[] = "watchdogTimer";

} // namespace tarnwick
