#include "DeployConfig.h"
#include "db/Engine.h"
#include "FrmLogin.h"
#include "FrmMain.h"
#include "ProgressWindows.h"
#include "RecordsWindows.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("mbrdesk");
    QApplication::setApplicationVersion(MBRDESK_VERSION);
    QApplication::setQuitOnLastWindowClosed(false);

    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Chinese, QLocale::China), "qtbase", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    RegisterRecordsWindows();

    FrmLogin login;
    QObject::connect(&login, &FrmLogin::quitRequested, &app, &QApplication::quit);
    SetMainWindowOpener([](frmS *busy) {
        auto *main = new FrmMain;
        main->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(main, &QObject::destroyed, qApp, &QApplication::quit);
        main->show();
        if (busy) busy->close();
    });
    if (!login.startUp()) return 0;
    login.show();
    const int code = app.exec();
    Connection::closeForReal();
    return code;
}
