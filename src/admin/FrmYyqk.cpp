/*
 * Adds up sales and returns per day or per month, on two pages that share one busy panel. Each
 * search cuts its range into periods and calls periodRow() for each of them, which queries the con
 * and thjl tables and appends one row. Both lists use the same columns() layout, so periodRow()
 * can serve either page. It reads through the shared recordset DbRs, so its two queries have to
 * run one after the other.
 */
#include "FrmYyqk.h"

#include "CutSum.h"
#include "Forms.h"
#include "Globals.h"
#include "ListView.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The first and last year offered in both year lists, ends included, which makes 320 entries.
const int FirstYear = 1980;
const int LastYear = 2299;

// Only the heading of the first column differs between the pages. The order of the rest must match
// the order in which periodRow() appends its numbers.
QList<ListColumn> columns(const QString &period)
{
    return {{period},
            {QStringLiteral("营业额"), CellFormat::Yuan},
            {QStringLiteral("储值卡"), CellFormat::Yuan},
            {QStringLiteral("现金"), CellFormat::Yuan},
            {QStringLiteral("退货金额"), CellFormat::Yuan}};
}

} // namespace

FrmYyqk::FrmYyqk(QWidget *parent, frmS *busy)
    : ReportWindow(parent, "FrmYyqk", QStringLiteral("营业情况统计"), RouteNone)
{
    dcButton1 = MakeButton(this, "dcButton1", QStringLiteral("日营业额统计"));
    dcButton2 = MakeButton(this, "dcButton2", QStringLiteral("月营业额统计"));
    picShow = BusyPanel(this, "picShow");

    auto *tabs = new QHBoxLayout;
    tabs->addWidget(dcButton1);
    tabs->addWidget(dcButton2);
    tabs->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(tabs);
    layout->addWidget(picShow);
    layout->addWidget(buildDays(), 1);
    layout->addWidget(buildMonths(), 1);
    resize(760, 520);

    connect(dcButton1, &QPushButton::clicked, this, &FrmYyqk::dcButton1_Click);
    connect(dcButton2, &QPushButton::clicked, this, &FrmYyqk::dcButton2_Click);
    // Needs both panels to exist, because ShowTab() is handed the page to show together with the
    // other one. The window opens on the daily page.
    dcButton1_Click();
    load(busy);
}

QWidget *FrmYyqk::buildDays()
{
    Pic2 = new QWidget(this);
    Pic2->setObjectName("Pic2");
    dtStart = DatePicker(Pic2, "dtStart");
    dtEnd = DatePicker(Pic2, "dtEnd");
    cmdSearch1 = MakeButton(Pic2, "cmdSearch1", QStringLiteral("统计"));
    cmdExcel1 = MakeButton(Pic2, "cmdExcel1", QStringLiteral("导出&Excel"));
    cmdPrint1 = MakeButton(Pic2, "cmdPrint1", QStringLiteral("打印(&P)"));
    cmdClose1 = MakeButton(Pic2, "cmdClose1", QStringLiteral("关闭(&C)"));
    lvTb1 = new ListView(Pic2, "lvTb1", columns(QStringLiteral("日期")));

    auto *row = DateRangeRow(QStringLiteral("从"), dtStart, dtEnd);
    for (QPushButton *b : {cmdSearch1, cmdExcel1, cmdPrint1, cmdClose1}) row->addWidget(b);
    auto *layout = new QVBoxLayout(Pic2);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    layout->addWidget(lvTb1, 1);

    connect(cmdSearch1, &QPushButton::clicked, this, &FrmYyqk::cmdSearch1_Click);
    connectExport(cmdExcel1, cmdPrint1, lvTb1, QStringLiteral("日营业额统计报表"));
    connect(cmdClose1, &QPushButton::clicked, this, &QDialog::reject);
    return Pic2;
}

QWidget *FrmYyqk::buildMonths()
{
    Pic1 = new QWidget(this);
    Pic1->setObjectName("Pic1");
    QStringList years, months;
    for (int y = FirstYear; y <= LastYear; ++y) years << QString::number(y);
    for (int m = 1; m <= 12; ++m) months << QString::number(m);
    // Years start at the current year and months at 1, so the untouched filters cover just January
    // of this year. The text lists are captured by reference, which is fine as the lambda is used
    // only inside this function.
    auto list = [this, &years, &months](const char *name, bool ofYears) {
        QComboBox *c = FilterList(Pic1, name);
        c->addItems(ofYears ? years : months);
        c->setCurrentText(ofYears ? QString::number(QDate::currentDate().year()) : QStringLiteral("1"));
        return c;
    };
    comY1 = list("comY1", true);
    comM1 = list("comM1", false);
    comY2 = list("comY2", true);
    comM2 = list("comM2", false);
    cmdSearch2 = MakeButton(Pic1, "cmdSearch2", QStringLiteral("统计"));
    cmdExcel2 = MakeButton(Pic1, "cmdExcel2", QStringLiteral("导出&Excel"));
    cmdPrint2 = MakeButton(Pic1, "cmdPrint2", QStringLiteral("打印(&P)"));
    cmdClose2 = MakeButton(Pic1, "cmdClose2", QStringLiteral("关闭(&C)"));
    lvTb2 = new ListView(Pic1, "lvTb2", columns(QStringLiteral("月份")));

    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("从")));
    row->addWidget(comY1);
    row->addWidget(new QLabel(QStringLiteral("年")));
    row->addWidget(comM1);
    row->addWidget(new QLabel(QStringLiteral("月份到")));
    row->addWidget(comY2);
    row->addWidget(new QLabel(QStringLiteral("年")));
    row->addWidget(comM2);
    row->addWidget(new QLabel(QStringLiteral("月份")));
    row->addStretch();
    for (QPushButton *b : {cmdSearch2, cmdExcel2, cmdPrint2, cmdClose2}) row->addWidget(b);
    auto *layout = new QVBoxLayout(Pic1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    layout->addWidget(lvTb2, 1);

    connect(cmdSearch2, &QPushButton::clicked, this, &FrmYyqk::cmdSearch2_Click);
    connectExport(cmdExcel2, cmdPrint2, lvTb2, QStringLiteral("月营业额统计报表"));
    connect(cmdClose2, &QPushButton::clicked, this, &QDialog::reject);
    return Pic1;
}

void FrmYyqk::dcButton1_Click()
{
    ShowTab(dcButton1, Pic2, dcButton2, Pic1);
}

void FrmYyqk::dcButton2_Click()
{
    ShowTab(dcButton2, Pic1, dcButton1, Pic2);
}

// Appends a row even when the period has no sales or returns, so quiet days and months still
// appear in the list.
void FrmYyqk::periodRow(ListRows &rows, const QString &period, const QDate &first, const QDate &last)
{
    // One pair of bounds serves both queries, so sales and returns are counted over the same span.
    const QVariantList range = DayRange(first, last);
    QList<double> card, cash, returns;
    DbRs.open("select czkfk, xjfk from con where createtime between ? and ?", DbConn, range);
    for (; !DbRs.eof(); DbRs.moveNext()) {
        card << DbRs.number("czkfk");
        cash << DbRs.number("xjfk");
    }
    // Reopens DbRs for the returns. The loop above must have read all sales by then, as the
    // recordset holds one result at a time.
    DbRs.open("select je from thjl where createtime between ? and ?", DbConn, range);
    for (; !DbRs.eof(); DbRs.moveNext()) returns << DbRs.number("je");
    DbRs.close();
    // The total is made from the two finished sums rather than from the single records, so it
    // agrees with the two columns beside it: 120.50 by card and 30.00 in cash give 150.50.
    const double cardSum = CutSum(card), cashSum = CutSum(cash);
    rows.text(period);
    // Total, card, cash, returns, in the order of columns(). Returns stand apart and are not taken
    // off the total.
    for (const double sum : {cardSum + cashSum, cardSum, cashSum, CutSum(returns)}) rows.number(sum);
}

void FrmYyqk::cmdSearch1_Click()
{
    fillBusy(lvTb1, picShow, {cmdSearch1}, [this](ListRows &rows) {
        // Both ends count, so equal dates give one row and an end before the start gives none.
        // Each day is passed as both first and last day of its period.
        for (QDate d = dtStart->date(); d <= dtEnd->date(); d = d.addDays(1))
            periodRow(rows, DateText(d), d, d);
    });
}

// From the first month of the first year through the last month of the last
// year; within one year a first month after the last month gives no row.
void FrmYyqk::cmdSearch2_Click()
{
    const int y1 = comY1->currentText().toInt(), y2 = comY2->currentText().toInt();
    const int m1 = comM1->currentText().toInt(), m2 = comM2->currentText().toInt();
    // The lambda holds the years and months by reference, so it must run before this method
    // returns.
    fillBusy(lvTb2, picShow, {cmdSearch2}, [&](ListRows &rows) {
        for (int y = y1; y <= y2; ++y) {
            // Only the first year starts at m1 and only the last one stops at m2. From 2023-11 to
            // 2024-02 the months run 11 to 12, then 1 to 2, which gives four rows.
            for (int m = y == y1 ? m1 : 1; m <= (y == y2 ? m2 : 12); ++m) {
                const QDate first(y, m, 1);
                // The last day is found by going to the next month and back one day, which copes
                // with every month length: 2024-02-01 becomes 2024-03-01, then 2024-02-29.
                periodRow(rows, first.toString("yyyy-MM"), first, first.addMonths(1).addDays(-1));
            }
        }
    });
}
