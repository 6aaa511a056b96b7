/*
 * Builds the shared frame of the rule entry dialogs, with an empty rows layout for the derived
 * dialog to fill and the two buttons that set IsOK before closing.
 */
#include "RuleEntryDialog.h"

#include "Forms.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

RuleEntryDialog::RuleEntryDialog(QWidget *parent, const QString &objectName, const QString &caption)
    : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("确定(&O)"));
    cmdCC = MakeButton(this, "cmdCC", QStringLiteral("取消(&C)"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCC);
    auto *layout = new QVBoxLayout(this);
    // Added ahead of the buttons, so rows that a derived constructor inserts later still appear
    // above them.
    rows = new QVBoxLayout;
    layout->addLayout(rows);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, [this] {
        IsOK = true;
        accept();
    });
    connect(cmdCC, &QPushButton::clicked, this, [this] {
        // Clears a true left by an earlier OK when the same dialog is shown again.
        IsOK = false;
        reject();
    });
}
