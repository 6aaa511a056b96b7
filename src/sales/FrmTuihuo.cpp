/*
 * Takes back goods against one consumption, refunding to the stored balance or in cash. The
 * constructor fixes the member and the consumption from the desk, load() reads what can still be
 * refunded, and OK tests the typed amount against that figure before PostReturn decides. The
 * figure is renewed after each posting attempt that gets an answer, so a refusal leaves the dialog
 * open with the current limit.
 */
#include "FrmTuihuo.h"

#include "DbWork.h"
#include "DeskState.h"
#include "DialogLayout.h"
#include "Forms.h"
#include "Globals.h"
#include "MsgBox.h"
#include "Numbers.h"
#include "SaleReturn.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

FrmTuihuo::FrmTuihuo(QWidget *parent) : QDialog(parent)
{
    setObjectName("FrmTuihuo");
    setWindowTitle(QStringLiteral("退货"));
    const DeskState *desk = DeskState::current();
    // Without a desk the id stays empty and the consumption is 0.
    memberId_ = desk ? desk->member().id : QString();
    conId_ = desk ? desk->currentConsumption() : 0;

    lblKtje = new QLabel(QStringLiteral("可退金额："), this);
    lblKtje->setObjectName("lblKtje");
    txtThje = new QLineEdit(this);
    txtThje->setObjectName("txtThje");
    Opt1 = new QRadioButton(QStringLiteral("返还储值"), this);
    Opt1->setObjectName("Opt1");
    Opt2 = new QRadioButton(QStringLiteral("退还现金"), this);
    Opt2->setObjectName("Opt2");
    Opt1->setChecked(true);
    if (memberId_ == WalkInMemberId) {
        // The walk-in account has no balance of its own to credit.
        Opt2->setChecked(true);
        Opt1->setEnabled(false);
    }
    txtPs = new QPlainTextEdit(this);
    txtPs->setObjectName("txtPs");
    txtPs->setTabChangesFocus(true);
    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("退货(&O)"));
    cmdCC = MakeButton(this, "cmdCC", QStringLiteral("关闭(&C)"));

    auto *modes = new QHBoxLayout;
    modes->addWidget(Opt1);
    modes->addWidget(Opt2);
    modes->addStretch();
    auto *form = new QFormLayout;
    form->addRow(lblKtje);
    form->addRow(QStringLiteral("退货金额："), txtThje);
    form->addRow(modes);
    form->addRow(QStringLiteral("退货说明："), txtPs);
    LayOutDialog(this, {form}, {cmdOK, cmdCC});
    txtThje->setFocus();

    connect(cmdOK, &QPushButton::clicked, this, &FrmTuihuo::cmdOK_Click);
    connect(cmdCC, &QPushButton::clicked, this, &QDialog::reject);
}

// Kept apart from the constructor so that a failed read can be reported to the caller; until it
// succeeds, refundable_ is 0.
bool FrmTuihuo::load()
{
    if (!RunDbWork([&] {
            Connection conn;
            conn.open(ConnStr);
            showRefundable(RefundableAmount(conn, conId_));
        }))
        return false;
    return true;
}

// Sets the stored limit and the label together, so the amount tested is the one shown.
void FrmTuihuo::showRefundable(double amount)
{
    refundable_ = amount;
    lblKtje->setText(QStringLiteral("可退金额：") + YuanText(amount));
}

void FrmTuihuo::cmdOK_Click()
{
    SaleReturn ret;
    ret.refund = Money9(ParseNum(txtThje->text()));
    // A first test against the last figure read, which spares a posting; the result of PostReturn
    // has the final word.
    const QString early = ReturnRefusal(ret.refund, refundable_);
    if (!early.isEmpty()) {
        ShowWarning(early);
        return;
    }
    const DeskMember member = CurrentDeskMember();
    ret.conId = conId_;
    ret.memberId = memberId_;
    ret.memberName = member.name;
    ret.memberLevel = member.level;
    ret.toBalance = Opt1->isChecked();
    ret.remark = txtPs->toPlainText();
    ReturnResult result;
    if (!RunDbWork([&] { result = PostReturn(ret); })) return;
    // Done before looking at the refusal, so a retry is tested against the new figure.
    showRefundable(result.refundable);
    if (!result.refusal.isEmpty()) {
        ShowWarning(result.refusal);
        return;
    }
    accept();
    // A cash refund skips this refresh, which is only for a return credited to the balance.
    if (ret.toBalance) RefreshDeskAfterPosting(QStringLiteral("退货已成功"), memberId_);
}
