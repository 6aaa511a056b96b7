/*
 * Changes a stored balance and converts amounts to whole points, with 9-decimal rounding applied
 * before a value is stored or cut.
 */
#include "StoredValue.h"

#include "Numbers.h"
#include "db/Engine.h"

std::optional<double> AddToBalance(Connection &conn, const QString &memberId, double delta)
{
    // round(.., 9) keeps the stored balance free of binary residue, as Money9 does.
    if (conn.exec("update mber set ye = round(ifnull(ye, 0) + ?, 9) where id = ?", {Money9(delta), memberId}) != 1)
        return std::nullopt;
    return conn.scalar("select ye from mber where id = ?", {memberId}).toDouble();
}

std::optional<qint64> WholePointsOf(double x)
{
    // Up to 2^53 a double holds every whole number exactly.
    constexpr qint64 limit = qint64(1) << 53;
    return WholeChecked(Money9(x), -limit, limit);
}

std::optional<qint64> PointsOfAmount(double amount, double yuanPerPoint)
{
    // Also avoids dividing by 0; the answer is 0 points, not the empty result that means out of
    // range.
    if (!(yuanPerPoint > 0)) return 0;
    return WholePointsOf(amount / yuanPerPoint);
}
