#pragma once

#include <QString>
#include <optional>

class Connection;

// Adds delta (negative to take) to a member's stored balance, relative to what
// is stored (a missing balance counts as 0), keeping the balance at 9 decimals.
// The balance stored afterwards, read back; empty when no row changed (the
// member is gone).
std::optional<double> AddToBalance(Connection &conn, const QString &memberId, double delta);

// Whole points of a product or quotient: brought to 9 decimals, then cut
// toward zero, so that 2.3 kg at 100 points earn 230 points and not the 229 of
// its binary residue. Empty when the result is beyond any points value.
std::optional<qint64> WholePointsOf(double x);

// Points an amount earns at yuanPerPoint yuan a point, by WholePointsOf: 0.3
// yuan at 0.1 yuan a point earns 3 points. None at a rate of 0 or less.
std::optional<qint64> PointsOfAmount(double amount, double yuanPerPoint);
