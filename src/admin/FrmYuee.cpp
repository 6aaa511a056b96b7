/*
 * Shows card number, name and balance from mber, either for one card number or for all members.
 * Both searches share balanceRow(), so their queries must select the same three fields in the same
 * order; a registered card target starts the single search as well.
 */
#include "FrmYuee.h"

#include "Forms.h"
#include "Globals.h"
#include "MsgBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

void balanceRow(const Recordset &rs, ListRows &row)
{
    for (int c = 0; c < 3; ++c) row.read(rs, c);
}

} // namespace

FrmYuee::FrmYuee(QWidget *parent, frmS *busy)
    : RecordReport(parent, {"FrmYuee", QStringLiteral("余额一览"), RouteBalanceReport,
                            {{QStringLiteral("会员卡号")}, {QStringLiteral("会员姓名")}, {QStringLiteral("余额"), CellFormat::Yuan}},
                            QStringLiteral("会员余额报表"), false})
{
    txtID = MakeBox(this, "txtID");
    cmdAll = MakeButton(this, "cmdAll", QStringLiteral("列出所有会员余额(&A)"));

    auto *filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("会员卡号：")));
    filters->addWidget(txtID, 1);
    layOut(filters, {cmdAll});

    connect(cmdSearch, &QPushButton::clicked, this, &FrmYuee::cmdSearch_Click);
    connect(cmdAll, &QPushButton::clicked, this, &FrmYuee::cmdAll_Click);
    RegisterCardTarget(RouteBalanceReport, txtID, [this] { cmdSearch_Click(); });
    load(busy);
}

void FrmYuee::cmdSearch_Click()
{
    txtID->setText(txtID->text().trimmed());
    // Stops before the query, since an empty number names no member; cmdAll is there for the full
    // list.
    if (txtID->text().isEmpty()) {
        ShowWarning(QStringLiteral("请输入会员卡号！"));
        txtID->setFocus();
        return;
    }
    // The message about an unknown card needs a fill that succeeded and still gave no row. When
    // fillList() returns false, the empty list proves nothing about the card number.
    if (fillList("select id, name, ye from mber where id = ?", {txtID->text()}, balanceRow, {cmdAll})
        && lvTb->rowCount() == 0) {
        ShowWarning(QStringLiteral("您输入的卡号不存在！"));
        txtID->selectAll();
        txtID->setFocus();
    }
}

void FrmYuee::cmdAll_Click()
{
    fillList("select id, name, ye from mber", {}, balanceRow, {cmdAll});
}
