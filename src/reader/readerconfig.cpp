#include "readerconfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

ReaderConfig readReaderConfig()
{
    const QString home = qEnvironmentVariable("MBRDESK_HOME");
    const QDir folder(home.isEmpty() ? QCoreApplication::applicationDirPath() : home);
    const QSettings ini(folder.filePath(QStringLiteral("mbrdesk.ini")), QSettings::IniFormat);
    ReaderConfig config;
    config.backend = ini.value(QStringLiteral("ReaderBackend"), QStringLiteral("sim")).toString();
    config.simStatePath = folder.absoluteFilePath(
        ini.value(QStringLiteral("ReaderSimState"), QStringLiteral("reader-sim.json")).toString());
    return config;
}
