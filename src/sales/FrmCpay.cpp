/*
 * Pays the whole total from the member's balance. The constructor shows the current balance for
 * information, and OK hands the total and the typed password to the base class's post.
 */
#include "FrmCpay.h"

#include "DbWork.h"
#include "Globals.h"
#include "MsgBox.h"
#include "Numbers.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

FrmCpay::FrmCpay(const GoodsSale &sale, const QString &memberName, QWidget *parent)
    : PayWindow(sale, memberName, QStringLiteral("会员卡结账"), parent)
{
    setObjectName("FrmCpay");
    lblKnye = new QLabel(this);
    lblKnye->setObjectName("lblKnye");
    txtPwd = new QLineEdit(this);
    txtPwd->setObjectName("txtPwd");
    txtPwd->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("卡内余额："), withYuan(lblKnye));
    form->addRow(QStringLiteral("会员密码："), txtPwd);
    connect(cmdOK, &QPushButton::clicked, this, &FrmCpay::cmdOK_Click);

    RunDbWork([&] {
        Connection conn;
        conn.open(ConnStr);
        const QVariant ye = conn.scalar("select ye from mber where id = ?", {sale.memberId});
        // A missing member gives an invalid value and an unset balance a null one; the label stays
        // empty for both instead of showing 0.
        if (ye.isValid() && !ye.isNull()) lblKnye->setText(FormatNum(ye.toDouble()));
    });
}

void FrmCpay::cmdOK_Click()
{
    const auto outcome = post({true, sale.total, 0, txtPwd->text()}, QStringLiteral("提交中..."));
    // A wrong password is selected for retyping; other outcomes leave the focus alone.
    if (outcome == PostOutcome::WrongPassword) {
        txtPwd->selectAll();
        txtPwd->setFocus();
    }
}
