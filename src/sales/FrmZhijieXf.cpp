#include "FrmZhijieXf.h"

#include "AutoLvUp.h"
#include "FrmMain.h"
#include "Globals.h"
#include "MsgBox.h"
#include "Numbers.h"
#include "PasswordHash.h"
#include "Forms.h"
#include "Settings.h"
#include "Shared.h"
#include "Sms.h"
#include "StoredValue.h"
#include "Ticket.h"

#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

DirectXfResult refused(PostOutcome outcome)
{
    return DirectXfResult{outcome, 0, 0};
}

} // namespace

DirectXfResult PostDirectXf(const DirectXf &xf, bool fromBalance, const QString &password)
{
    const double amount = Money9(xf.amount);
    Connection conn;
    conn.open(ConnStr);
    Transaction t(conn);
    {
        Recordset rs;
        rs.open("select pwd from mber where id = ?", conn, {xf.memberId});
        if (rs.eof()) return refused(PostOutcome::MemberMissing);
        if (fromBalance && !PasswordHash::verify(rs.text("pwd"), password)) return refused(PostOutcome::WrongPassword);
    }
    if (fromBalance) {
        // The guard re-checks the stored balance; a balance equal to the amount is enough.
        const int changed = conn.exec("update mber set ye = round(ifnull(ye, 0) - ?, 9), jf = ifnull(jf, 0) + ? "
                                      "where id = ? and round(ifnull(ye, 0) - ?, 9) >= 0",
                                      {amount, xf.points, xf.memberId, amount});
        if (changed != 1) return refused(PostOutcome::BalanceShort);
    } else {
        conn.exec("update mber set jf = ifnull(jf, 0) + ? where id = ?", {xf.points, xf.memberId});
    }
    conn.exec("insert into con (MberID, boolsp, czkfk, xjfk, jf, createtime, czy, ps) values (?, 0, ?, ?, ?, ?, ?, ?)",
              {xf.memberId, fromBalance ? amount : 0.0, fromBalance ? 0.0 : amount, xf.points,
               DateTimeText(QDateTime::currentDateTime()), OperatorName, xf.remark});
    DirectXfResult result;
    {
        Recordset rs;
        rs.open("select ye, jf from mber where id = ?", conn, {xf.memberId});
        result.balance = rs.number("ye");
        result.points = rs.whole("jf");
    }
    t.commit();
    return result;
}

QString DirectXfReceiptText(const QString &idCaption, const QString &nameCaption, double amount, double balance,
                            qint64 points)
{
    return QStringLiteral("会员卡号：") + idCaption + '\n' + QStringLiteral("会员姓名：") + nameCaption + '\n'
           + QStringLiteral("消费金额：") + YuanText(amount) + '\n' + QStringLiteral("最新余额：")
           + YuanText(balance) + '\n' + QStringLiteral("最新积分：") + QString::number(points) + '\n';
}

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

    connect(optYe, &QRadioButton::toggled, txtPwd, &QLineEdit::setEnabled);
    connect(cmdOK, &QPushButton::clicked, this, &FrmZhijieXf::cmdOK_Click);
    connect(cmdCC, &QPushButton::clicked, this, &QDialog::reject);

    try {
        PrintReceipt = ReadSettingByPath("boolprint") == "yes";
    } catch (const DbError &e) {
        ShowError(e.description());
    }
}

FrmZhijieXf::~FrmZhijieXf()
{
    isZhijieXfOpen = false;
}

void FrmZhijieXf::cmdOK_Click()
{
    const double amount = ParseNum(txtXfje->text());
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
    const FrmMain *main = FrmMain::instance();
    if (!main || main->NowMberID.isEmpty()) {
        ShowWarning(QStringLiteral("请先指定会员！"));
        return;
    }
    const DirectXf xf{main->NowMberID, amount, *points, txtPs->toPlainText()};
    cmdOK->setEnabled(false);
    DirectXfResult result;
    if (!post(xf, result)) {
        cmdOK->setEnabled(true);
        return;
    }
    afterPosting(xf, result);
}

bool FrmZhijieXf::post(const DirectXf &xf, DirectXfResult &result)
{
    try {
        result = PostDirectXf(xf, optYe->isChecked(), txtPwd->text());
    } catch (const DbError &e) {
        ShowError(e.description());
        return false;
    }
    if (result.outcome == PostOutcome::Posted) return true;
    ShowWarning(PostRefusalText(result.outcome));
    return false;
}

void FrmZhijieXf::afterPosting(const DirectXf &xf, const DirectXfResult &result)
{
    FrmMain *main = FrmMain::instance();
    const QString idCaption = main->lblID->text();
    const QString nameCaption = main->lblName->text();
    if (PrintReceipt) PrintTicket(DirectXfReceiptText(idCaption, nameCaption, xf.amount, result.balance, result.points));
    SendXfSms(nameCaption, xf.memberId, YuanText(xf.amount), YuanText(result.balance));
    accept();
    try {
        AutoLvUp(xf.memberId);
    } catch (const DbError &e) {
        ShowError(e.description());
    }
    main->ShowMber(xf.memberId);
}
