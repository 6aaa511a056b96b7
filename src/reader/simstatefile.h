#pragma once

#include "rfsim.h"

namespace rfsim {

// A missing or unreadable file reads as a plugged-in reader with no card.
State readStateFile(const QString &path);
// Replaces the file at once, so a reader in another process never sees half of it.
bool writeStateFile(const QString &path, const State &state);

} // namespace rfsim
