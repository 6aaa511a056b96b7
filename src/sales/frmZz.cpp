/*
 * Builds the transfer dialog in code and runs its search and its posting. The constructor takes
 * the source id from the member list, and load() then fetches that member's row, so it has to run
 * before the source labels show anything. A search, started by the button or by a card, stores the
 * id of the target. Confirming hands both ids, the amount and the note to PostTransfer; an empty
 * answer means posted and closes the dialog, while a refusal or a database failure leaves it open
 * with the input kept.
 */
#include "frmZz.h"

#include "DbWork.h"
#include "DeskState.h"
#include "DialogLayout.h"
#include "Forms.h"
#include "Globals.h"
#include "MsgBox.h"
#include "Numbers.h"
#include "ValueTransfer.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The label starts without text, so a member's lines stay blank until showMember fills them.
QLabel *memberLabel(QWidget *parent, const QString &objectName)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    return label;
}

// Fills the three labels of one member from the current row (id, name, ye).
void showMember(const Recordset &rs, QLabel *id, QLabel *name, QLabel *balance)
{
    id->setText(QStringLiteral("卡号：") + rs.text("id"));
    name->setText(QStringLiteral("姓名：") + rs.text("name"));
    balance->setText(QStringLiteral("余额：") + YuanText(rs.number("ye")));
}

} // namespace

frmZz::frmZz(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmZz");
    setWindowTitle(QStringLiteral("转账"));
    const DeskState *desk = DeskState::current();
    // Without a desk or a selected member the id is empty.
    sourceId_ = desk ? desk->selectedListMember() : QString();

    txtJe = new QLineEdit(this);
    txtJe->setObjectName("txtJe");

    Frame1 = new QGroupBox(QStringLiteral("转出会员"), this);
    Frame1->setObjectName("Frame1");
    lblZcID = memberLabel(Frame1, "lblZcID");
    lblZcName = memberLabel(Frame1, "lblZcName");
    lblZcYe = memberLabel(Frame1, "lblZcYe");
    auto *source = new QVBoxLayout(Frame1);
    for (QLabel *l : {lblZcID, lblZcName, lblZcYe}) source->addWidget(l);

    Frame2 = new QGroupBox(QStringLiteral("转入会员"), this);
    Frame2->setObjectName("Frame2");
    txtIDName = new QLineEdit(Frame2);
    txtIDName->setObjectName("txtIDName");
    cmdFind = MakeButton(Frame2, "cmdFind", QStringLiteral("查找(&F)"));
    // Enter in a text field then runs the search instead of confirming the transfer.
    cmdFind->setDefault(true);
    lblZrID = memberLabel(Frame2, "lblZrID");
    lblZrName = memberLabel(Frame2, "lblZrName");
    lblZrYe = memberLabel(Frame2, "lblZrYe");
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(txtIDName);
    searchRow->addWidget(cmdFind);
    auto *target = new QVBoxLayout(Frame2);
    target->addWidget(new QLabel(QStringLiteral("请输入卡号或姓名："), Frame2));
    target->addLayout(searchRow);
    for (QLabel *l : {lblZrID, lblZrName, lblZrYe}) target->addWidget(l);

    txtPs = new QLineEdit(this);
    txtPs->setObjectName("txtPs");
    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("确定(&O)"));
    cmdCC = MakeButton(this, "cmdCC", QStringLiteral("取消(&C)"));

    auto *members = new QHBoxLayout;
    members->addWidget(Frame1);
    members->addWidget(Frame2);
    auto *amountRow = new QHBoxLayout;
    amountRow->addWidget(txtJe);
    amountRow->addWidget(new QLabel(QStringLiteral("元"), this));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("转账金额："), amountRow);
    form->addRow(QStringLiteral("备注："), txtPs);
    LayOutDialog(this, {members, form}, {cmdOK, cmdCC});
    txtJe->setFocus();

    connect(cmdFind, &QPushButton::clicked, this, &frmZz::cmdFind_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmZz::cmdOK_Click);
    connect(cmdCC, &QPushButton::clicked, this, &QDialog::reject);
    // The callback captures this and fills txtIDName, so it must not be called once the dialog is
    // gone; route_ is the member that ties the route to the dialog's lifetime.
    RegisterCardTarget(RouteTransferTarget, txtIDName, [this] { cmdFind_Click(); });
}

bool frmZz::load()
{
    // Only a database failure gives false. An id that matches no row still counts as success and
    // leaves the three labels blank.
    if (!RunDbWork([&] {
            Connection conn;
            conn.open(ConnStr);
            Recordset rs;
            rs.open("select id, name, ye from mber where id = ?", conn, {sourceId_});
            if (!rs.eof()) showMember(rs, lblZcID, lblZcName, lblZcYe);
        }))
        return false;
    return true;
}

void frmZz::cmdFind_Click()
{
    // Disabled while the query runs; the error path and the normal end each enable it again.
    cmdFind->setEnabled(false);
    bool found = false;
    try {
        Connection conn;
        conn.open(ConnStr);
        Recordset rs;
        // An empty name never matches, so an empty box finds nobody.
        rs.open("select id, name, ye from mber where id = ? or (name = ? and name <> '') limit 1", conn,
                {txtIDName->text(), txtIDName->text()});
        found = !rs.eof();
        // Labels and targetId_ change only on a hit, so after a miss both still hold the target
        // found before.
        if (found) {
            showMember(rs, lblZrID, lblZrName, lblZrYe);
            targetId_ = rs.text("id");
        }
    } catch (const DbError &e) {
        cmdFind->setEnabled(true);
        ShowError(e.description());
        return;
    }
    if (!found) {
        ShowWarning(MemberNotFoundText());
        // Selecting the old text lets the next typing replace it.
        txtIDName->selectAll();
        txtIDName->setFocus();
    }
    cmdFind->setEnabled(true);
}

void frmZz::cmdOK_Click()
{
    // Nothing is checked here: targetId_ is still empty if no search has succeeded, and
    // PostTransfer decides what to refuse.
    const ValueTransfer transfer{sourceId_, targetId_, ParseNum(txtJe->text()), txtPs->text()};
    QString refusal;
    // Two kinds of failure are kept apart: a database error ends here, while a refusal comes back
    // as text through the captured variable.
    if (!RunDbWork([&] { refusal = PostTransfer(transfer); })) return;
    if (!refusal.isEmpty()) {
        // Only an amount that is not above zero moves the focus to its field; other refusals leave
        // it where it was. The negated form would also catch NaN, which "<= 0" would let pass.
        if (!(Money9(transfer.amount) > 0)) {
            txtJe->selectAll();
            txtJe->setFocus();
        }
        ShowWarning(refusal);
        return;
    }
    ShowInfo(QStringLiteral("转账成功！"));
    accept();
}
