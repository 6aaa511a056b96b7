#pragma once

#include <QString>

class Connection;

// Adds delta (negative to take) to a member's stored balance, relative to what
// is stored, keeping the balance at 9 decimals. False when no row changed (the
// member is gone).
bool AddToBalance(Connection &conn, const QString &memberId, double delta);
