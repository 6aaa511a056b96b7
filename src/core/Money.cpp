#include "Money.h"

#include "Globals.h"
#include "MsgBox.h"
#include "Numbers.h"

#include <cmath>

namespace {

// The amount cut toward zero, or 0 with the failure shown when it lies beyond
// what a money amount can be.
double cutOrFail(double scaled, double divisor)
{
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.0e15) {
        ShowError(QStringLiteral("溢出"));
        return 0;
    }
    return std::trunc(scaled) / divisor;
}

} // namespace

double RoundMoney(double x)
{
    const double scale = std::pow(10.0, DecimalPlaces);
    return cutOrFail(x * scale + 0.5, scale);
}

double Trunc2(double x)
{
    return cutOrFail(x * 100, 100);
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
