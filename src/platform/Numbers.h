#pragma once

#include <QString>
#include <optional>

// The one reader and the one writer of numbers typed or shown by people.

// The leading decimal number of a text (leading blanks skipped, "." as the
// decimal mark); 0 when the text does not begin with one.
double ParseNum(const QString &text);
// The whole text (blanks around it aside) must be a number; empty fails.
std::optional<double> ParseNumStrict(const QString &text);

// General form: at most 15 significant digits, no grouping, no exponent, no
// trailing zeros; "-0" is written "0".
QString FormatNum(double x);

// Money sums and differences that are stored or compared are first brought to
// 9 decimals, so binary residue never reaches a balance.
double Money9(double x);

// A whole number taken from a double: empty when it is not finite or lies
// outside [lo, hi]. The fraction is cut toward zero.
std::optional<qint64> WholeChecked(double x, qint64 lo, qint64 hi);

// Round half to even, as the conversion of a setting to a whole number does.
std::optional<qint64> WholeRoundedEven(double x, qint64 lo, qint64 hi);
