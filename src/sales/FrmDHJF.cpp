/*
 * Exchanges points of the member who is at the desk when the window opens. The constructor copies
 * that member's id and shows the points; OK passes the id, the typed number and the note to
 * PostPointsExchange, which answers with a refusal text or an empty string. The window closes with
 * IsOK set after a success.
 */
#include "FrmDHJF.h"

#include "DbWork.h"
#include "DeskState.h"
#include "DialogLayout.h"
#include "Forms.h"
#include "Globals.h"
#include "MsgBox.h"
#include "Numbers.h"
#include "PointsExchange.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

FrmDHJF::FrmDHJF(QWidget *parent) : QDialog(parent)
{
    isDhjfOpen = true;
    setObjectName("FrmDHJF");
    setWindowTitle(QStringLiteral("兑换积分"));
    const DeskMember member = CurrentDeskMember();
    // A copy, so the exchange stays with this member even if the desk changes while the window is
    // open.
    memberId_ = member.id;

    // An empty desk shows no points.
    lblJf = new QLabel(QStringLiteral("现有积分：") + (member.id.isEmpty() ? QString() : FormatNum(member.points)), this);
    lblJf->setObjectName("lblJf");
    txtJf = new QLineEdit(this);
    txtJf->setObjectName("txtJf");
    txtPs = new QPlainTextEdit(this);
    txtPs->setObjectName("txtPs");
    // Tab moves on to the buttons instead of typing a tab into the note.
    txtPs->setTabChangesFocus(true);
    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("确定(&O)"));
    cmdCC = MakeButton(this, "cmdCC", QStringLiteral("取消(&C)"));

    auto *form = new QFormLayout;
    form->addRow(lblJf);
    form->addRow(QStringLiteral("兑换积分："), txtJf);
    form->addRow(QStringLiteral("说    明："), txtPs);
    LayOutDialog(this, {form}, {cmdOK, cmdCC});
    txtJf->setFocus();

    connect(cmdOK, &QPushButton::clicked, this, &FrmDHJF::cmdOK_Click);
    connect(cmdCC, &QPushButton::clicked, this, [this] {
        IsOK = false;
        reject();
    });
}

FrmDHJF::~FrmDHJF()
{
    isDhjfOpen = false;
}

void FrmDHJF::cmdOK_Click()
{
    QString refusal;
    // Failed database work and a refusal both keep the window open with the entries in place, but
    // a refusal is a normal answer and is shown as a warning.
    if (!RunDbWork([&] {
            refusal = PostPointsExchange(memberId_, ParseNum(txtJf->text()), txtPs->toPlainText());
        }))
        return;
    if (!refusal.isEmpty()) {
        ShowWarning(refusal);
        return;
    }
    IsOK = true;
    accept();
}
