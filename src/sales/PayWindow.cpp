/*
 * Gives the payment windows of a goods sale their common frame and their posting step. A derived
 * window adds its fields to form, builds a SaleTender from them and calls post, which hands it to
 * PostGoodsSale. The result reaches the opener through IsOK and NewBalance, and the window closes
 * only after a posted sale.
 */
#include "PayWindow.h"

#include "DbWork.h"
#include "Forms.h"
#include "Money.h"
#include "MsgBox.h"
#include "Numbers.h"
#include "Sms.h"
#include "db/DbError.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QString ChangeText(double tendered, double total)
{
    // The tender's range is tested before the subtraction. 100 against a total of 87.5 shows 12.5;
    // a tender out of range gives no number and so an empty text.
    const auto change = MoneyInRange(tendered) ? RoundMoneyChecked(Money9(tendered - total)) : std::nullopt;
    return change ? FormatNum(*change) : QString();
}

// The sale is held by reference, so the caller's GoodsSale must outlive the window.
PayWindow::PayWindow(const GoodsSale &sale, const QString &memberName, const QString &caption, QWidget *parent)
    : QDialog(parent), sale(sale), memberName_(memberName)
{
    setWindowTitle(caption);
    lblXfje = new QLabel(FormatNum(sale.total), this);
    lblXfje->setObjectName("lblXfje");
    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("确定(&O)"));
    cmdCC = MakeButton(this, "cmdCC", QStringLiteral("取消(&C)"));

    form = new QFormLayout;
    form->addRow(QStringLiteral("消费金额："), withYuan(lblXfje));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(ButtonRow({cmdOK, cmdCC}));

    connect(cmdCC, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget *PayWindow::withYuan(QWidget *field)
{
    auto *box = new QWidget(this);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(field, 1);
    row->addWidget(new QLabel(QStringLiteral("元"), box));
    return box;
}

std::optional<PostOutcome> PayWindow::post(const SaleTender &tender, const QString &busyCaption)
{
    const QString caption = cmdOK->text();
    cmdOK->setEnabled(false);
    if (!busyCaption.isEmpty()) cmdOK->setText(busyCaption);
    // Stays empty only when PostGoodsSale throws a DbError, which is how the code below tells a
    // failure from a refusal.
    std::optional<PostOutcome> outcome;
    PostResult result;
    QString failure;
    try {
        result = PostGoodsSale(sale, tender);
        outcome = result.outcome;
    } catch (const DbError &e) {
        failure = e.description();
    }
    cmdOK->setText(caption);
    cmdOK->setEnabled(true);
    if (!outcome) {
        ShowError(failure);
        return outcome;
    }
    if (*outcome != PostOutcome::Posted) {
        ShowWarning(PostRefusalText(*outcome));
        return outcome;
    }

    // Both results are set before the notice and accept, because the sale is already committed and
    // stands whatever becomes of the notice.
    NewBalance = result.balance;
    IsOK = true;
    RunAfterPosting(kConsumptionDone, QStringLiteral("发送短信"), [&] {
        SendXfSms(memberName_, sale.memberId, YuanText(sale.total), YuanText(result.balance));
    });
    accept();
    return outcome;
}
