#include "AdminWindows.h"
#include "DeployConfig.h"
#include "DeskApplication.h"
#include "FrmLogin.h"
#include "FrmMain.h"
#include "GoodsWindows.h"
#include "MemberToolWindows.h"
#include "MsgBox.h"
#include "ProgramFolder.h"
#include "ProgressWindows.h"
#include "RechargeWindows.h"
#include "RecordsWindows.h"
#include "ReportWindows.h"
#include "ReturnWindows.h"
#include "SaleWindows.h"
#include "SelfRegister.h"
#include "SmsWindows.h"
#include "ctlregistry.h"
#include "db/Engine.h"
#include "tarnwickicrw.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPointer>
#include <QTimer>
#include <QTranslator>

#include <cstdio>

namespace {

// The card reader control of this build or install is the one the program
// uses: another build or install may have registered its own in the same
// program folder, or none is registered yet.
void RegisterOwnControl()
{
    const QString own = ProgramFolder::library("libTarnwickICRW.so");
    if (own.isEmpty()) return;
    const auto registered = ctl::registry::findProgId(QLatin1String(tarnwick::ControlProgId));
    if (registered && QFileInfo(registered->library).canonicalFilePath() == QFileInfo(own).canonicalFilePath())
        return;
    QString error;
    // Connecting the reader names the failure when the control stays unregistered.
    if (!RunSelfRegistration(own, false, &error))
        std::fprintf(stderr, "mbrdesk: cannot register the card reader control: %s\n", qPrintable(error));
}

// --start-check: starts as usual up to the login window, writes every message
// box to stderr instead of showing it (answering No, so that start-up goes on),
// writes the login window's caption to stdout and ends. For checking an install:
// a start-up that showed any box has failed the check.
int StartCheckBoxes = 0;

void PrepareStartCheck()
{
    SetMsgHook([](const MsgRequest &box) {
        ++StartCheckBoxes;
        std::fprintf(stderr, "message box \"%s\": %s\n", qPrintable(box.title), qPrintable(box.text));
        return box.buttons.testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok;
    });
}

} // namespace

int main(int argc, char *argv[])
{
    DeskApplication app(argc, argv);
    QApplication::setApplicationName("mbrdesk");
    QApplication::setApplicationVersion(MBRDESK_VERSION);
    QApplication::setQuitOnLastWindowClosed(false);

    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Chinese, QLocale::China), "qtbase", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    const bool startCheck = app.arguments().contains(QStringLiteral("--start-check"));
    if (startCheck) PrepareStartCheck();
    RegisterOwnControl();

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
    if (!login.startUp()) return 1;
    login.show();
    if (startCheck)
        QTimer::singleShot(0, &login, [&login] {
            std::printf("%s\n", qPrintable(login.windowTitle()));
            QApplication::quit();
        });
    const int code = app.exec();
    Connection::closeForReal();
    return StartCheckBoxes > 0 ? 1 : code;
}
