#include "frmSzjf.h"

#include "Forms.h"
#include "MsgBox.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmSzjf::frmSzjf(const QString &levelName, const QString &threshold, QWidget *parent) : QDialog(parent)
{
    setObjectName("frmSzjf");
    setWindowTitle(QStringLiteral("设置升级所需积分"));

    lblLv = MakeLabel(this, "lblLv", QStringLiteral("等级名称：") + levelName);
    txtJf = new QLineEdit(threshold, this);
    txtJf->setObjectName("txtJf");
    txtJf->selectAll();
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("升级到此等级所需积分："), txtJf);
    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("确定(&O)"));
    cmdOK->setDefault(true);
    cmdCC = MakeButton(this, "cmdCC", QStringLiteral("取消(&O)"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblLv);
    layout->addLayout(form);
    layout->addLayout(ButtonRow({cmdOK, cmdCC}));

    connect(cmdOK, &QPushButton::clicked, this, &frmSzjf::cmdOK_Click);
    connect(cmdCC, &QPushButton::clicked, this, &QDialog::reject);
}

void frmSzjf::cmdOK_Click()
{
    if (txtJf->text().trimmed().isEmpty()) {
        ShowWarning(QStringLiteral("请您输入此等级所需积分！"));
        return;
    }
    if (!TypedPoints(txtJf->text())) {
        ShowWarning(QStringLiteral("积分超出允许的范围！"));
        return;
    }
    IsOK = true;
    accept();
}

int frmSzjf::points() const
{
    return TypedPoints(txtJf->text()).value_or(0);
}
