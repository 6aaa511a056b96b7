#include "frmAddDz.h"

#include "Forms.h"
#include "MsgBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmAddDz::frmAddDz(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmAddDz");
    setWindowTitle(QStringLiteral("添加打折"));

    comLb = MakeCombo(this, "comLb");
    txtZk = MakeBox(this, "txtZk");
    auto *zkRow = new QHBoxLayout;
    zkRow->addWidget(txtZk);
    zkRow->addWidget(new QLabel(QStringLiteral("%"), this));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("会员类别："), comLb);
    form->addRow(QStringLiteral("折扣："), zkRow);

    cmdAdd = MakeButton(this, "cmdAdd", QStringLiteral("添加(&A)"));
    cmdAdd->setDefault(true);
    cmdCC = MakeButton(this, "cmdCC", QStringLiteral("取消(&C)"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(ButtonRow({cmdAdd, cmdCC}));

    connect(cmdAdd, &QPushButton::clicked, this, &frmAddDz::cmdAdd_Click);
    connect(cmdCC, &QPushButton::clicked, this, [this] {
        IsOK = false;
        reject();
    });
}

void frmAddDz::cmdAdd_Click()
{
    if (comLb->currentText().isEmpty() || txtZk->text().isEmpty()) {
        ShowWarning(QStringLiteral("请将信息填写完整！"));
        return;
    }
    if (!TypedAmount(txtZk->text())) {
        ShowWarning(QStringLiteral("折扣超出允许的范围！"));
        return;
    }
    IsOK = true;
    accept();
}

bool frmAddDz::rateTyped() const
{
    return TypedAmount(txtZk->text()).value_or(0) != 0;
}

double frmAddDz::rate() const
{
    return rateTyped() ? TypedAmount(txtZk->text()).value_or(0) : 100;
}
