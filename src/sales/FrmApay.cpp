/*
 * Takes payment split between the member's balance and cash. Each tick or keystroke leads to
 * sumTender, which keeps NowJe and the change label in step with the boxes. OK checks the parts
 * against the total, asks for the password when the card is ticked, and hands both parts to the
 * base class's post.
 */
#include "FrmApay.h"

#include "FrmPaychar.h"
#include "Money.h"
#include "MsgBox.h"
#include "Numbers.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

FrmApay::FrmApay(const GoodsSale &sale, const QString &memberName, QWidget *parent)
    : PayWindow(sale, memberName, QStringLiteral("两种方式结合付款"), parent)
{
    setObjectName("FrmApay");
    chkCzk = new QCheckBox(QStringLiteral("储值卡："), this);
    chkCzk->setObjectName("chkCzk");
    txtCzk = new QLineEdit(this);
    txtCzk->setObjectName("txtCzk");
    chkXj = new QCheckBox(QStringLiteral("现  金："), this);
    chkXj->setObjectName("chkXj");
    txtXj = new QLineEdit(this);
    txtXj->setObjectName("txtXj");
    lblZlje = new QLabel(this);
    lblZlje->setObjectName("lblZlje");

    auto *frame = new QGroupBox(QStringLiteral("付款方式"), this);
    auto *tender = new QFormLayout(frame);
    tender->addRow(chkCzk, withYuan(txtCzk));
    tender->addRow(chkXj, withYuan(txtXj));
    form->addRow(frame);
    form->addRow(QStringLiteral("找零金额："), withYuan(lblZlje));

    // The boxes are ticked before the signals are connected, so tick does not run while the window
    // is being built.
    for (auto [check, box] : {std::pair{chkCzk, txtCzk}, std::pair{chkXj, txtXj}}) {
        check->setChecked(true);
        connect(check, &QCheckBox::toggled, this, [this, check, box] { tick(check, box); });
        connect(box, &QLineEdit::textChanged, this, &FrmApay::sumTender);
    }
    connect(cmdOK, &QPushButton::clicked, this, &FrmApay::cmdOK_Click);
}

void FrmApay::tick(QCheckBox *check, QLineEdit *box)
{
    // Enabled first, because a disabled box cannot take the focus.
    box->setEnabled(check->isChecked());
    if (check->isChecked())
        box->setFocus();
    else
        box->clear();
    // Needed even after clear(), which sends no change signal when the box was already empty.
    sumTender();
}

void FrmApay::sumTender()
{
    NowJe = Money9(cardPart() + cashPart());
    lblZlje->setText(ChangeText(NowJe, sale.total));
}

double FrmApay::cardPart() const
{
    return chkCzk->isChecked() ? ParseNum(txtCzk->text()) : 0;
}

double FrmApay::cashPart() const
{
    return chkXj->isChecked() ? ParseNum(txtXj->text()) : 0;
}

void FrmApay::cmdOK_Click()
{
    // A negative part would credit the balance or hide a shortfall.
    if (cardPart() < 0 || cashPart() < 0) {
        ShowWarning(QStringLiteral("付款金额不能为负数！"));
        return;
    }
    // The sum is tested as well, since two parts that fit alone need not fit together.
    if (!MoneyInRange(cardPart()) || !MoneyInRange(cashPart()) || !MoneyInRange(NowJe)) {
        ShowWarning(MoneyRangeText(QStringLiteral("付款金额")));
        return;
    }
    if (NowJe < sale.total) {
        ShowWarning(QStringLiteral("付费不足！"));
        return;
    }
    if (cardPart() > sale.total) {
        ShowWarning(QStringLiteral("储值卡付款金额不能大于消费金额！"));
        txtCzk->selectAll();
        txtCzk->setFocus();
        return;
    }
    if (!chkCzk->isChecked()) {
        // Records the total as cash, not the amount handed over: 120 tendered for 100 posts 100,
        // and the 20 is change.
        post({false, 0, sale.total, {}});
        return;
    }
    cmdOK->setEnabled(false);
    FrmPaychar prompt(this);
    prompt.exec();
    cmdOK->setEnabled(true);
    if (!prompt.IsOK) return;
    // Cash is whatever the rounded card part leaves, so the parts add up to the total. With a
    // total of 100, card 60 and cash 50, the change shown is 10 and the posting is 60 and 40.
    const double card = RoundMoney(cardPart());
    post({true, card, Money9(sale.total - card), prompt.txtPwd->text()});
}
