#pragma once

#include <QString>

// Moves a member up the levels when the automatic upgrade (setting "lvup") is
// on: of the levels after the member's own in threshold order (any level when
// the member has none) whose threshold the points reach, the last one wins. A
// member is never moved down; the walk-in account and negative points are left
// alone. Runs on DbConn/DbRs, which the caller must have closed; engine
// failures go to the caller with DbConn closed.
void AutoLvUp(const QString &cardNumber);
