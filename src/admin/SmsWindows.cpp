#include "SmsWindows.h"

#include "MsgBox.h"
#include "WindowRegistry.h"
#include "db/DbError.h"
#include "frmDxLogin.h"
#include "frmDxMoban.h"

#include <memory>

namespace {

QVariant openAccount(QWidget *parent, const QVariantMap &)
{
    frmDxLogin window(parent);
    window.exec();
    return {};
}

QVariant openTemplates(QWidget *parent, const QVariantMap &)
{
    std::unique_ptr<frmDxMoban> window;
    try {
        window = std::make_unique<frmDxMoban>(parent);
    } catch (const DbError &e) {
        ShowError(e.description());
        return {};
    }
    window->exec();
    return {};
}

} // namespace

void RegisterSmsWindows()
{
    RegisterWindow("frmDxLogin", openAccount);
    RegisterWindow("frmDxMoban", openTemplates);
}
