#include "DbBackup.h"

#include "Globals.h"

#include <QDir>
#include <QFileInfo>
#include <filesystem>
#include <functional>
#include <system_error>

namespace {

namespace fs = std::filesystem;

fs::path pathOf(const QString &file)
{
    return fs::path(file.toStdString());
}

// Copies source to a temporary file beside target and, once check has
// accepted the copy (check gives "" or why not), renames it over target.
QString copyReplacing(const QString &source, const QString &target,
                      const std::function<QString(const QString &copy)> &check = {})
{
    const QString part = target + ".part";
    std::error_code error;
    fs::copy_file(pathOf(source), pathOf(part), fs::copy_options::overwrite_existing, error);
    QString failure = error ? QString::fromStdString(error.message()) : QString();
    if (failure.isEmpty() && check) failure = check(part);
    if (failure.isEmpty()) {
        fs::rename(pathOf(part), pathOf(target), error);
        if (error) failure = QString::fromStdString(error.message());
    }
    if (!failure.isEmpty()) fs::remove(pathOf(part), error);
    return failure;
}

// A file the program could not open must not replace the database.
QString opensAsDatabase(const QString &file)
{
    QString failure;
    try {
        Connection probe;
        probe.open("data source=" + file);
        probe.close();
    } catch (const DbError &e) {
        failure = e.description();
    }
    Connection::closeForReal(file);
    return failure;
}

// No handle may hold the file while it is copied or replaced.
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
    closeDatabaseForReal();
    return copyReplacing(DbPath, dir + BackupFileName);
}

QString RestoreDatabase(const QString &folder)
{
    const QString backup = FolderWithSlash(folder) + BackupFileName;
    closeDatabaseForReal();
    return copyReplacing(backup, DbPath, opensAsDatabase);
}
