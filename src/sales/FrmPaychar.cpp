/*
 * Shows a masked password field with two buttons; OK sets IsOK and accepts, cancel only rejects,
 * so IsOK stays false however else the dialog ends.
 */
#include "FrmPaychar.h"

#include "Forms.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FrmPaychar::FrmPaychar(QWidget *parent) : QDialog(parent)
{
    setObjectName("FrmPaychar");
    setWindowTitle(QStringLiteral("输入密码"));
    txtPwd = new QLineEdit(this);
    txtPwd->setObjectName("txtPwd");
    txtPwd->setEchoMode(QLineEdit::Password);
    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("确定(&O)"));
    cmdCC = MakeButton(this, "cmdCC", QStringLiteral("取消(&C)"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(txtPwd);
    layout->addLayout(ButtonRow({cmdOK, cmdCC}));

    connect(cmdOK, &QPushButton::clicked, this, [this] {
        // Set before accept(), so whatever runs when the dialog finishes already sees the flag.
        IsOK = true;
        accept();
    });
    connect(cmdCC, &QPushButton::clicked, this, &QDialog::reject);
}
