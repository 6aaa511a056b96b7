/*
 * Runs SQL on encrypted SQLite files through SQLCipher, with one engine handle shared by the
 * connections, recordsets and transactions that name the same path. A Connection finds or opens
 * the PhysicalDb for its path; statements come from that object's cache, are bound and stepped,
 * and go back to it. Opening sets the key before any statement reads the file, then registers the
 * SQL functions and brings the indexes up to date. Since the handle is shared, the transaction
 * state lives in PhysicalDb too. A handle whose outer transaction can't be rolled back is closed
 * and opened anew.
 */
#include "Engine.h"

#include "../DeployConfig.h"
#include "../StoredDates.h"
#include "CaseFold.h"

#include <QDateTime>
#include <QMap>
#include <cmath>
#include <limits>
#include <sqlcipher/sqlite3.h>

namespace {

// Reads the handle's last error, so callers build the DbError before a further call on that handle
// can replace it.
DbError engineError(sqlite3 *db, int rc)
{
    // A call that fails before it reaches the handle's error state (the key
    // call, for one) leaves "not an error" there: its own code says more.
    const bool handleKnows = db && sqlite3_errcode(db) != SQLITE_OK;
    const QString text = QString::fromUtf8(handleKnows ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    return DbError::fromEngine(rc, text);
}

void resultText(sqlite3_context *ctx, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes the engine copy the bytes, which are gone when this function returns.
    sqlite3_result_text(ctx, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
}

// A Null argument gives a null pointer, which becomes an empty string here.
QString argText(sqlite3_value *v)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)));
}

// Format(value, pattern) for the patterns "yyyy-MM-dd", "yyyy-MM", "MM-dd" and
// the like; Null in, Null out.
void formatFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString value = argText(argv[0]);
    const QDateTime dt = StoredDateTime(value);
    // A value that can't be read as a date is handed back as it is, not as Null.
    if (!dt.isValid()) {
        resultText(ctx, value);
        return;
    }
    // Qt reads the pattern, so letter case counts: MM is the month, mm the minute.
    resultText(ctx, dt.toString(argText(argv[1])));
}

// CDate(text): a date written as yyyy-MM-dd [HH:mm:ss], yyyy-MM or MM-dd (that
// day of the current year) turned into the stored date/time form.
void cdateFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString text = argText(argv[0]).trimmed();
    QDateTime dt = StoredDateTime(text);
    if (!dt.isValid()) {
        // A month alone stands for its first day: "2024-03" gives 2024-03-01 at midnight.
        const QDate month = QDate::fromString(text, "yyyy-MM");
        if (month.isValid()) dt = QDateTime(month, QTime(0, 0));
    }
    // Tried last, with the clock's year in front: in 2024, "03-15" is read as "2024-03-15".
    if (!dt.isValid()) dt = StoredDateTime(QString::number(QDate::currentDate().year()) + "-" + text);
    if (!dt.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, DateTimeText(dt));
}

} // namespace

// One engine handle and its prepared statements. It lives as long as the handle map or any holder
// points to it, so after abandon() it may live on with a null db.
struct PhysicalDb {
    QString path;
    // Kept to open the file again after abandon() and to key a backup copy; Connection::open also
    // compares it before sharing the handle.
    QString password;
    sqlite3 *db = nullptr;
    struct Cached {
        sqlite3_stmt *stmt;
        bool inUse;
    };
    // Keyed by the exact SQL text. Nothing is evicted: once 200 texts are held, a new one is
    // prepared afresh at each use.
    QHash<QString, Cached> cache;
    // Transaction objects alive on this handle; only inside one does a new
    // transaction become a savepoint.
    int liveTransactions = 0;
    // A savepoint whose rollback failed: its outer transaction may not commit.
    bool savepointLost = false;

    ~PhysicalDb()
    {
        // Statements go first, because sqlite3_close refuses a handle that still has some. A
        // recordset holds its own pointer to this object, so its statement has already come back.
        for (auto &c : cache) sqlite3_finalize(c.stmt);
        if (db) sqlite3_close(db);
    }

    // Closes the engine handle for real; the engine rolls back whatever
    // transaction is open in it. Statements still held by recordsets are
    // finalized when those hand them back.
    void abandon()
    {
        if (!db) return;
        for (auto &c : cache) {
            // A statement in use is only reset, since its holder still has the pointer; release()
            // finalizes it when it sees the null db.
            if (c.inUse)
                sqlite3_reset(c.stmt);
            else
                sqlite3_finalize(c.stmt);
        }
        // The destructor finalizes whatever the cache holds, so these pointers must leave it now
        // or they would be freed twice.
        cache.clear();
        // Unlike sqlite3_close, the v2 call accepts unfinished statements and frees the handle
        // once the last one is finalized.
        sqlite3_close_v2(db);
        db = nullptr;
    }

    // Hands out a statement that the caller must give back through release(). The db must not be
    // null here; Connection::prepare checks that first.
    sqlite3_stmt *acquire(const QString &sql)
    {
        auto it = cache.find(sql);
        if (it != cache.end() && !it->inUse) {
            it->inUse = true;
            return it->stmt;
        }
        sqlite3_stmt *stmt = nullptr;
        const QByteArray utf8 = sql.toUtf8();
        const int rc = sqlite3_prepare_v2(db, utf8.constData(), utf8.size(), &stmt, nullptr);
        if (rc != SQLITE_OK) throw engineError(db, rc);
        // While the cached statement for this text is in use, a second one is prepared and stays
        // outside the cache; release() finds no entry for it and finalizes it.
        if (it == cache.end() && cache.size() < 200) cache.insert(sql, Cached{stmt, true});
        return stmt;
    }

    void release(sqlite3_stmt *stmt)
    {
        if (!db) {
            sqlite3_finalize(stmt);
            return;
        }
        // The reset ends the statement's read and its locks. Clearing the bindings keeps one
        // caller's values out of the next use.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        for (auto &c : cache) {
            if (c.stmt == stmt) {
                c.inUse = false;
                return;
            }
        }
        sqlite3_finalize(stmt);
    }
};

namespace {

// The map's own reference keeps a handle open between Connections, so closing one and opening
// another on the same path costs no new key setup.
QMap<QString, std::shared_ptr<PhysicalDb>> &physicalHandles()
{
    static QMap<QString, std::shared_ptr<PhysicalDb>> handles;
    return handles;
}

void execRaw(sqlite3 *db, const char *sql)
{
    char *err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        // The engine may fail without a message, so the code's general text stands in. The message
        // is copied before it is freed.
        const QString text = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(err);
        throw DbError::fromEngine(rc, text);
    }
}

// A database made before a member's consumptions were indexed with their
// amounts gets that index once: the desk counts and sums them from the index
// alone, and pages through them newest first.
void upgradeIndexes(sqlite3 *db)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, "select 1 from sqlite_master where type = 'index' and name = 'con_mber'", -1, &stmt,
                           nullptr) != SQLITE_OK)
        throw engineError(db, sqlite3_errcode(db));
    // The old index is itself the mark of an old database: the batch below drops it, so later
    // openings return here.
    const bool old = sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_finalize(stmt);
    if (!old) return;
    try {
        // One transaction holds both changes, so a failure leaves the old index in place and the
        // next opening tries again. MberID leads for the lookup, and createtime and ID give the
        // page order.
        execRaw(db, "begin immediate; create index con_mber_amounts on con(MberID, createtime, ID, czkfk, xjfk); "
                    "drop index con_mber; commit;");
    } catch (const DbError &e) {
        // sqlite3_exec stops at the first failing statement and leaves the transaction open. If
        // "begin" itself failed, this rollback has nothing to undo and its error is ignored.
        sqlite3_exec(db, "rollback", nullptr, nullptr, nullptr);
        throw DbError(e.number(), QStringLiteral("数据库的消费记录索引无法更新：") + e.description());
    }
}

// Returns a handle that is ready for use, or throws; on a throw the destructor of phys closes what
// was opened.
std::shared_ptr<PhysicalDb> openPhysical(const QString &path, const QString &password)
{
    auto phys = std::make_shared<PhysicalDb>();
    phys->path = path;
    phys->password = password;
    const QByteArray file = path.toUtf8();
    // Without the create flag a missing file is an error, not a new empty database.
    int rc = sqlite3_open_v2(file.constData(), &phys->db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        const DbError e = engineError(phys->db, rc);
        throw e;
    }
    // Before the first statement, so that a start beside another writer waits for it.
    sqlite3_busy_timeout(phys->db, 5000);
    if (password.isEmpty())
        throw DbError(DbError::NoPassword, QStringLiteral("部署设置文件 mbrdesk.ini 中没有数据库密码（DbPassword）"));
    const QByteArray key = password.toUtf8();
    // The key must be set before the first statement reads the file, or the encrypted pages can't
    // be read.
    rc = sqlite3_key(phys->db, key.constData(), key.size());
    if (rc != SQLITE_OK) throw engineError(phys->db, rc);
    // The probe read fails on a wrong password and on a damaged file.
    execRaw(phys->db, "select count(*) from sqlite_master");
    // The rollback journal is deleted at each commit, and FULL makes the engine wait for the disk
    // at the critical moments.
    execRaw(phys->db, "pragma journal_mode=DELETE");
    execRaw(phys->db, "pragma synchronous=FULL");
    sqlite3_create_function(phys->db, "Format", 2, SQLITE_UTF8, nullptr, formatFunction, nullptr, nullptr);
    // CDate depends on the current year, so it must not be flagged as deterministic.
    sqlite3_create_function(phys->db, "CDate", 1, SQLITE_UTF8, nullptr, cdateFunction, nullptr, nullptr);
    // This comes before the index upgrade, so an index built there already uses the replaced
    // NOCASE collation wherever a column asks for it.
    InstallCaseFolding(phys->db);
    upgradeIndexes(phys->db);
    return phys;
}

// The data source of a connection text of "key=value" pairs split by ";",
// where a value in double or single quotes (the quote doubled inside) may hold
// anything; a text without one is taken for the path itself.
QString pathOfConnStr(const QString &connStr)
{
    const qsizetype n = connStr.size();
    qsizetype at = 0;
    while (at < n) {
        const qsizetype eq = connStr.indexOf('=', at);
        const qsizetype semicolon = connStr.indexOf(';', at);
        // No further pair: the text then counts as a path. "C:/a=b.db" ends the same way, because
        // its key "C:/a" is not the data source.
        if (eq < 0) break;
        if (semicolon >= 0 && semicolon < eq) {  // a part without a value
            at = semicolon + 1;
            continue;
        }
        const QString key = connStr.mid(at, eq - at).trimmed();
        qsizetype from = eq + 1;
        while (from < n && connStr[from].isSpace()) ++from;
        QString value;
        qsizetype end = 0;
        if (from < n && (connStr[from] == '"' || connStr[from] == '\'')) {
            const QChar quote = connStr[from];
            // A doubled quote stands for one and a single quote ends the value: "a""b;c" in double
            // quotes yields a"b;c, semicolon included.
            qsizetype i = from + 1;
            for (; i < n; ++i) {
                if (connStr[i] != quote)
                    value += connStr[i];
                else if (i + 1 < n && connStr[i + 1] == quote)
                    value += connStr[++i];
                else
                    break;
            }
            // Text between the closing quote and the next semicolon is skipped; without a closing
            // quote the value runs to the end.
            end = connStr.indexOf(';', i);
        } else {
            end = connStr.indexOf(';', from);
            value = connStr.mid(from, (end < 0 ? n : end) - from).trimmed();
        }
        if (key.compare("data source", Qt::CaseInsensitive) == 0) return value;
        at = end < 0 ? n : end + 1;
    }
    return connStr;
}

} // namespace

// The inverse of pathOfConnStr: what it builds is read back there as the same path.
QString ConnStrOf(const QString &path)
{
    // Quotes are needed where the parser would cut at a semicolon, take a leading quote for its
    // own or trim outer spaces. An "=" in the path does no harm, as the first one ends the key.
    const bool plain = !path.contains(';') && !path.startsWith('"') && !path.startsWith('\'') &&
                       path.trimmed().size() == path.size();
    if (plain) return "data source=" + path;
    return "data source=\"" + QString(path).replace('"', "\"\"") + '"';
}

Connection::~Connection() = default;

void Connection::open(const QString &connStr)
{
    // Without its deployment settings the key is unknown: that is the cause to report.
    const QString settingsFailure = DeployConfig::loadError();
    if (!settingsFailure.isEmpty()) throw DbError(DbError::NoPassword, settingsFailure);
    open(pathOfConnStr(connStr), DeployConfig::databasePassword());
}

void Connection::open(const QString &path, const QString &password)
{
    if (open_) throw DbError(DbError::AlreadyOpen, QStringLiteral("对象打开时，不允许操作。"));
    auto &handles = physicalHandles();
    auto it = handles.find(path);
    // Handles are matched by the exact path text. Another password opens a new handle that takes
    // the map entry, while connections on the old one keep it.
    if (it == handles.end() || (*it)->password != password) {
        // If this throws, neither the map nor this connection has changed.
        auto phys = openPhysical(path, password);
        handles.insert(path, phys);
        phys_ = phys;
    } else {
        phys_ = *it;
    }
    open_ = true;
}

// Gives up only this connection's share; the map keeps the engine handle open.
void Connection::close()
{
    open_ = false;
    phys_.reset();
}

// Drops the map's reference, for every path when path is empty. The engine handle closes once the
// last connection, recordset or transaction on it lets go.
void Connection::closeForReal(const QString &path)
{
    auto &handles = physicalHandles();
    if (path.isEmpty())
        handles.clear();
    else
        handles.remove(path);
}

sqlite3 *Connection::handle() const
{
    if (!open_ || !phys_) throw DbError(DbError::NotOpen, QStringLiteral("对象关闭时，不允许操作。"));
    // Another connection sharing this handle may have abandoned it; closing and opening this one
    // again gets a live handle.
    if (!phys_->db) throw DbError(DbError::NotOpen, QStringLiteral("数据库连接已因错误关闭，请重试。"));
    return phys_->db;
}

void Connection::abandonHandle()
{
    const QString path = phys_->path;
    const QString password = phys_->password;
    auto &handles = physicalHandles();
    // Another connection may already have put a fresh handle under this path, and that one must
    // stay.
    if (handles.value(path) == phys_) handles.remove(path);
    phys_->abandon();
    phys_.reset();
    // open() refuses an open connection. If it throws here, this connection is left closed.
    open_ = false;
    open(path, password);
}

sqlite3_stmt *Connection::prepare(const QString &sql)
{
    // Called for its checks alone, which throw when the connection is closed or its handle
    // abandoned.
    handle();
    return phys_->acquire(sql);
}

void Connection::release(sqlite3_stmt *stmt)
{
    if (phys_)
        phys_->release(stmt);
    else
        sqlite3_finalize(stmt);
}

namespace {

// The caller owns the returned statement and must release it.
sqlite3_stmt *prepareBound(Connection &conn, const QString &sql, const QVariantList &params)
{
    sqlite3_stmt *stmt = conn.prepare(sql);
    try {
        // Engine parameters count from 1, the list from 0.
        for (int i = 0; i < params.size(); ++i) bindValue(stmt, i + 1, params[i]);
    } catch (...) {
        // Without this the cached statement would stay marked as in use and never be handed out
        // again.
        conn.release(stmt);
        throw;
    }
    return stmt;
}

QVariant columnValue(sqlite3_stmt *stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        // Integers always arrive as LongLong; Recordset::whole() relies on this to tell them from
        // fractions.
        return QVariant(qlonglong(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, i)),
                                          sqlite3_column_bytes(stmt, i)));
    }
}

// A stored number as a whole number: its fraction cut toward zero (2.7 reads
// as 2, -2.7 as -2); beyond the whole numbers it stops at their ends.
qint64 cutToWhole(double x)
{
    // NaN fails both comparisons below, and converting it to an integer is undefined.
    if (std::isnan(x)) return 0;
    // 2^63 is one above the largest qint64, so the bound itself must be caught too.
    if (x >= 0x1p63) return std::numeric_limits<qint64>::max();
    if (x <= -0x1p63) return std::numeric_limits<qint64>::min();
    return qint64(x);
}

} // namespace

int Connection::exec(const QString &sql, const QVariantList &params)
{
    sqlite3_stmt *stmt = prepareBound(*this, sql, params);
    int rc;
    // Rows are discarded, but stepping to the end makes the statement take its full effect.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        const DbError e = engineError(phys_->db, rc);
        release(stmt);
        throw e;
    }
    release(stmt);
    // The engine counts only inserts, updates and deletes; after another statement, such as
    // "begin", this is still the earlier count.
    return sqlite3_changes(phys_->db);
}

// Stops at the first failing statement; the ones before it keep their effect unless the script
// opened a transaction.
void Connection::execScript(const QString &script)
{
    sqlite3 *db = handle();
    const QByteArray utf8 = script.toUtf8();
    const int rc = sqlite3_exec(db, utf8.constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) throw engineError(db, rc);
}

// The id belongs to the shared handle, so read it before another connection on the same file
// inserts a row.
qint64 Connection::lastInsertId() const
{
    return sqlite3_last_insert_rowid(handle());
}

// Returns the first column of the first row. No row gives an invalid QVariant, which callers can't
// tell from a stored Null.
QVariant Connection::scalar(const QString &sql, const QVariantList &params)
{
    sqlite3_stmt *stmt = prepareBound(*this, sql, params);
    const int rc = sqlite3_step(stmt);
    QVariant v;
    if (rc == SQLITE_ROW) v = columnValue(stmt, 0);
    else if (rc != SQLITE_DONE) {
        const DbError e = engineError(phys_->db, rc);
        release(stmt);
        throw e;
    }
    release(stmt);
    return v;
}

void bindValue(sqlite3_stmt *stmt, int index, const QVariant &value)
{
    int rc;
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(stmt, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
            // True is stored as -1, so SQL that compares with 1 doesn't find it.
            rc = sqlite3_bind_int(stmt, index, value.toBool() ? -1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
            rc = sqlite3_bind_int64(stmt, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt, index, value.toDouble());
            break;
        case QMetaType::QDateTime:
            rc = sqlite3_bind_text(stmt, index, DateTimeText(value.toDateTime()).toUtf8().constData(), -1,
                                   SQLITE_TRANSIENT);
            break;
        case QMetaType::QDate:
            rc = sqlite3_bind_text(stmt, index, DateTimeText(value.toDate()).toUtf8().constData(), -1,
                                   SQLITE_TRANSIENT);
            break;
        default: {
            // Types without a case above are bound as text, an unsigned 64-bit number among them.
            // The explicit length keeps a NUL inside the text.
            const QByteArray utf8 = value.toString().toUtf8();
            rc = sqlite3_bind_text(stmt, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK) throw DbError::fromEngine(rc, QString::fromUtf8(sqlite3_errstr(rc)));
}

// The query must name the backslash in its escape clause. "50%" becomes "%50\%%", and an empty
// text becomes "%%", which matches any text.
QString likeContains(const QString &text)
{
    QString escaped;
    for (const QChar c : text) {
        // An escaped NUL matches only a NUL; a like that reads the pattern only
        // up to a NUL ends on the dangling escape and matches nothing, where an
        // unescaped NUL would leave "%", which matches everything.
        if (c == '\\' || c == '%' || c == '_' || c == QChar(0)) escaped += '\\';
        escaped += c;
    }
    return "%" + escaped + "%";
}

Recordset::~Recordset()
{
    close();
}

void Recordset::open(const QString &sql, Connection &conn, const QVariantList &params)
{
    // Hands back the statement of an earlier open, so one recordset can be used again.
    close();
    stmt_ = prepareBound(conn, sql, params);
    phys_ = conn.physical();
    const int n = sqlite3_column_count(stmt_);
    for (int i = 0; i < n; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(stmt_, i));
        names_ << name;
        // When two columns share a name the last one wins; the earlier one can then be read only
        // by position.
        exactIndex_.insert(name, i);
        index_.insert(name.toLower(), i);
    }
    // The first row is current right after opening, and an empty result starts at its end.
    step();
}

// The query is wrapped as a subquery and then extended, so it must have no limit of its own and no
// closing semicolon.
void Recordset::openPage(const QString &sql, Connection &conn, const QVariantList &params, int pageSize, int page)
{
    const int count = conn.scalar("select count(*) from (" + sql + ")", params).toInt();
    const int size = pageSize > 0 ? pageSize : 1;
    QVariantList paged = params;
    // Page 3 of 20 rows skips (3 - 1) * 20 = 40. The product is 64 bits wide, so a high page
    // number can't overflow it.
    paged << size << qint64(qMax(page, 1) - 1) * size;
    open(sql + " limit ? offset ?", conn, paged);
    // Set after open(), because the close() inside it resets these fields.
    recordCount_ = count;
    pageSize_ = size;
    page_ = qMax(page, 1);
}

int Recordset::pageCount() const
{
    if (pageSize_ <= 0 || recordCount_ < 0) return -1;
    // Rounds up: 41 rows by 20 give (41 + 19) / 20 = 3 pages, and no rows give 0.
    return (recordCount_ + pageSize_ - 1) / pageSize_;
}

void Recordset::close()
{
    // Goes through the recordset's own pointer, so it works even after the Connection was closed.
    if (stmt_ && phys_) phys_->release(stmt_);
    stmt_ = nullptr;
    phys_.reset();
    eof_ = true;
    names_.clear();
    exactIndex_.clear();
    index_.clear();
    recordCount_ = -1;
    pageSize_ = 0;
    page_ = 0;
}

void Recordset::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        eof_ = false;
    } else if (rc == SQLITE_DONE) {
        eof_ = true;
    } else {
        // The handle is asked of the statement, because phys_->db is null once the handle was
        // abandoned.
        const DbError e = engineError(sqlite3_db_handle(stmt_), rc);
        eof_ = true;
        throw e;
    }
}

void Recordset::moveNext()
{
    // Stepping a finished statement would run the query again from its first row.
    if (eof_) throw DbError(DbError::NoCurrentRow, QStringLiteral("BOF 或 EOF 中有一个是“真”，或者当前记录已被删除。"));
    step();
}

int Recordset::columnIndex(const QString &column) const
{
    // Most callers spell the column as the query does: no lower-case copy then.
    const auto exact = exactIndex_.constFind(column);
    if (exact != exactIndex_.cend()) return *exact;
    const auto it = index_.constFind(column.toLower());
    if (it == index_.cend()) throw DbError(DbError::NoSuchColumn, QStringLiteral("在对应所需名称或序数的集合中，未找到项目：") + column);
    return *it;
}

QVariant Recordset::value(const QString &column) const
{
    // The name is looked up before the end is checked, so a misspelt column is reported even on an
    // empty result.
    const int i = columnIndex(column);
    if (eof_) throw DbError(DbError::NoCurrentRow, QStringLiteral("BOF 或 EOF 中有一个是“真”，或者当前记录已被删除。"));
    return columnValue(stmt_, i);
}

QString Recordset::text(const QString &column) const
{
    const QVariant v = value(column);
    return v.isNull() ? QString() : v.toString();
}

double Recordset::number(const QString &column) const
{
    return value(column).toDouble();
}

qint64 Recordset::whole(const QString &column) const
{
    const QVariant v = value(column);
    // Integers skip the double, which holds whole numbers exactly only up to 2^53.
    return v.typeId() == QMetaType::LongLong ? v.toLongLong() : cutToWhole(v.toDouble());
}

bool Recordset::isNull(const QString &column) const
{
    return value(column).isNull();
}

// Positions count from 0.
QVariant Recordset::value(int position) const
{
    if (eof_) throw DbError(DbError::NoCurrentRow, QStringLiteral("BOF 或 EOF 中有一个是“真”，或者当前记录已被删除。"));
    return columnValue(stmt_, position);
}

QString Recordset::text(int position) const
{
    const QVariant v = value(position);
    return v.isNull() ? QString() : v.toString();
}

double Recordset::number(int position) const
{
    // Past the end, value() throws the usual error. Otherwise the column is read directly, without
    // building a QVariant.
    if (eof_) return value(position).toDouble();
    switch (sqlite3_column_type(stmt_, position)) {
    case SQLITE_NULL:
        return 0;
    case SQLITE_INTEGER:
        return double(sqlite3_column_int64(stmt_, position));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt_, position);
    default:
        return value(position).toDouble();
    }
}

qint64 Recordset::whole(int position) const
{
    if (!eof_ && sqlite3_column_type(stmt_, position) == SQLITE_INTEGER) return sqlite3_column_int64(stmt_, position);
    return cutToWhole(number(position));
}

bool Recordset::isNull(int position) const
{
    if (eof_) return value(position).isNull();
    return sqlite3_column_type(stmt_, position) == SQLITE_NULL;
}

// Text comes back without a copy and points into the engine's memory: it holds only until the next
// step, close or converting read of that column. Copy it to keep it.
QByteArray Recordset::utf8(int position) const
{
    if (eof_ || sqlite3_column_type(stmt_, position) != SQLITE_TEXT) return text(position).toUtf8();
    const char *bytes = reinterpret_cast<const char *>(sqlite3_column_text(stmt_, position));
    return QByteArray::fromRawData(bytes, sqlite3_column_bytes(stmt_, position));
}

// Connections to one file share one engine handle. A transaction begun while
// a Transaction object is alive on that handle becomes a savepoint inside it;
// any other transaction found open there was left behind by a failure and is
// ended first, so that no posting is ever kept in one that never commits.
Transaction::Transaction(Connection &conn) : conn_(conn)
{
    PhysicalDb *phys = conn_.physical().get();
    nested_ = phys->liveTransactions > 0;
    // Autocommit is off inside a transaction; with no Transaction object alive, nobody is left to
    // end this one.
    if (!nested_ && sqlite3_get_autocommit(phys->db) == 0) {
        qWarning("mbrdesk: a transaction left open on %s is rolled back", qPrintable(phys->path));
        try {
            conn_.exec("rollback");
        } catch (const DbError &) {
            conn_.abandonHandle();
        }
    }
    // Savepoints may share a name, as the engine takes the innermost one. "begin immediate" claims
    // the write lock now, so waiting for another writer happens before any work is done.
    conn_.exec(nested_ ? "savepoint nested" : "begin immediate");
    // Asked again because abandonHandle() may have replaced the handle that phys points to.
    phys_ = conn_.physical();
    // Counted only once the begin has succeeded: if the constructor throws, no destructor runs to
    // count down.
    ++phys_->liveTransactions;
}

Transaction::~Transaction()
{
    if (done_) return;
    --phys_->liveTransactions;
    if (!phys_->db) return;  // abandoned: the engine rolled everything back
    try {
        if (nested_) {
            // Rolling back to a savepoint undoes its changes but leaves it on the stack; the
            // release removes it.
            conn_.exec("rollback to nested");
            conn_.exec("release nested");
        } else {
            phys_->savepointLost = false;
            // A failed commit may have been rolled back by the engine already.
            if (sqlite3_get_autocommit(phys_->db) == 0) conn_.exec("rollback");
        }
        return;
    } catch (const DbError &e) {
        qWarning("mbrdesk: rollback failed: %s", qPrintable(e.description()));
    }
    if (nested_) {
        // The changes that should be gone are still in the outer transaction, so its commit() will
        // refuse.
        phys_->savepointLost = true;
        return;
    }
    try {
        // Closing the handle is the remaining way to be rid of the outer transaction.
        conn_.abandonHandle();
    } catch (const DbError &e) {
        // The next operation opens the file again and reports why it cannot.
        qWarning("mbrdesk: reopening the database failed: %s", qPrintable(e.description()));
    }
}

void Transaction::commit()
{
    // Throws with done_ still false, so the destructor rolls the whole transaction back.
    if (!nested_ && phys_->savepointLost)
        throw DbError(DbError::RowNotChanged, QStringLiteral("事务中的部分操作未能撤销，整个操作已取消。"));
    conn_.exec(nested_ ? "release nested" : "commit");
    done_ = true;
    --phys_->liveTransactions;
}

// Copies the database page by page into target, replacing any database content there.
void Connection::backupTo(const QString &target)
{
    sqlite3 *source = handle();
    sqlite3 *copy = nullptr;
    int rc = sqlite3_open_v2(target.toUtf8().constData(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        const QByteArray key = phys_->password.toUtf8();
        // The copy gets the same key, so the same password opens it.
        rc = sqlite3_key(copy, key.constData(), key.size());
    }
    if (rc == SQLITE_OK) {
        sqlite3_backup *backup = sqlite3_backup_init(copy, "main", source, "main");
        if (!backup) {
            rc = sqlite3_errcode(copy);
        } else {
            // -1 copies all pages in one call.
            rc = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
            // SQLITE_DONE means that every page was copied; an error raised while finishing is
            // then read from the copy's handle.
            rc = rc == SQLITE_DONE ? sqlite3_errcode(copy) : rc;
        }
    }
    // Built before the close frees the handle and its message, and thrown only on failure. The
    // close is needed even when opening failed.
    const DbError failure = engineError(copy, rc);
    sqlite3_close(copy);
    if (rc != SQLITE_OK) throw failure;
}

std::shared_ptr<PhysicalDb> Connection::physical() const
{
    handle();
    return phys_;
}
