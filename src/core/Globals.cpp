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
    ConnStr = ConnStrOf(DbPath);
}
