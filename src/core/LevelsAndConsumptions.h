#pragma once

#include <QString>

// Each works on a connection of its own; an engine failure goes to the caller.

// The level's default discount percent; 100 when no level has that name or
// the level has no discount.
float GetLvZk(const QString &level);

// Deletes one consumption and its goods lines, in one transaction.
void DelCon(qint64 conId);
