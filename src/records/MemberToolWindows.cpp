#include "MemberToolWindows.h"

#include "FrmAddremind.h"
#include "FrmMain.h"
#include "FrmRemind.h"
#include "Globals.h"
#include "MsgBox.h"
#include "WindowRegistry.h"
#include "frmGj.h"
#include "frmGs.h"
#include "frmVP.h"

#include <QCheckBox>

namespace {

QVariant openReminders(QWidget *parent, const QVariantMap &args)
{
    FrmRemind window(parent);
    // At start-up the window closes unseen (storing its choice) unless
    // something is due and the operator wants to see it.
    if (args.value("atStartup").toBool() && !(window.HasReminders() && window.chkShow->isChecked()))
        window.done(QDialog::Rejected);
    else
        window.exec();
    return {};
}

QVariant openEventEditor(QWidget *parent, const QVariantMap &args)
{
    FrmAddremind editor(parent);
    editor.SetMode(args.value("SetMode", -1).toInt(), args.value("ID").toLongLong());
    editor.exec();
    return editor.IsOK;
}

QVariant openCardLoss(QWidget *parent, const QVariantMap &)
{
    FrmMain *main = FrmMain::instance();
    frmGs window(main ? main->PicGl->SelectedMemberId() : QString(), parent);
    window.exec();
    return window.IsOK;
}

QVariant openAdvancedSearch(QWidget *parent, const QVariantMap &)
{
    frmGj window(parent);
    window.exec();
    return {};
}

QVariant openPhoto(QWidget *parent, const QVariantMap &args)
{
    QString path;
    try {
        Connection conn;
        conn.open(ConnStr);
        path = conn.scalar("select photo from mber where id = ?", {args.value("MberID").toString()}).toString();
    } catch (const DbError &e) {
        ShowError(e.description());
        return {};
    }
    ShowPhoto(parent, path);
    return {};
}

} // namespace

void RegisterMemberToolWindows()
{
    RegisterWindow("FrmRemind", openReminders);
    RegisterWindow("FrmAddremind", openEventEditor);
    RegisterWindow("frmGs", openCardLoss);
    RegisterWindow("frmGj", openAdvancedSearch);
    RegisterWindow("frmVP", openPhoto);
}
