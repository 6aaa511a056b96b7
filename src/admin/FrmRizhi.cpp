/*
 * Lists the entries of syslog for a range of days, optionally for one operator. The constructor
 * declares the columns, lays out the filters and has the operator list filled during load();
 * cmdSearch_Click() then turns the filters into a query whose rows fillList() puts into the list.
 */
#include "FrmRizhi.h"

#include "Globals.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

FrmRizhi::FrmRizhi(QWidget *parent, frmS *busy)
    : RecordReport(parent, {"FrmRizhi", QStringLiteral("系统日志查询"), RouteNone,
                            {{QStringLiteral("操作员"), CellFormat::Text, true},
                             {QStringLiteral("操作类型"), CellFormat::Text, true},
                             {QStringLiteral("操作内容")},
                             {QStringLiteral("操作时间")}},
                            {}})
{
    comCzy = FilterList(this, "comCzy");
    auto *filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("操作员：")));
    filters->addWidget(comCzy);
    filters->addLayout(DateRangeRow(QStringLiteral("从"), dtStart, dtEnd));
    layOut(filters, {}, QStringLiteral("查询条件"), QStringLiteral(" 日志信息"));

    connect(cmdSearch, &QPushButton::clicked, this, &FrmRizhi::cmdSearch_Click);
    load(busy, [this] { FillFilterLists("select name from czy", {comCzy}); });
}

void FrmRizhi::cmdSearch_Click()
{
    ReportQuery q("select czy, czlx, cznr, createtime from syslog", "createtime", dtStart->date(), dtEnd->date());
    q.equals("czy", FilterChoice(comCzy));
    fillList(q.sql(), q.params(), [](const Recordset &rs, ListRows &row) {
        // The four selected fields are read by position, so their order in the query must match
        // the column order given in the constructor.
        for (int c = 0; c < 4; ++c) row.read(rs, c);
    });
}
