#include "MemberState.h"

#include "Globals.h"
#include "Numbers.h"

std::optional<MemberState> ReadMemberState(const QString &memberId)
{
    Connection conn;
    conn.open(ConnStr);
    Recordset rs;
    rs.open("select st, booljzrq, jzrq from mber where id = ?", conn, {memberId});
    if (rs.eof()) return std::nullopt;
    return MemberStateOfRow(rs);
}

MemberState MemberStateOfRow(const Recordset &rs)
{
    return MemberState{int(rs.whole("st")), rs.whole("booljzrq") != 0, StoredDateTime(rs.text("jzrq"))};
}

QString SexText(const QVariant &sex)
{
    // The stored number itself (Null reads as 0), never rounded to a whole one.
    const double n = sex.toDouble();
    return n == 1 ? QStringLiteral("男") : n == 2 ? QStringLiteral("女") : QStringLiteral("未知");
}

void DeleteMemberWithRecords(const QString &memberId)
{
    Connection conn;
    conn.open(ConnStr);
    Transaction t(conn);
    conn.exec("delete from mber where id = ?", {memberId});
    conn.exec("delete from xiangxi where conid in (select ID from con where MberID = ?)", {memberId});
    conn.exec("delete from con where MberID = ?", {memberId});
    conn.exec("delete from dhjl where MberID = ?", {memberId});
    conn.exec("delete from thjl where MberID = ?", {memberId});
    conn.exec("delete from czjl where MberID = ?", {memberId});
    t.commit();
}

bool DeleteExchange(qint64 exchangeId, const QString &memberId)
{
    Connection conn;
    conn.open(ConnStr);
    Transaction t(conn);
    // The points come from the record itself, so an exchange that is already
    // gone gives nothing back a second time.
    Recordset rs;
    rs.open("select jf from dhjl where ID = ?", conn, {exchangeId});
    if (!rs.eof()) {
        // The whole-number part of the points, as the list shows them.
        const auto points = WholeChecked(rs.number("jf"), INT32_MIN, INT32_MAX);
        rs.close();
        if (!points) throw DbError(DbError::RowNotChanged, QStringLiteral("积分超出允许的范围！"));
        // Points without a value count as 0, as every posting takes them.
        if (conn.exec("update mber set jf = ifnull(jf, 0) + ? where id = ?", {*points, memberId}) != 1) return false;
        conn.exec("delete from dhjl where ID = ?", {exchangeId});
    }
    rs.close();
    t.commit();
    return true;
}
