// Makes the delivered database "kqdb.zdb" in the program folder, encrypted with
// the password of mbrdesk.ini; writes a fresh random password there when none,
// and copies the workbook template there for the shop to adapt. A folder that
// already holds a database is left as it is.
#include "DeployConfig.h"
#include "ProgramFolder.h"
#include "ToolHelp.h"
#include "db/Engine.h"
#include "db/Schema.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cstdio>
#include <sys/stat.h>

namespace {

QString randomPassword()
{
    const char *alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789";
    QString pwd;
    for (int i = 0; i < 24; ++i) pwd += QChar(alphabet[QRandomGenerator::system()->bounded(56)]);
    return pwd;
}

int fail(const QString &text)
{
    std::fprintf(stderr, "mkdb: %s\n", text.toLocal8Bit().constData());
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (ToolHelp::printedOnRequest(argc, argv,
                                   "usage: mkdb [FOLDER]\n"
                                   "Makes kqdb.zdb in FOLDER (by default the program folder), writes a random\n"
                                   "DbPassword into its mbrdesk.ini when it has none, and copies m.xlsx there.\n"
                                   "An existing database is never overwritten.\n"))
        return 0;
    QCoreApplication app(argc, argv);
    umask(077);  // mbrdesk.ini and the database are for the shop account alone
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : DeployConfig::programFolder();
    if (argc > 1) qputenv("MBRDESK_HOME", folder.toLocal8Bit());
    const QString ini = DeployConfig::iniPath();
    const QString db = DeployConfig::programFolder() + "kqdb.zdb";
    if (QFileInfo::exists(db)) return fail("the database already exists: " + db);
    if (!ProgramFolder::make(DeployConfig::programFolder())) return fail("cannot make " + DeployConfig::programFolder());

    {
        DeployConfig::reload();
        // The other keys are written with their defaults so that they can be found and edited.
        QList<QPair<QString, QString>> defaults = {
            {"AdminDefaultPassword", DeployConfig::adminDefaultPassword()},
            {"SmsGatewayBase", DeployConfig::smsGatewayBase()},
            {"AboutWebsite", DeployConfig::aboutWebsite()},
            {"AboutTelephone", DeployConfig::aboutTelephone()},
            {"ProductTitle", DeployConfig::productTitle()},
            {"Ports/COM1", DeployConfig::portDevice("COM1")},
        };
        if (DeployConfig::databasePassword().isEmpty()) defaults.prepend({"DbPassword", randomPassword()});
        const QString failure = DeployConfig::addMissingKeys(defaults);
        if (!failure.isEmpty()) return fail(failure);
    }
    QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    DeployConfig::reload();
    try {
        createDatabase(db, DeployConfig::databasePassword(), DeployConfig::adminDefaultPassword());
    } catch (const DbError &e) {
        return fail(e.description());
    }
    std::printf("created %s\n", db.toLocal8Bit().constData());
    const QString workbook = DeployConfig::programFolder() + "m.xlsx";
    if (!QFileInfo::exists(workbook)) {
        const QString shipped = ProgramFolder::resource("m.xlsx");
        if (!QFile::copy(shipped, workbook)) return fail("cannot copy the workbook template " + shipped + " to " + workbook);
        // The shop edits its copy; the shipped one is often read-only.
        QFile::setPermissions(workbook, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return 0;
}
