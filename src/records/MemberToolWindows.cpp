#include "MemberToolWindows.h"

#include "DbWork.h"
#include "DeskState.h"
#include "FrmAddremind.h"
#include "FrmRemind.h"
#include "Globals.h"
#include "MsgBox.h"
#include "WindowRegistry.h"
#include "frmGj.h"
#include "frmGs.h"
#include "frmVP.h"

#include <QCheckBox>

namespace {

void openReminders(QWidget *parent, ReminderArgs args)
{
    FrmRemind window(parent);
    // At start-up the window closes unseen (storing its choice) unless
    // something is due and the operator wants to see it.
    if (args.atStartup && !(window.HasReminders() && window.chkShow->isChecked()))
        window.done(QDialog::Rejected);
    else
        window.exec();
}

bool openEventEditor(QWidget *parent, EventEditorArgs args)
{
    FrmAddremind editor(parent);
    editor.SetMode(args.mode, args.id);
    editor.exec();
    return editor.IsOK;
}

bool openCardLoss(QWidget *parent)
{
    const DeskState *desk = DeskState::current();
    frmGs window(desk ? desk->selectedListMember() : QString(), parent);
    window.exec();
    return window.IsOK;
}

void openAdvancedSearch(QWidget *parent)
{
    frmGj window(parent);
    window.exec();
}

void openPhoto(QWidget *parent, const QString &memberId)
{
    QString path;
    if (!RunDbWork([&] {
            Connection conn;
            conn.open(ConnStr);
            path = conn.scalar("select photo from mber where id = ?", {memberId}).toString();
        }))
        return;
    ShowPhoto(parent, path);
}

} // namespace

void RegisterMemberToolWindows()
{
    Open::FrmRemind = openReminders;
    Open::FrmAddremind = openEventEditor;
    Open::frmGs = openCardLoss;
    Open::frmGj = openAdvancedSearch;
    Open::frmVP = openPhoto;
}
