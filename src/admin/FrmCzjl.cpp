/*
 * Shows the recharge records of czjl for a range of days, filtered by operator, card number and
 * member category. The constructor passes the column headings to RecordReport, lays out the
 * filters and connects the search to both the button and the card route. Each search builds a new
 * query from what the filters hold at that moment and copies the result into the list cell by
 * cell.
 */
#include "FrmCzjl.h"

#include "Forms.h"
#include "Globals.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

FrmCzjl::FrmCzjl(QWidget *parent, frmS *busy)
    : RecordReport(parent, {"FrmCzjl", QStringLiteral("会员充值记录查询"), RouteRechargeReport,
                            {{QStringLiteral("充值时间")},
                             {QStringLiteral("会员卡号"), CellFormat::Text, true},
                             {QStringLiteral("会员姓名"), CellFormat::Text, true},
                             {QStringLiteral("会员类别"), CellFormat::Text, true},
                             {QStringLiteral("付款金额"), CellFormat::Yuan},
                             {QStringLiteral("实际入账"), CellFormat::Yuan},
                             {QStringLiteral("优惠说明"), CellFormat::Text, true},
                             {QStringLiteral("操作员"), CellFormat::Text, true},
                             {QStringLiteral("备注")}},
                            QStringLiteral("会员充值记录报表")})
{
    comCzy = FilterList(this, "comCzy");
    txtID = MakeBox(this, "txtID");
    comLb = FilterList(this, "comLb");

    auto *filters = new QGridLayout;
    AddField(filters, 0, 0, QStringLiteral("操作员："), comCzy);
    AddField(filters, 0, 2, QStringLiteral("卡号："), txtID);
    AddField(filters, 0, 4, QStringLiteral("会员类别："), comLb);
    filters->addLayout(DateRangeRow(QStringLiteral("充值时间："), dtStart, dtEnd), 1, 0, 1, 6);
    layOut(filters);

    connect(cmdSearch, &QPushButton::clicked, this, &FrmCzjl::cmdSearch_Click);
    // A card taken under this route runs the same search as the button, so the operator, category
    // and date filters apply to it as well.
    RegisterCardTarget(RouteRechargeReport, txtID, [this] { cmdSearch_Click(); });
    load(busy, [this] {
        FillFilterLists("select name from czy", {comCzy});
        FillFilterLists("select name from lv", {comLb});
    });
}

void FrmCzjl::cmdSearch_Click()
{
    // The trimmed text goes back into the box, so the box shows the same value the query compares.
    txtID->setText(txtID->text().trimmed());
    ReportQuery q("select createtime, MberID, mbername, mberlb, ssje, Czje, yhsm, czy, ps from czjl", "createtime",
                  dtStart->date(), dtEnd->date());
    q.equals("mberlb", FilterChoice(comLb));
    q.equals("MberID", txtID->text());
    q.equals("czy", FilterChoice(comCzy));
    // Cells are matched to headings by position alone: a column added to the select list also
    // needs a heading in the constructor and a higher bound here.
    fillList(q.sql(), q.params(), [](const Recordset &rs, ListRows &row) {
        for (int c = 0; c < 9; ++c) row.read(rs, c);
    });
}
