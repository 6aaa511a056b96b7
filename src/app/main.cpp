#include "AdminWindows.h"
#include "DeployConfig.h"
#include "db/Engine.h"
#include "FrmLogin.h"
#include "FrmMain.h"
#include "ProgressWindows.h"
#include "GoodsWindows.h"
#include "MemberToolWindows.h"
#include "RecordsWindows.h"
#include "ReportWindows.h"
#include "RechargeWindows.h"
#include "ReturnWindows.h"
#include "SaleWindows.h"
#include "SmsWindows.h"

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
    RegisterMemberToolWindows();
    RegisterSaleWindows();
    RegisterRechargeWindows();
    RegisterReturnWindows();
    RegisterSmsWindows();
    RegisterGoodsWindows();
    RegisterAdminWindows();
    RegisterReportWindows();

    FrmLogin login;
    QObject::connect(&login, &FrmLogin::quitRequested, &app, &QApplication::quit);
    SetMainWindowOpener([&login](frmS *busy) {
        auto *main = new FrmMain;
        main->setAttribute(Qt::WA_DeleteOnClose);
        // After a handover the login window is back, waiting for the next operator.
        QObject::connect(main, &QObject::destroyed, qApp, [&login] {
            if (login.isHidden()) QApplication::quit();
        });
        main->show();
        if (busy) busy->close();
    });
    if (!login.startUp()) return 0;
    login.show();
    const int code = app.exec();
    Connection::closeForReal();
    return code;
}
