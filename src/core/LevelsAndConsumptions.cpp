#include "LevelsAndConsumptions.h"

#include "Globals.h"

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
