#include "FrmAddMemLv.h"

#include "Forms.h"
#include "MsgBox.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FrmAddMemLv::FrmAddMemLv(QWidget *parent) : QDialog(parent)
{
    setObjectName("FrmAddMemLv");
    setWindowTitle(QStringLiteral("增加会员类别"));

    auto *frame = new QGroupBox(QStringLiteral("会员类别设置"), this);
    auto *form = new QFormLayout(frame);
    txtName = MakeBox(frame, "txtName");
    form->addRow(QStringLiteral("等级名称："), txtName);
    txtZk = MakeBox(frame, "txtZk");
    auto *zkRow = new QHBoxLayout;
    zkRow->addWidget(txtZk);
    zkRow->addWidget(new QLabel(QStringLiteral("%"), frame));
    form->addRow(QStringLiteral("享有折扣："), zkRow);
    txtCsje = MakeBox(frame, "txtCsje", "0");
    form->addRow(QStringLiteral("初始金额："), txtCsje);
    txtCsjf = MakeBox(frame, "txtCsjf", "0");
    form->addRow(QStringLiteral("初始积分："), txtCsjf);

    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("确定(&O)"));
    cmdOK->setDefault(true);
    cmdCC = MakeButton(this, "cmdCC", QStringLiteral("取消(&C)"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(ButtonRow({cmdOK, cmdCC}));

    connect(cmdOK, &QPushButton::clicked, this, &FrmAddMemLv::cmdOK_Click);
    connect(cmdCC, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmAddMemLv::cmdOK_Click()
{
    if (txtName->text().isEmpty()) {
        ShowWarning(QStringLiteral("等级名称不能为空！"));
        return;
    }
    if (txtZk->text().isEmpty() || txtZk->text() == "0") txtZk->setText("100");
    if (!TypedAmount(txtZk->text())) {
        ShowWarning(QStringLiteral("享有折扣超出允许的范围！"));
        return;
    }
    if (!TypedAmount(txtCsje->text())) {
        ShowWarning(QStringLiteral("初始金额超出允许的范围！"));
        return;
    }
    if (!TypedPoints(txtCsjf->text())) {
        ShowWarning(QStringLiteral("初始积分超出允许的范围！"));
        return;
    }
    IsOK = true;
    accept();
}

LevelEntry FrmAddMemLv::entry() const
{
    return LevelEntry{txtName->text(), TypedAmount(txtCsje->text()).value_or(0),
                      TypedPoints(txtCsjf->text()).value_or(0), TypedAmount(txtZk->text()).value_or(100)};
}
