/*
 * Takes a cash payment for a whole sale on top of PayWindow: the change label follows each edit of
 * the cash field, and OK checks the amount before handing the sale to the inherited post().
 */
#include "FrmMpay.h"

#include "Money.h"
#include "MsgBox.h"
#include "Numbers.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

FrmMpay::FrmMpay(const GoodsSale &sale, const QString &memberName, QWidget *parent)
    : PayWindow(sale, memberName, QStringLiteral("现金结账"), parent)
{
    setObjectName("FrmMpay");
    txtXjfk = new QLineEdit(this);
    txtXjfk->setObjectName("txtXjfk");
    lblZlje = new QLabel(this);
    lblZlje->setObjectName("lblZlje");
    form->addRow(QStringLiteral("现金付款："), withYuan(txtXjfk));
    form->addRow(QStringLiteral("找零金额："), withYuan(lblZlje));
    connect(txtXjfk, &QLineEdit::textChanged, this, [this](const QString &text) {
        lblZlje->setText(ChangeText(ParseNum(text), this->sale.total));
    });
    connect(cmdOK, &QPushButton::clicked, this, &FrmMpay::cmdOK_Click);

    // Set after the connect above, so prefilling the total also fills the change label.
    txtXjfk->setText(FormatNum(sale.total));
    txtXjfk->selectAll();
}

void FrmMpay::cmdOK_Click()
{
    const double cash = ParseNum(txtXjfk->text());
    if (!MoneyInRange(cash)) {
        ShowWarning(MoneyRangeText(QStringLiteral("现金付款金额")));
        return;
    }
    if (RoundMoney(sale.total) > RoundMoney(cash)) {
        ShowWarning(QStringLiteral("付款不足！"));
        return;
    }
    // The sale total is posted, not the cash typed; the change is only shown.
    post({false, 0, sale.total, {}}, QStringLiteral("提交中..."));
}
