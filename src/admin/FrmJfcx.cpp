/*
 * Shows the points exchanges recorded in dhjl for a range of days. The search takes one of two
 * ways: by card number alone when one is typed, otherwise by member type and operator. The button
 * and a card taken under RouteExchangeReport both lead to cmdSearch_Click, which reads the filters
 * anew each time.
 */
#include "FrmJfcx.h"

#include "Forms.h"
#include "Globals.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

FrmJfcx::FrmJfcx(QWidget *parent, frmS *busy)
    : RecordReport(parent, {"FrmJfcx", QStringLiteral("积分兑换统计"), RouteExchangeReport,
                            {{QStringLiteral("会员卡号"), CellFormat::Text, true},
                             {QStringLiteral("会员姓名"), CellFormat::Text, true},
                             {QStringLiteral("会员类型"), CellFormat::Text, true},
                             {QStringLiteral("兑换积分"), CellFormat::Number},
                             {QStringLiteral("兑换时间")},
                             {QStringLiteral("操作员"), CellFormat::Text, true},
                             {QStringLiteral("备注")}},
                            QStringLiteral("积分兑换统计报表")})
{
    txtID = MakeBox(this, "txtID");
    comCzy = FilterList(this, "comCzy");
    comLv = FilterList(this, "comLv");

    auto *filters = new QGridLayout;
    AddField(filters, 0, 0, QStringLiteral("卡号："), txtID);
    AddField(filters, 0, 2, QStringLiteral("操作员："), comCzy);
    AddField(filters, 0, 4, QStringLiteral("会员类型："), comLv);
    filters->addLayout(DateRangeRow(QStringLiteral("兑换时间："), dtStart, dtEnd), 1, 0, 1, 6);
    layOut(filters);

    connect(cmdSearch, &QPushButton::clicked, this, &FrmJfcx::cmdSearch_Click);
    RegisterCardTarget(RouteExchangeReport, txtID, [this] { cmdSearch_Click(); });
    // The choices of both lists come from the database, so they are filled inside load and not
    // while the widgets are created.
    load(busy, [this] {
        FillFilterLists("select name from czy", {comCzy});
        FillFilterLists("select name from lv", {comLv});
    });
}

// A card number finds all exchanges of that card, whatever the lists show; the
// box keeps its text as typed.
void FrmJfcx::cmdSearch_Click()
{
    const QString card = txtID->text().trimmed();
    ReportQuery q("select MberID, mbername, mberlb, jf, createtime, czy, ps from dhjl", "createtime",
                  dtStart->date(), dtEnd->date());
    // The days limit both branches, since they are given to the query above. A box holding only
    // spaces is empty after trimming and takes the second branch.
    if (!card.isEmpty()) {
        q.equals("MberID", card);
    } else {
        q.equals("mberlb", FilterChoice(comLv));
        q.equals("czy", FilterChoice(comCzy));
    }
    // The seven selected columns are copied by index and must stay in the order of the seven
    // headings.
    fillList(q.sql(), q.params(), [](const Recordset &rs, ListRows &row) {
        for (int c = 0; c < 7; ++c) row.read(rs, c);
    });
}
