#include "Money.h"

#include "Globals.h"
#include "MsgBox.h"
#include "Numbers.h"

#include <cmath>

namespace {

// x·scale + half cut toward zero and divided by scale, in double precision;
// 0 with the failure shown for an amount that is not a number at all. Once
// x·scale reaches 2^52 its double holds no fraction any more (and may not be
// finite), so there the whole yuan and the fraction of x are scaled and cut
// apart, which is the same cut in exact arithmetic.
double cutScaled(double x, double scale, double half)
{
    if (!std::isfinite(x)) {
        ShowError(QStringLiteral("溢出"));
        return 0;
    }
    const double scaled = x * scale + half;
    if (std::fabs(scaled) < 0x1p52) return std::trunc(scaled) / scale;
    const double whole = std::trunc(x);
    const double fraction = (x - whole) * scale + half;
    return whole + (x > 0 ? std::floor(fraction) : std::ceil(fraction)) / scale;
}

} // namespace

double RoundMoney(double x)
{
    const double scale = std::pow(10.0, DecimalPlaces);
    return cutScaled(x, scale, 0.5);
}

double Trunc2(double x)
{
    return cutScaled(x, 100, 0);
}

double CutToCents(double x)
{
    if (!std::isfinite(x)) return x;
    QString digits = QString::number(x, 'f', 9);
    digits.chop(7);
    const double cut = digits.toDouble();
    return cut == 0 ? 0.0 : cut;
}

bool MoneyInRange(double x)
{
    return std::isfinite(x) && std::fabs(x) < MoneyLimit;
}

std::optional<double> RoundMoneyChecked(double x)
{
    if (!MoneyInRange(x)) return std::nullopt;
    const double rounded = RoundMoney(x);
    if (!MoneyInRange(rounded)) return std::nullopt;
    return rounded;
}

QString MoneyRangeText(const QString &what)
{
    return what + QStringLiteral("超出允许的范围（须小于") + FormatNum(MoneyLimit) + QStringLiteral("元）！");
}
