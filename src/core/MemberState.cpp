#include "MemberState.h"

#include "Globals.h"

std::optional<MemberState> ReadMemberState(const QString &memberId)
{
    Connection conn;
    conn.open(ConnStr);
    Recordset rs;
    rs.open("select st, booljzrq, jzrq from mber where id = ?", conn, {memberId});
    if (rs.eof()) return std::nullopt;
    MemberState state;
    state.st = int(rs.whole("st"));
    state.hasExpiry = rs.whole("booljzrq") != 0;
    state.expiry = QDateTime::fromString(rs.text("jzrq"), "yyyy-MM-dd HH:mm:ss");
    return state;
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
