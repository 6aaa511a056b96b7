#pragma once

#include <QString>

// The backup copy of the database file, one per folder.
inline const QString BackupFileName = QStringLiteral("kqdbbak.zdb");

// The folder with a trailing "/" (a root already has one).
QString FolderWithSlash(const QString &folder);

// Copies the database file byte for byte to folder + "kqdbbak.zdb", replacing
// an older copy only once the new one is complete; a missing folder is
// created. The database is closed for real first. "" on success, else the
// failure's own description.
QString BackupDatabase(const QString &folder);

// Puts the backup of folder in place of the database file: the backup is
// copied beside the database first and only a complete copy replaces it, so a
// failure leaves the database as it was. "" on success, else the failure's
// description.
QString RestoreDatabase(const QString &folder);
