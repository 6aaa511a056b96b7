#include "Schema.h"

#include "../PasswordHash.h"
#include "Engine.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <sqlcipher/sqlite3.h>

namespace {

QString scriptOf(const QString &resource)
{
    QFile f(resource);
    if (!f.open(QIODevice::ReadOnly)) throw DbError(-1, "missing resource " + resource);
    return QString::fromUtf8(f.readAll());
}

const QString SchemaScript = QStringLiteral(":/db/schema.sql");
const QString SeedScript = QStringLiteral(":/db/seed.sql");

// The tables the schema creates, each named at the start of a line.
QStringList schemaTables()
{
    static const QRegularExpression createTable("^create table (\\w+)", QRegularExpression::CaseInsensitiveOption |
                                                                             QRegularExpression::MultilineOption);
    QStringList tables;
    for (auto it = createTable.globalMatch(scriptOf(SchemaScript)); it.hasNext();) tables << it.next().captured(1);
    return tables;
}

} // namespace

void createDatabase(const QString &path, const QString &password, const QString &adminPassword)
{
    if (QFileInfo::exists(path)) throw DbError(SQLITE_CANTOPEN, QStringLiteral("数据库文件已经存在：") + path);
    sqlite3 *db = nullptr;
    const QByteArray file = path.toUtf8();
    int rc = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const DbError e = DbError::fromEngine(rc, db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc)));
        sqlite3_close(db);
        throw e;
    }
    const QByteArray key = password.toUtf8();
    sqlite3_key(db, key.constData(), key.size());
    sqlite3_close(db);

    Connection conn;
    conn.open(path, password);
    try {
        Transaction t(conn);
        conn.execScript(scriptOf(SchemaScript));
        conn.execScript(scriptOf(SeedScript));
        conn.exec("insert into czy (name, pwd, per) values ('admin', ?, '111111111111')",
                  {PasswordHash::make(adminPassword)});
        t.commit();
    } catch (...) {
        conn.close();
        Connection::closeForReal(path);
        QFile::remove(path);
        throw;
    }
    conn.close();
    Connection::closeForReal(path);
}

QString databaseProblem(Connection &conn)
{
    const QString check = conn.scalar("pragma quick_check(1)").toString();
    if (check != "ok") return QStringLiteral("数据库文件已损坏（%1）").arg(check);
    QStringList missing;
    for (const QString &table : schemaTables())
        if (conn.scalar("select count(*) from sqlite_master where type = 'table' and name = ?", {table}).toInt() == 0)
            missing << table;
    if (!missing.isEmpty()) return QStringLiteral("数据库文件缺少数据表：%1").arg(missing.join("、"));
    return {};
}
