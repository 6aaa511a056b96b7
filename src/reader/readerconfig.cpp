#include "readerconfig.h"

#include "ProgramFolder.h"
#include "ReaderBackend.h"

#include <QDir>
#include <QSettings>

ReaderConfig readReaderConfig()
{
    const QDir folder(ProgramFolder::path());
    const QSettings ini(folder.filePath(QStringLiteral("mbrdesk.ini")), QSettings::IniFormat);
    ReaderConfig config;
    config.backend = ini.value(QLatin1String(ReaderBackend::Key), QLatin1String(ReaderBackend::Default)).toString();
    config.simStatePath = folder.absoluteFilePath(
        ini.value(QStringLiteral("ReaderSimState"), QStringLiteral("reader-sim.json")).toString());
    config.pcscReader = ini.value(QStringLiteral("PcscReader")).toString();
    return config;
}
