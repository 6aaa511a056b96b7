/*
 * Parses and formats decimal numbers without regard to the locale. Both readers share
 * numberPrefix(): the lenient one converts whatever prefix it finds, the strict one requires the
 * prefix to cover the whole text.
 */
#include "Numbers.h"

#include <cmath>

namespace {

// Length of the number at the start of s (after blanks), 0 when there is none.
int numberPrefix(const QString &s, int start)
{
    int i = start;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    int digits = 0;
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        int j = i + 1;
        int frac = 0;
        while (j < s.size() && s[j].isDigit() && s[j].unicode() < 128) ++j, ++frac;
        // A point needs a digit on at least one side: "5." and ".5" are numbers, "." alone is not.
        if (digits + frac > 0) i = j, digits += frac;
    }
    return digits > 0 ? i - start : 0;
}

int skipBlanks(const QString &s)
{
    int i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    return i;
}

} // namespace

double ParseNum(const QString &text)
{
    const int start = skipBlanks(text);
    const int len = numberPrefix(text, start);
    if (len == 0) return 0;
    return text.mid(start, len).toDouble();
}

std::optional<double> ParseNumStrict(const QString &text)
{
    const QString t = text.trimmed();
    const int len = numberPrefix(t, 0);
    if (len == 0 || len != t.size()) return std::nullopt;
    return t.toDouble();
}

QString FormatNum(double x)
{
    if (!std::isfinite(x)) return QString::number(x);
    // Rounding to 15 digits first removes binary residue: 0.1 + 0.2 becomes 0.3.
    const double rounded = QString::number(x, 'g', 15).toDouble();
    if (rounded == 0) return "0";
    const int magnitude = int(std::floor(std::log10(std::fabs(rounded))));
    // Leaves 15 significant digits in fixed notation: 1234.5 has magnitude 3 and gets 11 decimals,
    // whose zeros are then cut. From 1e14 on there are none.
    const int decimals = qBound(0, 14 - magnitude, 340);
    QString s = QString::number(rounded, 'f', decimals);
    if (s.contains('.')) {
        while (s.endsWith('0')) s.chop(1);
        if (s.endsWith('.')) s.chop(1);
    }
    if (s == "-0") s = "0";
    return s;
}

double Money9(double x)
{
    if (!std::isfinite(x)) return x;
    const double r = QString::number(x, 'f', 9).toDouble();
    // Turns a negative zero into a plain one.
    return r == 0 ? 0.0 : r;
}

std::optional<qint64> WholeChecked(double x, qint64 lo, qint64 hi)
{
    if (!std::isfinite(x)) return std::nullopt;
    const double t = std::trunc(x);
    // The range is tested after the cut, so 10.9 passes an upper limit of 10.
    if (t < double(lo) || t > double(hi)) return std::nullopt;
    return qint64(t);
}

std::optional<qint64> WholeRoundedEven(double x, qint64 lo, qint64 hi)
{
    if (!std::isfinite(x)) return std::nullopt;
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return WholeChecked(std::nearbyint(x), lo, hi);
}
