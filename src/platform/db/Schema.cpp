#include "Schema.h"

#include "../PasswordHash.h"
#include "Engine.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <sqlcipher/sqlite3.h>

namespace {

QStringList statementsOf(const QString &resource)
{
    QFile f(resource);
    if (!f.open(QIODevice::ReadOnly)) throw DbError(-1, "missing resource " + resource);
    QStringList lines;
    for (const QString &line : QString::fromUtf8(f.readAll()).split('\n'))
        if (!line.trimmed().startsWith("--")) lines << line;
    QStringList statements;
    for (const QString &s : lines.join('\n').split(';'))
        if (!s.trimmed().isEmpty()) statements << s.trimmed();
    return statements;
}

} // namespace

QStringList schemaStatements()
{
    return statementsOf(":/db/schema.sql");
}

QStringList seedStatements()
{
    return statementsOf(":/db/seed.sql");
}

void createDatabase(const QString &path, const QString &password, const QString &adminPassword)
{
    if (QFileInfo::exists(path)) throw DbError(SQLITE_CANTOPEN, QStringLiteral("数据库文件已经存在：") + path);
    sqlite3 *db = nullptr;
    const QByteArray file = path.toUtf8();
    int rc = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const DbError e(rc, db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc)));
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
        for (const QString &s : schemaStatements()) conn.exec(s);
        for (const QString &s : seedStatements()) conn.exec(s);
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
    static const QRegularExpression createTable("^create table (\\w+)", QRegularExpression::CaseInsensitiveOption);
    QStringList missing;
    for (const QString &statement : schemaStatements()) {
        const auto match = createTable.match(statement);
        if (!match.hasMatch()) continue;
        if (conn.scalar("select count(*) from sqlite_master where type = 'table' and name = ?", {match.captured(1)}).toInt() == 0)
            missing << match.captured(1);
    }
    if (!missing.isEmpty()) return QStringLiteral("数据库文件缺少数据表：%1").arg(missing.join("、"));
    return {};
}
