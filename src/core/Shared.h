#pragma once

#include <QString>

// Rights: position n (1..12) of OperatorRights grants right n unless it is "0";
// a position past the end of the string counts as granted.
bool HasRight(int n);
void ShowNoRight();

// Cut toward zero after adding half of the last kept decimal (DecimalPlaces).
double RoundMoney(double x);
// Cut toward zero to 2 decimals.
double Trunc2(double x);

// The level's default discount percent; 100 when no level has that name or
// the level has no discount.
float GetLvZk(const QString &level);

// Deletes one consumption and its goods lines, in one transaction.
void DelCon(qint64 conId);
