/*
 * Builds the form for one level's bonus percent on the rows layout of the base class. FrmCzgz
 * replaces the label text with the level's name, fills the box and reads it back after the dialog
 * closes.
 */
#include "FrmAddcz2.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

FrmAddcz2::FrmAddcz2(QWidget *parent) : RuleEntryDialog(parent, "FrmAddcz2", QStringLiteral("修改充值规则"))
{
    lblLv = new QLabel(QStringLiteral("会员等级："), this);
    lblLv->setObjectName("lblLv");
    txtBl = new QLineEdit(this);
    txtBl->setObjectName("txtBl");

    auto *ratio = new QHBoxLayout;
    ratio->addWidget(new QLabel(QStringLiteral("赠送比例："), this));
    ratio->addWidget(txtBl);
    ratio->addWidget(new QLabel(QStringLiteral("%"), this));
    ratio->addStretch();
    rows->addWidget(lblLv);
    rows->addLayout(ratio);
    rows->addWidget(new QLabel(QStringLiteral("实际充值金额=实缴金额+赠送金额"), this));
    txtBl->setFocus();
}
