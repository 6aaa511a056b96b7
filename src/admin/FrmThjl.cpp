/*
 * Searches the returns in thjl by card number, member category, operator and days. The constructor
 * sets up columns and filters and registers the card box, and both the search button and the card
 * target's callback end in cmdSearch_Click(), which builds the query and converts each record into
 * a row.
 */
#include "FrmThjl.h"

#include "Forms.h"
#include "Globals.h"
#include "ListView.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

FrmThjl::FrmThjl(QWidget *parent, frmS *busy)
    : RecordReport(parent, {"FrmThjl", QStringLiteral("退货记录查询"), RouteReturnReport,
                            {{QStringLiteral("会员卡号"), CellFormat::Text, true},
                             {QStringLiteral("会员姓名"), CellFormat::Text, true},
                             {QStringLiteral("会员类别"), CellFormat::Text, true},
                             {QStringLiteral("退款金额"), CellFormat::Yuan},
                             {QStringLiteral("时间")},
                             {QStringLiteral("退款方式"), CellFormat::Text, true},
                             {QStringLiteral("操作员"), CellFormat::Text, true},
                             {QStringLiteral("备注")}},
                            QStringLiteral("退货记录报表")})
{
    txtID = MakeBox(this, "txtID");
    comLb = FilterList(this, "comLb");
    comCzy = FilterList(this, "comCzy");

    auto *filters = new QGridLayout;
    AddField(filters, 0, 0, QStringLiteral("会员卡号："), txtID);
    AddField(filters, 0, 2, QStringLiteral("会员类别："), comLb);
    AddField(filters, 0, 4, QStringLiteral("操 作 员："), comCzy);
    // Spans all six grid columns, that is, the three pairs of label and box in the row above.
    filters->addLayout(DateRangeRow(QStringLiteral("退货时间："), dtStart, dtEnd), 1, 0, 1, 6);
    layOut(filters);

    connect(cmdSearch, &QPushButton::clicked, this, &FrmThjl::cmdSearch_Click);
    RegisterCardTarget(RouteReturnReport, txtID, [this] { cmdSearch_Click(); });
    load(busy, [this] {
        FillFilterLists("select name from czy", {comCzy});
        FillFilterLists("select name from lv", {comLb});
    });
}

void FrmThjl::cmdSearch_Click()
{
    // The trimmed text is written back, so the box shows exactly what is searched for.
    txtID->setText(txtID->text().trimmed());
    ReportQuery q("select MberID, mbername, mberlb, je, createtime, thfs, czy, ps from thjl", "createtime",
                  dtStart->date(), dtEnd->date());
    q.equals("czy", FilterChoice(comCzy));
    q.equals("mberlb", FilterChoice(comLb));
    q.equals("MberID", txtID->text());
    fillList(q.sql(), q.params(), [](const Recordset &rs, ListRows &row) {
        for (int c = 0; c < 5; ++c) row.read(rs, c);
        // Field 5 is a number in the table but a text in the list: 0 shows as a cash refund, any
        // other value as a refund to the stored-value card. Cells are appended in turn, so this
        // step must stay between fields 4 and 6.
        row.text(rs.whole(5) != 0 ? QStringLiteral("退款至储值卡") : QStringLiteral("现金退款"));
        row.read(rs, 6);
        row.read(rs, 7);
    });
}
