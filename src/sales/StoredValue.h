#pragma once

#include <QString>
#include <optional>

class Connection;

// Adds delta (negative to take) to a member's stored balance, relative to what
// is stored (a missing balance counts as 0), keeping the balance at 9 decimals.
// The balance stored afterwards, read back; empty when no row changed (the
// member is gone).
std::optional<double> AddToBalance(Connection &conn, const QString &memberId, double delta);

// Points an amount earns at yuanPerPoint yuan a point: the quotient brought to
// 9 decimals, then cut toward zero, so that 0.3 yuan at 0.1 yuan a point earns
// 3 points and not the 2 of its binary residue. None at a rate of 0 or less;
// empty when the result is beyond any points value.
std::optional<qint64> PointsOfAmount(double amount, double yuanPerPoint);
