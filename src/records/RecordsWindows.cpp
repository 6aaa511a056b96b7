#include "RecordsWindows.h"

#include "FrmAddmem.h"
#include "FrmMemLv.h"
#include "MsgBox.h"
#include "ProgressWindows.h"
#include "WindowRegistry.h"
#include "db/DbError.h"

namespace {

QVariant openMemberEditor(QWidget *parent, const QVariantMap &args)
{
    FrmAddmem editor(parent);
    if (args.contains("ReadInfo")) {
        try {
            if (!editor.ReadInfo(args.value("ReadInfo").toString())) return false;
        } catch (const DbError &e) {
            ShowError(e.description());
            return true;
        }
    }
    editor.exec();
    return true;
}

QVariant openLevels(QWidget *parent, const QVariantMap &args)
{
    FrmMemLv window(parent, qobject_cast<frmS *>(args.value("busy").value<QObject *>()));
    window.exec();
    return {};
}

} // namespace

void RegisterRecordsWindows()
{
    RegisterWindow("FrmAddmem", openMemberEditor);
    RegisterWindow("FrmMemLv", openLevels);
}
