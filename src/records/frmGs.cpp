#include "frmGs.h"

#include "CardMove.h"
#include "CardPause.h"
#include "DbWork.h"
#include "DeskState.h"
#include "Forms.h"
#include "Globals.h"
#include "MsgBox.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString IdCaption = QStringLiteral("会员卡号：");
const QString NameCaption = QStringLiteral("会员姓名：");
const QString NotUsableText = QStringLiteral("选中的会员已挂失或已被禁用，不能操作！");

} // namespace

frmGs::frmGs(const QString &oldId, QWidget *parent) : QDialog(parent), oldId_(oldId)
{
    setObjectName("frmGs");
    setWindowTitle(QStringLiteral("挂失"));
    route_.emplace(RouteLostCardNewId);

    lblID = MakeLabel(this, "lblID", IdCaption);
    lblName = MakeLabel(this, "lblName", NameCaption);
    lblZjlx = MakeLabel(this, "lblZjlx", QStringLiteral("证件类型："));
    txtZjhm = MakeBox(this, "txtZjhm");
    txtNewID = MakeBox(this, "txtNewID");
    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("挂失(&O)"));
    cmdCC = MakeButton(this, "cmdCC", QStringLiteral("取消(&C)"));

    auto *form = new QFormLayout;
    form->addRow(lblID);
    form->addRow(lblName);
    form->addRow(lblZjlx);
    form->addRow(QStringLiteral("证件号码："), txtZjhm);
    form->addRow(QStringLiteral("新卡号："), txtNewID);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(ButtonRow({cmdOK, cmdCC}));

    connect(cmdOK, &QPushButton::clicked, this, &frmGs::cmdOK_Click);
    connect(cmdCC, &QPushButton::clicked, this, &QDialog::reject);
    RegisterCardTarget(RouteLostCardNewId, txtNewID);

    bool usable = true;
    RunDbWork([&] {
        Connection conn;
        conn.open(ConnStr);
        Recordset rs;
        rs.open("select name, st from mber where id = ?", conn, {oldId_});
        if (!rs.eof()) {
            lblID->setText(IdCaption + oldId_);
            lblName->setText(NameCaption + rs.text("name"));
            usable = rs.whole("st") == 0;
        }
    });
    if (!usable) {
        ShowWarning(NotUsableText);
        cmdOK->setEnabled(false);
    }
}

void frmGs::cmdOK_Click()
{
    const QString newId = txtNewID->text().trimmed();
    if (newId.isEmpty()) {
        ShowWarning(QStringLiteral(" 新卡号不能为空！"));
        txtNewID->setFocus();
        return;
    }
    cmdOK->setEnabled(false);
    PauseCardPolling();
    CardMoveOutcome outcome;
    try {
        outcome = MoveMemberToCard(oldId_, newId, txtZjhm->text().trimmed());
    } catch (const DbError &e) {
        cmdOK->setEnabled(true);
        ShowError(e.description());
        return;
    }
    switch (outcome) {
    case CardMoveOutcome::Moved:
        break;
    case CardMoveOutcome::Duplicate:
        cmdOK->setEnabled(true);
        ShowWarning(QStringLiteral(" 您输入的新卡号已经存在！"));
        txtNewID->selectAll();
        txtNewID->setFocus();
        return;
    case CardMoveOutcome::WrongDocument:
        cmdOK->setEnabled(true);
        ShowWarning(QStringLiteral("输入的证件号码错误！"));
        return;
    case CardMoveOutcome::NotUsable:
        ShowWarning(NotUsableText);
        return;
    case CardMoveOutcome::Vanished:
        ShowWarning(QStringLiteral("此会员不存在！"));
        return;
    }
    IsOK = true;
    ShowWarning(QStringLiteral("挂失成功！旧卡已作废！"));
    accept();
    RefreshMemberListAfterPosting(QStringLiteral("挂失已成功"));
    // The desk goes on with the member, never with its old card.
    DeskState *desk = DeskState::current();
    if (desk && desk->member().id.compare(oldId_, Qt::CaseInsensitive) == 0)
        desk->ShowMberAfterPosting(QStringLiteral("挂失已成功"), newId);
}

void frmGs::done(int result)
{
    route_.reset();
    QDialog::done(result);
}
