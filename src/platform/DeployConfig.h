#pragma once

#include <QString>

// The program folder and the deployment settings of "mbrdesk.ini" in it.
// The file is read once, on first use; tests may point it elsewhere with reload().
namespace DeployConfig {

// The program folder (see ProgramFolder.h); always ends in "/".
QString programFolder();
QString iniPath();

// Re-reads mbrdesk.ini (after the program folder or the file changed).
void reload();
// Empty when mbrdesk.ini could be read; otherwise what went wrong.
QString loadError();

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
