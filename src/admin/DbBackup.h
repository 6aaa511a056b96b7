#pragma once

#include <QString>

// The backup copy of the database file, one per folder.
inline const QString BackupFileName = QStringLiteral("kqdbbak.zdb");
// Beside the database, the one a restore replaced, until the next restore.
inline const QString BeforeRestoreSuffix = QStringLiteral(".before-restore");

// The folder with a trailing "/" (a root already has one).
QString FolderWithSlash(const QString &folder);

// Writes a consistent copy of the database to folder + "kqdbbak.zdb" through
// the engine (other programs may write meanwhile), checks it, flushes it and
// only then puts it in place of an older copy; a missing folder is created. A
// damaged database is reported, not copied. "" on success, else the failure's
// own description.
QString BackupDatabase(const QString &folder);

// Puts the backup of folder in place of the database file. The backup is
// copied beside the database and must be a whole, undamaged database of the
// program; the database it replaces is kept as kqdb.zdb.before-restore, and
// the restored file keeps the database's owner-only mode. A failure or a
// refused backup leaves the database as it was. "" on success, else why not.
QString RestoreDatabase(const QString &folder);
