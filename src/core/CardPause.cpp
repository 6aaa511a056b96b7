/*
 * Keeps one replaceable polling switch in a function-local static and calls it with false and then
 * true around a single pass of pending events.
 */
#include "CardPause.h"

#include "ProgressWindows.h"

namespace {

std::function<void(bool)> &pollingSwitch()
{
    static std::function<void(bool)> s;
    return s;
}

} // namespace

void SetCardPollingSwitch(std::function<void(bool run)> pollSwitch)
{
    pollingSwitch() = std::move(pollSwitch);
}

void PauseCardPolling()
{
    // Works on a copy, so the switch that stopped the polling also restarts it, even if an event
    // handler installs another one meanwhile.
    const auto poll = pollingSwitch();
    if (poll) poll(false);
    LetEventsRun();
    if (poll) poll(true);
}
