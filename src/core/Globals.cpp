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

QDateTime StoredDateTime(const QString &text)
{
    const QDateTime dt = QDateTime::fromString(text, "yyyy-MM-dd HH:mm:ss");
    if (dt.isValid()) return dt;
    const QDate d = QDate::fromString(text.trimmed(), "yyyy-MM-dd");
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}
