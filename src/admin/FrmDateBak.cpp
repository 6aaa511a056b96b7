/*
 * Backs up the database into a folder the operator picks, or restores it from one. Both handlers
 * ask for the folder first and end without effect when none is picked. The work itself is done by
 * BackupDatabase and RestoreDatabase, which return an empty text on success and otherwise the
 * message to show.
 */
#include "FrmDateBak.h"

#include "DbBackup.h"
#include "Forms.h"
#include "MsgBox.h"
#include "ProgressWindows.h"
#include "ShellOpen.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Moves the button, created as a child of the dialog, into a new group box; the stretch on both
// sides keeps it centred.
QGroupBox *frameAround(QWidget *parent, const QString &title, QPushButton *button)
{
    auto *frame = new QGroupBox(title, parent);
    auto *row = new QHBoxLayout(frame);
    button->setParent(frame);
    row->addStretch();
    row->addWidget(button);
    row->addStretch();
    return frame;
}

} // namespace

FrmDateBak::FrmDateBak(QWidget *parent, frmS *busy) : QDialog(parent)
{
    setObjectName("FrmDateBak");
    setWindowTitle(QStringLiteral("数据库备份/恢复"));

    cmdBak = MakeButton(this, "cmdBak", QStringLiteral("立即备份(&B)"));
    cmdR = MakeButton(this, "cmdR", QStringLiteral("立即恢复(&R)"));
    cmdClose = MakeButton(this, "cmdClose", QStringLiteral("关闭(&C)"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frameAround(this, QStringLiteral("数据备份"), cmdBak));
    layout->addWidget(frameAround(this, QStringLiteral("数据恢复"), cmdR));
    layout->addLayout(ButtonRow({cmdClose}));

    connect(cmdBak, &QPushButton::clicked, this, &FrmDateBak::cmdBak_Click);
    connect(cmdR, &QPushButton::clicked, this, &FrmDateBak::cmdR_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // busy may be null, its default; when given, it is closed only after the dialog is fully
    // built.
    if (busy) busy->close();
}

void FrmDateBak::cmdBak_Click()
{
    const QString folder = BrowseFolder(this, QStringLiteral("请选择备份数据存放的文件夹："));
    if (folder.isEmpty()) return;
    const QString failure = BackupDatabase(folder);
    if (failure.isEmpty())
        ShowInfo(QStringLiteral("备份成功！"));
    else
        ShowWarning(failure, QStringLiteral("错误"));
}

void FrmDateBak::cmdR_Click()
{
    const QString folder = BrowseFolder(this, QStringLiteral("请选择要恢复的数据存放的文件夹："));
    if (folder.isEmpty()) return;
    // The file is looked for before the question is asked, so a wrong folder is reported without a
    // confirmation.
    if (!QFileInfo::exists(FolderWithSlash(folder) + BackupFileName)) {
        ShowWarning(QStringLiteral("该文件夹不存在本软件的数据库！"));
        return;
    }
    // Only an explicit Yes goes on to replace the data; with every other result the handler
    // returns before RestoreDatabase.
    if (ShowMsg(QStringLiteral("您确实要恢复数据库吗？"), QStringLiteral("数据库还原确认"), QMessageBox::Question,
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    const QString failure = RestoreDatabase(folder);
    if (failure.isEmpty())
        ShowInfo(QStringLiteral("数据库恢复成功！"));
    else
        ShowError(failure, QStringLiteral("错误"));
}
