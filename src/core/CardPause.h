#pragma once

#include <functional>

// The pause of the card reader's polling before slow work: the polling stops,
// pending window events run once, and the polling starts again.
void PauseCardPolling();

// The card host installs what stops (false) and restarts (true) its polling;
// an empty switch leaves only the pending-event pass.
void SetCardPollingSwitch(std::function<void(bool run)> pollSwitch);
