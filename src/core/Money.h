#pragma once

#include <QString>
#include <optional>

// Cut toward zero after adding half of the last kept decimal (DecimalPlaces).
double RoundMoney(double x);
// Cut toward zero to 2 decimals.
double Trunc2(double x);
// Cut toward zero to 2 decimals of the decimal x stands for (its 9-decimal
// form), so a sum of whole cents is never shown a cent short: 0.29 stays 0.29.
double CutToCents(double x);

// The one range of money amounts, typed or computed: below MoneyLimit yuan
// either way, so that the 15-digit text of an amount still shows every kept
// decimal.
inline constexpr double MoneyLimit = 1e12;
bool MoneyInRange(double x);
// RoundMoney of an amount in range whose result is in range too; empty, with
// no box shown, otherwise.
std::optional<double> RoundMoneyChecked(double x);
// The refusal of an amount out of range; what names it ("消费金额").
QString MoneyRangeText(const QString &what);
