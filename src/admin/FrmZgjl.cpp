/*
 * Searches the transfers in zzjl by card number and category on either side, by operator and by
 * days. Since there are two card boxes, eventFilter() switches the global CardRouteMode to the
 * route of the box that has the focus. cmdSearch_Click() combines the filters into one query and
 * copies its fields to the list.
 */
#include "FrmZgjl.h"

#include "Forms.h"
#include "Globals.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

FrmZgjl::FrmZgjl(QWidget *parent, frmS *busy)
    : RecordReport(parent, {"FrmZgjl", QStringLiteral("转账记录查询"), RouteNone,
                            {{QStringLiteral("转出会员卡号"), CellFormat::Text, true},
                             {QStringLiteral("转出会员姓名"), CellFormat::Text, true},
                             {QStringLiteral("转出会员类别"), CellFormat::Text, true},
                             {QStringLiteral("转入会员卡号"), CellFormat::Text, true},
                             {QStringLiteral("转入会员姓名"), CellFormat::Text, true},
                             {QStringLiteral("转入会员类别"), CellFormat::Text, true},
                             {QStringLiteral("转账金额"), CellFormat::Yuan},
                             {QStringLiteral("转账时间")},
                             {QStringLiteral("操作员"), CellFormat::Text, true},
                             {QStringLiteral("说明")}},
                            QStringLiteral("转账记录报表")})
{
    comCzy = FilterList(this, "comCzy");
    comZclb = FilterList(this, "comZclb");
    comZrlb = FilterList(this, "comZrlb");
    txtZcID = MakeBox(this, "txtZcID");
    txtZrID = MakeBox(this, "txtZrID");

    auto *filters = new QGridLayout;
    AddField(filters, 0, 0, QStringLiteral("转出会员卡号："), txtZcID);
    AddField(filters, 0, 2, QStringLiteral("转入会员卡号："), txtZrID);
    AddField(filters, 0, 4, QStringLiteral("操作员："), comCzy);
    AddField(filters, 1, 0, QStringLiteral("转出会员类别："), comZclb);
    AddField(filters, 1, 2, QStringLiteral("转入会员类别："), comZrlb);
    filters->addLayout(DateRangeRow(QStringLiteral("转账时间："), dtStart, dtEnd), 2, 0, 1, 6);
    layOut(filters);

    // Sets the keyboard order explicitly, dates first, because the widgets are created in another
    // order. Each is chained to the one before it, so a new filter has to be added to this array
    // at its place.
    QWidget *order[] = {dtStart, dtEnd, comCzy, comZclb, comZrlb, txtZcID, txtZrID,
                        cmdSearch, lvTb, cmdExcel, cmdPrint, cmdClose};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    dtStart->setFocus();

    // eventFilter() sees the focus changes of these two boxes only because of these calls.
    txtZcID->installEventFilter(this);
    txtZrID->installEventFilter(this);
    RegisterCardTarget(RouteTransferOutBox, txtZcID);
    RegisterCardTarget(RouteTransferInBox, txtZrID);
    connect(cmdSearch, &QPushButton::clicked, this, &FrmZgjl::cmdSearch_Click);
    load(busy, [this] {
        FillFilterLists("select name from czy", {comCzy});
        // One query fills both category lists, so the two sides offer the same choices.
        FillFilterLists("select name from lv", {comZclb, comZrlb});
    });
}

// Any watched object other than txtZcID is taken for txtZrID, so a filter installed on a third
// widget would wrongly select the incoming route. Moving from one box to the other delivers
// FocusOut first and FocusIn second, so the mode passes through RouteNone and ends at the new box.
bool FrmZgjl::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        CardRouteMode = watched == txtZcID ? RouteTransferOutBox : RouteTransferInBox;
    else if (event->type() == QEvent::FocusOut)
        CardRouteMode = RouteNone;
    // The event is handed on rather than swallowed, as the boxes need their focus events to show
    // the cursor.
    return RecordReport::eventFilter(watched, event);
}

void FrmZgjl::cmdSearch_Click()
{
    txtZcID->setText(txtZcID->text().trimmed());
    txtZrID->setText(txtZrID->text().trimmed());
    ReportQuery q("select zcid, zcname, zclv, zrid, zrname, zrlv, je, createtime, czy, ps from zzjl", "createtime",
                  dtStart->date(), dtEnd->date());
    q.equals("czy", FilterChoice(comCzy));
    q.equals("zclv", FilterChoice(comZclb));
    q.equals("zrlv", FilterChoice(comZrlb));
    q.equals("zcid", txtZcID->text());
    q.equals("zrid", txtZrID->text());
    fillList(q.sql(), q.params(), [](const Recordset &rs, ListRows &row) {
        // Ten fields for ten columns, read by position: the amount is field 6 and the time field
        // 7, just as in the constructor's column list.
        for (int c = 0; c < 10; ++c) row.read(rs, c);
    });
}
