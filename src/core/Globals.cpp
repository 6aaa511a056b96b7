#include "Globals.h"

void OpenDb()
{
    DbConn.open(ConnStr);
}

void CloseDb()
{
    DbRs.close();
    DbConn.close();
}

void SetDatabasePath(const QString &programFolder)
{
    DbPath = programFolder + "kqdb.zdb";
    ConnStr = "data source=" + DbPath;
}

QString DateTimeText(const QDateTime &dt)
{
    return dt.toString("yyyy-MM-dd HH:mm:ss");
}

QString DateText(const QDate &d)
{
    return d.toString("yyyy-MM-dd");
}
