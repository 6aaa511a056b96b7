/*
 * Holds rules that posting code shares: operator rights, the cutting and range check of money
 * amounts, a level's discount and the removal of a consumption. The amount functions meet in
 * cutOrFail, while the database functions each open a connection of their own.
 */
#include "Shared.h"

#include "Globals.h"
#include "MsgBox.h"
#include "Numbers.h"

#include <cmath>

bool HasRight(int n)
{
    if (n < 1) return true;
    // With "110", right 3 reads index 2 and is refused, while right 4 lies past the end and is
    // granted.
    return n > OperatorRights.size() || OperatorRights.at(n - 1) != QChar('0');
}

void ShowNoRight()
{
    ShowWarning(QStringLiteral("您没有权限执行此操作！"));
}

namespace {

// The amount cut toward zero, or 0 with the failure shown when it lies beyond
// what a money amount can be.
double cutOrFail(double scaled, double divisor)
{
    // Tested before the cut: 9.0e15 lies just below 2^53, up to which a double holds every whole
    // number exactly.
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
    // With two decimals kept, 12.346 becomes 1235.1, is cut to 1235 and returns as 12.35.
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
    // Tested again because the added half can carry an amount just under the limit up to it.
    if (!MoneyInRange(rounded)) return std::nullopt;
    return rounded;
}

QString MoneyRangeText(const QString &what)
{
    return what + QStringLiteral("超出允许的范围（须小于") + FormatNum(MoneyLimit) + QStringLiteral("元）！");
}

float GetLvZk(const QString &level)
{
    Connection conn;
    conn.open(ConnStr);
    Recordset rs;
    rs.open("select zk from lv where name = ?", conn, {level});
    // A level without a discount sells at full price rather than for nothing.
    const float zk = rs.eof() || rs.isNull("zk") ? 100.0f : float(rs.number("zk"));
    rs.close();
    conn.close();
    return zk;
}

void DelCon(qint64 conId)
{
    Connection conn;
    conn.open(ConnStr);
    Transaction t(conn);
    conn.exec("delete from con where ID = ?", {conId});
    conn.exec("delete from xiangxi where conid = ?", {conId});
    t.commit();
    conn.close();
}
