#pragma once

// Where the shop's files live, the same for the program, its tools and the
// libraries they load; only Qt Core is needed.

#include <QCoreApplication>
#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

namespace ProgramFolder {

// $MBRDESK_HOME when set; else the executable's folder when it holds
// mbrdesk.ini (a portable folder); else the per-user data folder of mbrdesk
// (~/.local/share/mbrdesk), so that no build or install ever holds the data.
// The tools use the same folder as the program whatever their own names are.
// Always ends in "/".
inline QString path()
{
    QString dir = qEnvironmentVariable("MBRDESK_HOME");
    if (dir.isEmpty()) {
        const QString exeDir = QCoreApplication::applicationDirPath();
        dir = QFileInfo::exists(exeDir + "/mbrdesk.ini")
                  ? exeDir
                  : QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/mbrdesk";
    }
    dir = QDir::fromNativeSeparators(dir);
    if (!dir.endsWith('/')) dir += '/';
    return dir;
}

// Makes a folder of the shop's files that is missing, open to the shop's
// account alone (0700), its missing parents as the account's umask makes
// them; whether the folder exists now.
inline bool make(const QString &folder)
{
    const QString clean = QDir::cleanPath(folder);
    if (QFileInfo(clean).isDir()) return true;
    if (!QDir().mkpath(QFileInfo(clean).path())) return false;
    return QDir().mkdir(clean, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner) ||
           QFileInfo(clean).isDir();
}

// A file the program ships (skins, help, the workbook template), taken from
// the program folder when the shop keeps its own copy there, else from beside
// the executable, else from the install's folder of read-only files
// (share/mbrdesk-resources, never the data folder). When none holds it, the
// program folder's path, so that the caller reports it missing there.
inline QString resource(const QString &name)
{
    const QString exeDir = QCoreApplication::applicationDirPath();
    const QString places[] = {path(), exeDir + "/", exeDir + "/" MBRDESK_DATA_FROM_BIN "/"};
    for (const QString &place : places)
        if (QFileInfo::exists(place + name)) return place + name;
    return path() + name;
}

// A component library of this build or install: beside the executable or in
// the installed library folder; empty when neither holds it.
inline QString library(const QString &fileName)
{
    const QString exeDir = QCoreApplication::applicationDirPath();
    for (const QString &place : {exeDir, exeDir + "/" MBRDESK_LIB_FROM_BIN})
        if (QFileInfo::exists(place + "/" + fileName)) return QDir::cleanPath(place + "/" + fileName);
    return {};
}

} // namespace ProgramFolder
