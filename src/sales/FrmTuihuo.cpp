#include "FrmTuihuo.h"

#include "DialogLayout.h"
#include "FrmMain.h"
#include "Globals.h"
#include "MsgBox.h"
#include "Numbers.h"
#include "Shared.h"
#include "Forms.h"
#include "StoredValue.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kAboveRefundable = QStringLiteral("退货金额不能大于可退金额！");

qint64 selectedConsumption(const FrmMain *main)
{
    return main ? main->lvInfo->currentKey().toLongLong() : 0;
}

} // namespace

double RefundableAmount(Connection &conn, qint64 conId)
{
    const double paid =
        conn.scalar("select coalesce(czkfk, 0) + coalesce(xjfk, 0) from con where ID = ?", {conId}).toDouble();
    const double returned = conn.scalar("select coalesce(sum(je), 0) from thjl where conid = ?", {conId}).toDouble();
    return Money9(paid - returned);
}

FrmTuihuo::FrmTuihuo(QWidget *parent) : QDialog(parent)
{
    setObjectName("FrmTuihuo");
    setWindowTitle(QStringLiteral("退货"));
    const FrmMain *main = FrmMain::instance();
    memberId_ = main ? main->NowMberID : QString();
    conId_ = selectedConsumption(main);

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

bool FrmTuihuo::load()
{
    try {
        Connection conn;
        conn.open(ConnStr);
        showRefundable(RefundableAmount(conn, conId_));
    } catch (const DbError &e) {
        ShowError(e.description());
        return false;
    }
    return true;
}

void FrmTuihuo::showRefundable(double amount)
{
    refundable_ = amount;
    lblKtje->setText(QStringLiteral("可退金额：") + YuanText(amount));
}

void FrmTuihuo::cmdOK_Click()
{
    const double refund = Money9(ParseNum(txtThje->text()));
    // A return of nothing or a negative one would charge the member outside any sale.
    if (!(refund > 0)) {
        ShowWarning(QStringLiteral("退货金额必须大于0元！"));
        return;
    }
    if (!MoneyInRange(refund)) {
        ShowWarning(MoneyRangeText(QStringLiteral("退货金额")));
        return;
    }
    if (refund > refundable_) {
        ShowWarning(kAboveRefundable);
        return;
    }
    const bool toBalance = Opt1->isChecked();
    QString refusal;
    try {
        refusal = post(refund, toBalance);
    } catch (const DbError &e) {
        ShowError(e.description());
        return;
    }
    if (!refusal.isEmpty()) {
        ShowWarning(refusal);
        return;
    }
    accept();
    if (toBalance)
        if (FrmMain *main = FrmMain::instance()) main->ShowMber(memberId_);
}

QString FrmTuihuo::post(double refund, bool toBalance)
{
    const FrmMain *main = FrmMain::instance();
    Connection conn;
    conn.open(ConnStr);
    Transaction t(conn);
    // Another return may have been made against the same consumption meanwhile.
    showRefundable(RefundableAmount(conn, conId_));
    if (refund > refundable_) return kAboveRefundable;
    conn.exec("insert into thjl (conid, MberID, mbername, mberlb, je, thfs, czy, createtime, ps) "
              "values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {conId_, memberId_, main ? main->lblName->text() : QString(), main ? main->lblLv->text() : QString(),
               refund, toBalance ? -1 : 0, OperatorName, DateTimeText(QDateTime::currentDateTime()),
               txtPs->toPlainText()});
    if (toBalance && !AddToBalance(conn, memberId_, refund)) return QStringLiteral("您查找的会员不存在！");
    t.commit();
    return {};
}
