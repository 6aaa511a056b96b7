/*
 * Charges a typed amount straight to the desk member, without goods lines, from the card balance
 * or in cash. OK tests the amount, its points and the member in turn, then post() books the charge
 * and reports a refusal. Only after a booking does afterPosting print, send the message, close the
 * dialog and start the level upgrade.
 */
#include "FrmZhijieXf.h"

#include "DbWork.h"
#include "DeskState.h"
#include "Forms.h"
#include "Globals.h"
#include "Money.h"
#include "MsgBox.h"
#include "Numbers.h"
#include "Settings.h"
#include "Sms.h"
#include "StoredValue.h"
#include "Ticket.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

FrmZhijieXf::FrmZhijieXf(QWidget *parent) : QDialog(parent)
{
    isZhijieXfOpen = true;
    setObjectName("FrmZhijieXf");
    setWindowTitle(QStringLiteral("直接消费"));

    txtXfje = new QLineEdit(this);
    txtXfje->setObjectName("txtXfje");
    optYe = new QRadioButton(QStringLiteral("使用卡内余额消费"), this);
    optYe->setObjectName("optYe");
    optYe->setChecked(true);
    optXj = new QRadioButton(QStringLiteral("使用现金消费"), this);
    optXj->setObjectName("optXj");
    txtPwd = new QLineEdit(this);
    txtPwd->setObjectName("txtPwd");
    txtPwd->setEchoMode(QLineEdit::Password);
    txtPs = new QPlainTextEdit(this);
    txtPs->setObjectName("txtPs");
    txtPs->setTabChangesFocus(true);
    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("确定(&O)"));
    cmdCC = MakeButton(this, "cmdCC", QStringLiteral("取消(&C)"));

    auto *amount = new QHBoxLayout;
    amount->addWidget(txtXfje);
    amount->addWidget(new QLabel(QStringLiteral("元"), this));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("消费金额："), amount);
    form->addRow(optYe);
    form->addRow(optXj);
    form->addRow(QStringLiteral("验证密码："), txtPwd);
    form->addRow(QStringLiteral("消费备注："), txtPs);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCC);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setTabOrder(txtXfje, optYe);
    setTabOrder(optYe, txtPwd);
    setTabOrder(txtPwd, txtPs);
    setTabOrder(txtPs, cmdOK);
    setTabOrder(cmdOK, cmdCC);
    txtXfje->setFocus();

    // The password field is usable only while payment from the balance is selected, which is the
    // initial choice.
    connect(optYe, &QRadioButton::toggled, txtPwd, &QLineEdit::setEnabled);
    connect(cmdOK, &QPushButton::clicked, this, &FrmZhijieXf::cmdOK_Click);
    connect(cmdCC, &QPushButton::clicked, this, &QDialog::reject);

    RunDbWork([&] { PrintReceipt = ReadSettingByPath("boolprint") == "yes"; });
}

FrmZhijieXf::~FrmZhijieXf()
{
    isZhijieXfOpen = false;
}

void FrmZhijieXf::cmdOK_Click()
{
    // An amount is kept to 9 decimals; what is 0 there is refused as 0 is.
    const double amount = Money9(ParseNum(txtXfje->text()));
    // Written as a negation so that a NaN would be refused as well; an entry of 0.0000000001 has
    // already become 0 by the rounding above.
    if (!(amount > 0)) {
        ShowWarning(QStringLiteral("消费金额必须大于0元！"));
        return;
    }
    if (!MoneyInRange(amount)) {
        ShowWarning(MoneyRangeText(QStringLiteral("消费金额")));
        return;
    }
    const std::optional<qint64> points = PointsOfAmount(amount, YuanPerPoint);
    if (!points) {
        ShowWarning(QStringLiteral("积分超出允许的范围！"));
        return;
    }
    // Read at the moment of the click; the charge and the later upgrade both use this id.
    const QString memberId = CurrentDeskMember().id;
    if (memberId.isEmpty()) {
        ShowWarning(QStringLiteral("请先指定会员！"));
        return;
    }
    const DirectXf xf{memberId, amount, *points, txtPs->toPlainText()};
    // Blocks a second click while posting runs. It is enabled again only after a failure, since
    // success closes the dialog.
    cmdOK->setEnabled(false);
    DirectXfResult result;
    if (!post(xf, result)) {
        cmdOK->setEnabled(true);
        return;
    }
    afterPosting(xf, result);
}

// Returns true only for a booked charge. A database error and a refused posting both give false,
// and only the refusal needs its message shown here.
bool FrmZhijieXf::post(const DirectXf &xf, DirectXfResult &result)
{
    if (!RunDbWork([&] { result = PostDirectXf(xf, optYe->isChecked(), txtPwd->text()); })) return false;
    if (result.outcome == PostOutcome::Posted) return true;
    ShowWarning(PostRefusalText(result.outcome));
    return false;
}

void FrmZhijieXf::afterPosting(const DirectXf &xf, const DirectXfResult &result)
{
    // Supplies the name for the receipt and the message, since the charge itself carries only the
    // id.
    const DeskMember member = CurrentDeskMember();
    if (PrintReceipt) PrintTicket(DirectXfReceiptText(member.id, member.name, xf.amount, result.balance, result.points));
    SendXfSms(member.name, xf.memberId, YuanText(xf.amount), YuanText(result.balance));
    accept();
    // Comes last, when the dialog has already been closed by accept().
    UpgradeAndShowAfterConsumption(xf.memberId);
}
