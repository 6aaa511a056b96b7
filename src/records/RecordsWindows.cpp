#include "RecordsWindows.h"

#include "DbWork.h"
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
        bool found = false;
        if (!RunDbWork([&] { found = editor.ReadInfo(memberId); })) return true;
        if (!found) return false;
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
