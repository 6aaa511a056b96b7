#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The program folder and the deployment settings of "mbrdesk.ini" in it.
// The file is read once, on first use; tests may point it elsewhere with reload().
namespace DeployConfig {

// The program folder (see ProgramFolder.h); always ends in "/".
QString programFolder();
QString iniPath();

// Re-reads mbrdesk.ini (after the program folder or the file changed).
void reload();
// Empty when mbrdesk.ini could be read and holds a database password;
// otherwise what went wrong. Each value is read exactly as written after the
// first "=" of its line (blanks, commas, quotes and backslashes included).
QString loadError();
// Empty when ReaderBackend names a reader backend the reader library knows
// (letter case ignored) or is not set; otherwise what is wrong with it.
QString readerBackendError();
// Writes the keys ("Section/key" for a section) that the file lacks or leaves
// empty, with their values as written, and keeps everything else of it. "" or
// the failure.
QString addMissingKeys(const QList<QPair<QString, QString>> &entries);

QString databasePassword();
QString smsGatewayBase();
QString adminDefaultPassword();
QString aboutWebsite();
QString aboutTelephone();
QString productTitle();
// The device file behind a port name such as "COM1"; empty when none is known.
QString portDevice(const QString &portName);
// Any other key of the file, for the subsystems that keep their own keys there.
QString value(const QString &key, const QString &fallback = {});

} // namespace DeployConfig
