#include "ctlregistry.h"

#include "ProgramFolder.h"

#include <QFileInfo>
#include <QSettings>

namespace ctl::registry {

namespace {

QString typeLibKey(const Guid &id, const QString &version)
{
    return QStringLiteral("TypeLib/%1/%2").arg(id.toString(), version);
}

QString classKey(const Guid &clsid)
{
    return QStringLiteral("CLSID/") + clsid.toString();
}

QString progIdKey(const QString &progId)
{
    return QStringLiteral("ProgID/") + progId;
}

// Runs change on the registry file and writes it out; the first write in a
// new program folder makes that folder.
template <class Change>
bool update(Change change)
{
    if (!ProgramFolder::make(QFileInfo(filePath()).path()))
        return false;
    QSettings settings(filePath(), QSettings::IniFormat);
    if (!settings.isWritable())
        return false;
    change(settings);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace

QString filePath()
{
    const QString explicitPath = qEnvironmentVariable("MBRDESK_REGISTRY");
    if (!explicitPath.isEmpty())
        return explicitPath;
    return ProgramFolder::path() + QStringLiteral("registry.ini");
}

bool writeTypeLib(const TypeLibEntry &entry)
{
    return update([&](QSettings &settings) {
        settings.beginGroup(typeLibKey(entry.id, entry.version));
        settings.setValue(QStringLiteral("HelpText"), entry.helpText);
        settings.setValue(QStringLiteral("Library"), entry.library);
        settings.setValue(QStringLiteral("HelpDir"), QFileInfo(entry.library).absolutePath());
        settings.endGroup();
    });
}

bool removeTypeLib(const Guid &id, const QString &version)
{
    return update([&](QSettings &settings) { settings.remove(typeLibKey(id, version)); });
}

bool writeClass(const ClassEntry &entry)
{
    return update([&](QSettings &settings) {
        settings.beginGroup(classKey(entry.clsid));
        settings.setValue(QStringLiteral("TypeName"), entry.typeName);
        settings.setValue(QStringLiteral("ProgID"), entry.progId);
        settings.setValue(QStringLiteral("Library"), entry.library);
        settings.setValue(QStringLiteral("ThreadingModel"), QStringLiteral("Apartment"));
        if (entry.control) {
            settings.setValue(QStringLiteral("Control"), true);
            settings.setValue(QStringLiteral("ToolboxBitmap"), QStringLiteral("%1, %2").arg(entry.library).arg(entry.toolboxBitmap));
            settings.setValue(QStringLiteral("MiscStatus"), entry.miscStatus);
            settings.setValue(QStringLiteral("TypeLib"), entry.typeLib.toString());
            settings.setValue(QStringLiteral("Version"), entry.typeLibVersion);
        }
        settings.endGroup();
        settings.beginGroup(progIdKey(entry.progId));
        settings.setValue(QStringLiteral("TypeName"), entry.typeName);
        settings.setValue(QStringLiteral("CLSID"), entry.clsid.toString());
        settings.endGroup();
    });
}

bool removeClass(const Guid &clsid, const QString &progId)
{
    return update([&](QSettings &settings) {
        settings.remove(classKey(clsid));
        settings.remove(progIdKey(progId));
    });
}

std::optional<Registration> findProgId(const QString &progId)
{
    const QSettings settings(filePath(), QSettings::IniFormat);
    const std::optional<Guid> clsid =
        Guid::parse(settings.value(progIdKey(progId) + QStringLiteral("/CLSID")).toString().toStdString());
    if (!clsid)
        return std::nullopt;
    const QString library = settings.value(classKey(*clsid) + QStringLiteral("/Library")).toString();
    if (library.isEmpty())
        return std::nullopt;
    return Registration{*clsid, library};
}

} // namespace ctl::registry
