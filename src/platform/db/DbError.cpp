#include "DbError.h"

#include <sqlcipher/sqlite3.h>

namespace {

// What a cause of the engine's primary result code means at the counter; empty
// for the rarer codes, whose engine text stands alone.
QString describedCause(int resultCode)
{
    switch (resultCode & 0xff) {
    case SQLITE_READONLY:
        return QStringLiteral("数据库无法写入：数据库文件或它所在的文件夹是只读的，或已被删除、移走");
    case SQLITE_FULL:
        return QStringLiteral("磁盘已满，数据无法写入");
    case SQLITE_IOERR:
        return QStringLiteral("读写数据库文件时磁盘出错");
    case SQLITE_CANTOPEN:
        return QStringLiteral("无法打开数据库文件");
    case SQLITE_NOTADB:
        return QStringLiteral("数据库密码不对，或者该文件不是本程序的数据库");
    case SQLITE_CORRUPT:
        return QStringLiteral("数据库文件已损坏");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("数据库正被其他程序使用，请稍后再试");
    default:
        return {};
    }
}

} // namespace

DbError DbError::fromEngine(int resultCode, const QString &engineText)
{
    const QString cause = describedCause(resultCode);
    return DbError(resultCode, cause.isEmpty() ? engineText : QStringLiteral("%1（%2）").arg(cause, engineText));
}
