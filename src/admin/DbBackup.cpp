/*
 * Backs up and restores the database through a ".part" file beside the target, which is checked,
 * given its mode, flushed and then renamed over the target. Errors travel as text: a step runs
 * only while the failure text is still empty, and an empty result means success. Backup lets the
 * engine make the copy, while restore copies plain files and therefore closes the program's own
 * connections first.
 */
#include "DbBackup.h"

#include "DeployConfig.h"
#include "Globals.h"
#include "db/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Read and write for the owner, nothing for the group or others.
const QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                            QFileDevice::WriteUser;

// Flushes a file or a folder to the disk.
QString syncToDisk(const QString &path, bool folder)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | (folder ? O_DIRECTORY : 0));
    if (fd < 0 || ::fsync(fd) != 0) {
        // The error text is taken before close(), which may change errno.
        const QString error = QString::fromLocal8Bit(std::strerror(errno));
        if (fd >= 0) ::close(fd);
        return QStringLiteral("无法写入“%1”：%2").arg(path, error);
    }
    ::close(fd);
    return {};
}

// Puts a complete, flushed file in place of target, and flushes the folder.
QString syncAndRename(const QString &part, const QString &target)
{
    // The content is flushed before the rename, so that after a power cut the target name cannot
    // point to data that never reached the disk. Both names lie in one folder, so the rename stays
    // within one file system and replaces the target in a single step.
    QString failure = syncToDisk(part, false);
    if (failure.isEmpty() && ::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) != 0)
        failure = QStringLiteral("无法替换“%1”：%2").arg(target, QString::fromLocal8Bit(std::strerror(errno)));
    // The rename itself is an entry of the folder, so the folder needs its own flush.
    if (failure.isEmpty()) failure = syncToDisk(QFileInfo(target).absolutePath(), true);
    return failure;
}

QString copyBytes(const QString &source, const QString &target)
{
    // QFile::copy refuses to overwrite, so a leftover target has to go first.
    QFile::remove(target);
    QFile from(source);
    if (!from.copy(target)) return QStringLiteral("无法复制“%1”：%2").arg(source, from.errorString());
    return {};
}

// Why file cannot be the program's database, "" when it can.
QString problemOf(const QString &file)
{
    // QFileInfo gives size 0 for a missing file as well, so that case also ends here, before a
    // connection is opened on it.
    if (QFileInfo(file).size() == 0) return QStringLiteral("文件是空的");
    QString problem;
    try {
        Connection probe;
        probe.open(ConnStrOf(file));
        problem = databaseProblem(probe);
    } catch (const DbError &e) {
        problem = e.description();
    }
    // Reached after success and after a DbError alike, when probe is already destroyed.
    Connection::closeForReal(file);
    return problem;
}

void closeDatabaseForReal()
{
    CloseDb();
    Connection::closeForReal();
}

} // namespace

QString FolderWithSlash(const QString &folder)
{
    return folder.endsWith('/') ? folder : folder + '/';
}

QString BackupDatabase(const QString &folder)
{
    const QString dir = FolderWithSlash(folder);
    if (!QDir().mkpath(dir)) return QStringLiteral("无法创建文件夹“%1”").arg(dir);
    const QString target = dir + BackupFileName;
    const QString part = target + ".part";
    // A leftover of an interrupted backup must not be mixed with the new copy.
    QFile::remove(part);
    QString failure;
    try {
        Connection live;
        live.open(ConnStr);
        live.backupTo(part);
    } catch (const DbError &e) {
        // A damaged page stops the engine's copy with a bare engine error: the
        // check of the database itself says what is wrong.
        const QString problem = problemOf(DbPath);
        failure = (problem.isEmpty() ? e.description() : problem) + QStringLiteral("，未备份。");
    }
    if (failure.isEmpty()) {
        // The finished copy is checked on its own; until it passes, the older backup keeps its
        // name and content.
        const QString problem = problemOf(part);
        if (!problem.isEmpty()) failure = problem + QStringLiteral("，未备份。");
    }
    if (failure.isEmpty() && !QFile::setPermissions(part, kOwnerOnly))
        failure = QStringLiteral("无法设置“%1”的权限").arg(part);
    if (failure.isEmpty()) failure = syncAndRename(part, target);
    // Cleans up after a failed step. After a successful rename the ".part" name no longer exists.
    if (!failure.isEmpty()) QFile::remove(part);
    return failure;
}

QString RestoreDatabase(const QString &folder)
{
    const QString backup = FolderWithSlash(folder) + BackupFileName;
    // A connection left open would keep working on the old file after the rename has put another
    // one under its name.
    closeDatabaseForReal();
    const QString part = DbPath + ".part";
    const QString kept = DbPath + BeforeRestoreSuffix;
    QString failure = copyBytes(backup, part);
    if (failure.isEmpty()) {
        const QString problem = problemOf(part);
        if (!problem.isEmpty()) failure = QStringLiteral("备份文件“%1”不能使用：%2，数据库未恢复。").arg(backup, problem);
    }
    // The restored database is the shop's own, whatever mode the backup had.
    const QFileDevice::Permissions mode = QFileInfo::exists(DbPath) ? QFile::permissions(DbPath) : kOwnerOnly;
    if (failure.isEmpty() && !QFile::setPermissions(part, mode))
        failure = QStringLiteral("无法设置“%1”的权限").arg(part);
    // The database being replaced stays beside it until the next restore.
    if (failure.isEmpty() && QFileInfo::exists(DbPath)) {
        // The current database is copied, not moved, so DbPath keeps naming a complete file until
        // the final rename.
        failure = copyBytes(DbPath, kept + ".part");
        if (failure.isEmpty() && !QFile::setPermissions(kept + ".part", kOwnerOnly))
            failure = QStringLiteral("无法设置“%1”的权限").arg(kept + ".part");
        if (failure.isEmpty()) failure = syncAndRename(kept + ".part", kept);
        QFile::remove(kept + ".part");
    }
    if (failure.isEmpty()) failure = syncAndRename(part, DbPath);
    if (!failure.isEmpty()) QFile::remove(part);
    return failure;
}
