#pragma once

// The card reader control's poll and watchdog, one step at a time: a test sends
// the timer's timeout itself instead of waiting for the timer to run out.

#include "ctlhost.h"
#include "tarnwickicrw.h"

#include <QTimer>
#include <QWidget>

inline QTimer *ControlTimer(const ctl::HostedControl &control, const char *timerName)
{
    return control.widget()->findChild<QTimer *>(QLatin1String(timerName));
}

// Runs one step through the timer's own connection, whether it runs or not;
// false when the control has no such timer.
inline bool RunControlTimer(const ctl::HostedControl &control, const char *timerName)
{
    QTimer *timer = ControlTimer(control, timerName);
    return timer && QMetaObject::invokeMethod(timer, "timeout");
}

inline bool PollOnce(const ctl::HostedControl &control)
{
    return RunControlTimer(control, tarnwick::PollTimerName);
}

inline bool CheckReaderOnce(const ctl::HostedControl &control)
{
    return RunControlTimer(control, tarnwick::WatchdogTimerName);
}
