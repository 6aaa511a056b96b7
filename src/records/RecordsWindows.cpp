#include "RecordsWindows.h"

#include "FrmAddmem.h"
#include "FrmMemLv.h"
#include "MsgBox.h"
#include "WindowRegistry.h"
#include "db/DbError.h"

namespace {

bool openMemberEditor(QWidget *parent, const QString &memberId)
{
    FrmAddmem editor(parent);
    if (!memberId.isEmpty()) {
        try {
            if (!editor.ReadInfo(memberId)) return false;
        } catch (const DbError &e) {
            ShowError(e.description());
            return true;
        }
    }
    editor.exec();
    return true;
}

} // namespace

void RegisterRecordsWindows()
{
    Open::FrmAddmem = openMemberEditor;
    Open::FrmMemLv = OpenClosingBusy<FrmMemLv>;
}
