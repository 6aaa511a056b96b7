#pragma once

#include "DbError.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;
struct PhysicalDb;

// The connection text of the database file at path: "data source=<path>",
// with the path in double quotes (a quote inside doubled) when a ";", a quote
// at its start or spaces at its ends would otherwise change it.
QString ConnStrOf(const QString &path);

// The database engine: an encrypted SQLite file. A logical connection opens and
// closes cheaply; the physical handle (whose key derivation is slow) stays open
// behind it until closeForReal().
class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // connStr is "data source=<path>" (see ConnStrOf); the key comes from the
    // deployment settings.
    void open(const QString &connStr);
    void open(const QString &path, const QString &password);
    void close();
    bool isOpen() const { return open_; }

    // Runs a statement that returns no rows; returns the number of rows changed.
    int exec(const QString &sql, const QVariantList &params = {});
    // Runs the statements of a script in order, split where the engine itself
    // ends them (a ';' in a literal, a comment or a trigger body stays where it
    // is); stops at the first failure and throws it.
    void execScript(const QString &script);
    // The counter of the row inserted last on this connection.
    qint64 lastInsertId() const;
    // A single value (first column of the first row), Null when there is no row.
    QVariant scalar(const QString &sql, const QVariantList &params = {});

    sqlite3 *handle() const;
    // A prepared statement from the connection's cache; hand it back with release().
    sqlite3_stmt *prepare(const QString &sql);
    void release(sqlite3_stmt *stmt);
    std::shared_ptr<PhysicalDb> physical() const;

    // Writes a consistent copy of the whole database into a new file (the
    // engine's online backup, under a read lock, with the same key).
    void backupTo(const QString &target);

    // Ends every physical handle, so that the file can be copied or replaced.
    static void closeForReal(const QString &path = {});


private:
    friend class Transaction;
    // Closes this connection's engine handle for real (a rollback that failed
    // leaves nothing else safe) and opens a new one on the same file.
    void abandonHandle();

    std::shared_ptr<PhysicalDb> phys_;
    bool open_ = false;
};

// Rows of one query, read one at a time; after open() the first row is current.
class Recordset {
public:
    Recordset() = default;
    ~Recordset();
    Recordset(const Recordset &) = delete;
    Recordset &operator=(const Recordset &) = delete;

    void open(const QString &sql, Connection &conn, const QVariantList &params = {});
    // One page of the query's rows (pages count from 1) with the total row count.
    void openPage(const QString &sql, Connection &conn, const QVariantList &params, int pageSize, int page);
    void close();
    bool isOpen() const { return stmt_ != nullptr; }

    bool eof() const { return eof_; }
    void moveNext();

    // Column by name, letter case ignored; Null when missing.
    QVariant value(const QString &column) const;
    QString text(const QString &column) const;   // Null reads as ""
    double number(const QString &column) const;  // Null reads as 0
    // Null reads as 0; a fraction is cut toward zero.
    qint64 whole(const QString &column) const;
    bool isNull(const QString &column) const;
    QStringList columns() const { return names_; }

    // Column by position, for loops over many rows: indexOf once, then read
    // by position with the same rules as the reads by name.
    int indexOf(const QString &column) const { return columnIndex(column); }
    QVariant value(int position) const;
    QString text(int position) const;
    double number(int position) const;
    qint64 whole(int position) const;
    bool isNull(int position) const;
    // A text column's UTF-8 bytes, valid until the next move; other types as
    // text() writes them.
    QByteArray utf8(int position) const;

    // Paging state of openPage().
    int recordCount() const { return recordCount_; }
    int pageSize() const { return pageSize_; }
    int pageCount() const;
    int absolutePage() const { return page_; }

private:
    int columnIndex(const QString &column) const;
    void step();

    std::shared_ptr<PhysicalDb> phys_;
    sqlite3_stmt *stmt_ = nullptr;
    bool eof_ = true;
    QStringList names_;
    QHash<QString, int> exactIndex_;
    QHash<QString, int> index_;  // lower-case names
    int recordCount_ = -1;
    int pageSize_ = 0;
    int page_ = 0;
};

// BEGIN IMMEDIATE ... COMMIT (a savepoint inside another Transaction on the
// same file); rolls back when it goes out of scope uncommitted. Only the
// outermost commit makes the work durable.
class Transaction {
public:
    explicit Transaction(Connection &conn);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    Connection &conn_;
    std::shared_ptr<PhysicalDb> phys_;
    bool nested_ = false;
    bool done_ = false;
};

// Binds one value to a statement parameter (1-based).
void bindValue(sqlite3_stmt *stmt, int index, const QVariant &value);
// Escapes %, _ and the escape character itself for "like ... escape '\'".
QString likeContains(const QString &text);
