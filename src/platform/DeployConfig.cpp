#include "DeployConfig.h"

#include "ProgramFolder.h"

#include <QFileInfo>
#include <QMutex>
#include <QSettings>
#include <QVariantMap>

namespace {

struct Loaded {
    bool done = false;
    QVariantMap values;
    QString error;
};

Loaded &loaded()
{
    static Loaded state;
    return state;
}

void load()
{
    Loaded &s = loaded();
    s = Loaded{};
    s.done = true;
    const QString path = DeployConfig::iniPath();
    const QFileInfo info(path);
    if (!info.exists()) {
        s.error = QStringLiteral("找不到部署设置文件 %1").arg(path);
        return;
    }
    if (!info.isReadable()) {
        s.error = QStringLiteral("无法读取部署设置文件 %1").arg(path);
        return;
    }
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) {
        s.error = QStringLiteral("部署设置文件 %1 格式错误").arg(path);
        return;
    }
    for (const QString &key : ini.allKeys()) s.values.insert(key, ini.value(key));
}

const QVariantMap &values()
{
    if (!loaded().done) load();
    return loaded().values;
}

} // namespace

namespace DeployConfig {

QString programFolder()
{
    return ProgramFolder::path();
}

QString iniPath()
{
    return programFolder() + "mbrdesk.ini";
}

void reload()
{
    load();
}

QString loadError()
{
    values();
    return loaded().error;
}

QString value(const QString &key, const QString &fallback)
{
    const auto &v = values();
    const auto it = v.constFind(key);
    return it == v.cend() ? fallback : it->toString();
}

QString databasePassword() { return value("DbPassword"); }
QString smsGatewayBase() { return value("SmsGatewayBase", "http://sms.example.invalid"); }
QString adminDefaultPassword() { return value("AdminDefaultPassword", "admin"); }
QString aboutWebsite() { return value("AboutWebsite", "http://www.example.invalid"); }
QString aboutTelephone() { return value("AboutTelephone", "400-000-0000"); }
QString productTitle() { return value("ProductTitle", QStringLiteral("Velmora会员管理系统")); }

QString portDevice(const QString &portName)
{
    const QString configured = value("Ports/" + portName);
    if (!configured.isEmpty()) return configured;
    // COM1 is the first serial device, and so on; LPTn the parallel ports.
    const QString upper = portName.trimmed().toUpper();
    bool ok = false;
    if (upper.startsWith("COM")) {
        const int n = upper.mid(3).toInt(&ok);
        if (ok && n >= 1) return QString("/dev/ttyS%1").arg(n - 1);
    } else if (upper.startsWith("LPT")) {
        const int n = upper.mid(3).toInt(&ok);
        if (ok && n >= 1) return QString("/dev/lp%1").arg(n - 1);
    }
    return {};
}

} // namespace DeployConfig
