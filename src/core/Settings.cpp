/*
 * Reads and writes the key and value rows of sysinfo through two helpers that take the connection
 * string as a parameter. One pair of functions passes ConnStr, the ByPath pair a string built from
 * DbPath at each call.
 */
#include "Settings.h"

#include "Globals.h"

namespace {

QString readOn(const QString &connStr, const QString &key)
{
    Connection conn;
    conn.open(connStr);
    Recordset rs;
    rs.open("select * from sysinfo where infokey = ?", conn, {key});
    // Taken out as a QString here, because the recordset is closed before the return.
    const QString value = rs.eof() ? QString() : rs.text("keyvalue");
    rs.close();
    conn.close();
    return value;
}

void writeOn(const QString &connStr, const QString &key, const QString &value)
{
    Connection conn;
    conn.open(connStr);
    conn.exec("update sysinfo set keyvalue = ? where infokey = ?", {value, key});
    conn.close();
}

} // namespace

QString ReadSetting(const QString &key)
{
    return readOn(ConnStr, key);
}

void WriteSetting(const QString &key, const QString &value)
{
    writeOn(ConnStr, key, value);
}

QString ReadSettingByPath(const QString &key)
{
    return readOn(ConnStrOf(DbPath), key);
}

void WriteSettingByPath(const QString &key, const QString &value)
{
    writeOn(ConnStrOf(DbPath), key, value);
}
