/*
 * Builds the form for a lower bound, an upper bound and a bonus, all in yuan. The base class
 * supplies the rows layout and the OK button, so its constructor must have run before these fields
 * are added. The typed text is not checked here; FrmCzgz fills and reads the boxes directly.
 */
#include "FrmAddcz1.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FrmAddcz1::FrmAddcz1(QWidget *parent) : RuleEntryDialog(parent, "FrmAddcz1", QStringLiteral("增加充值规则"))
{
    txt1 = new QLineEdit(this);
    txt1->setObjectName("txt1");
    txt2 = new QLineEdit(this);
    txt2->setObjectName("txt2");
    txtJe = new QLineEdit(this);
    txtJe->setObjectName("txtJe");

    auto *band = new QHBoxLayout;
    band->addWidget(new QLabel(QStringLiteral("充值金额从"), this));
    band->addWidget(txt1);
    band->addWidget(new QLabel(QStringLiteral("元至"), this));
    band->addWidget(txt2);
    band->addWidget(new QLabel(QStringLiteral("元之间"), this));
    auto *bonus = new QHBoxLayout;
    bonus->addWidget(new QLabel(QStringLiteral("赠送金额："), this));
    bonus->addWidget(txtJe);
    bonus->addWidget(new QLabel(QStringLiteral("元"), this));
    bonus->addStretch();
    rows->addLayout(band);
    rows->addLayout(bonus);
    rows->addWidget(new QLabel(QStringLiteral("赠送金额将直接增加到在充值卡里面。"), this));
    // Chained in pairs, each starting where the last one ended, so Tab runs through the three
    // boxes to OK.
    setTabOrder(txt1, txt2);
    setTabOrder(txt2, txtJe);
    setTabOrder(txtJe, cmdOK);
    txt1->setFocus();
}
