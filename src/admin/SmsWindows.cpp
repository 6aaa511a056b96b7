/*
 * Registers the openers of the two SMS windows, each of which runs its window modally on the stack
 * of the call.
 */
#include "SmsWindows.h"

#include "DbWork.h"
#include "MsgBox.h"
#include "WindowRegistry.h"
#include "db/DbError.h"
#include "frmDxLogin.h"
#include "frmDxMoban.h"

#include <memory>

namespace {

void openAccount(QWidget *parent)
{
    frmDxLogin window(parent);
    window.exec();
}

void openTemplates(QWidget *parent)
{
    std::unique_ptr<frmDxMoban> window;
    // The constructor reads the settings and may throw; window then stays null and nothing opens.
    // exec() stands outside, so the connection is closed while the operator edits.
    if (!RunDbWork([&] { window = std::make_unique<frmDxMoban>(parent); })) return;
    window->exec();
}

} // namespace

void RegisterSmsWindows()
{
    Open::frmDxLogin = openAccount;
    Open::frmDxMoban = openTemplates;
}
