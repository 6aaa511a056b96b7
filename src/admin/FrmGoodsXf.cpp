#include "FrmGoodsXf.h"

#include "Globals.h"
#include "ListView.h"
#include "Numbers.h"
#include "Shared.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

enum Column { Code, Category, Name, Unit, Cost, Quantity, Amount, Profit, Rate };

// An empty cell counts as 0.
double shown(const QTreeWidgetItem *row, int column)
{
    return ParseNum(row->text(column));
}

} // namespace

FrmGoodsXf::FrmGoodsXf(QWidget *parent, frmS *busy)
    : RecordReport(parent, {"FrmGoodsXf", QStringLiteral("商品消费统计"), RouteNone,
                            {QStringLiteral("商品编号"), QStringLiteral("商品类别"), QStringLiteral("商品名称"),
                             QStringLiteral("计量单位"), QStringLiteral("进价（元）"), QStringLiteral("售出数量"),
                             QStringLiteral("售出金额（元）"), QStringLiteral("利润（元）"), QStringLiteral("利润率")},
                            QStringLiteral("商品消费统计报表")})
{
    comLb = FilterList(this, "comLb");
    txtSpID = new QLineEdit(this);
    txtSpID->setObjectName("txtSpID");

    auto *filters = new QGridLayout;
    filters->addLayout(DateRangeRow(QStringLiteral("消费日期："), dtStart, dtEnd), 0, 0, 1, 4);
    AddField(filters, 1, 0, QStringLiteral("商品类别："), comLb);
    AddField(filters, 1, 2, QStringLiteral("商品编号："), txtSpID);
    layOut(filters);

    connect(cmdSearch, &QPushButton::clicked, this, &FrmGoodsXf::cmdSearch_Click);
    load(busy, [this] { FillFilterLists("select name from splb", {comLb}); });
}

void FrmGoodsXf::cmdSearch_Click()
{
    fillBusy(lvTb, picShow, {cmdSearch}, [this](QList<QTreeWidgetItem *> &rows) {
        sumLines(rows);
        addCatalogue(rows);
        applyFilters(rows);
    });
}

// One row per goods code in the order the codes are first met; quantity and
// amount go on from the number their cells show.
void FrmGoodsXf::sumLines(QList<QTreeWidgetItem *> &rows)
{
    QHash<QString, QTreeWidgetItem *> byCode;  // exact code, letter case counts
    DbRs.open("select x.spid, x.spmc, x.sl, x.je from con c join xiangxi x on x.conid = c.ID "
              "where c.createtime between ? and ? order by c.createtime, c.ID",
              DbConn, DayRange(dtStart->date(), dtEnd->date()));
    for (; !DbRs.eof(); DbRs.moveNext()) {
        const QString code = DbRs.text("spid");
        QTreeWidgetItem *&row = byCode[code];
        if (!row) {
            row = new QTreeWidgetItem(QStringList{code, {}, DbRs.text("spmc")});
            row->setText(Quantity, FormatNum(DbRs.number("sl")));
            row->setText(Amount, FormatNum(DbRs.number("je")));
            rows << row;
        } else {
            row->setText(Quantity, FormatNum(shown(row, Quantity) + DbRs.number("sl")));
            row->setText(Amount, FormatNum(shown(row, Amount) + DbRs.number("je")));
        }
    }
    DbRs.close();
}

// Category, unit and purchase price of the catalogue as it stands now; the
// profit and its rate from the numbers the cells show.
void FrmGoodsXf::addCatalogue(const QList<QTreeWidgetItem *> &rows)
{
    for (QTreeWidgetItem *row : rows) {
        DbRs.open("select lb, dw, jj from sp where spid = ?", DbConn, {row->text(Code)});
        if (!DbRs.eof()) {
            row->setText(Category, DbRs.text("lb"));
            row->setText(Unit, DbRs.text("dw"));
            row->setText(Cost, NumberCell(DbRs, "jj"));
        }
        DbRs.close();
        const double amount = shown(row, Amount);
        row->setText(Profit, FormatNum(Trunc2(amount - shown(row, Quantity) * shown(row, Cost))));
        if (amount != 0) row->setText(Rate, FormatNum(Trunc2(shown(row, Profit) / amount * 100)) + "%");
    }
}

// A goods code, when typed, keeps only its own row whatever the category
// list shows; otherwise a chosen category keeps the rows of that category.
void FrmGoodsXf::applyFilters(QList<QTreeWidgetItem *> &rows) const
{
    const QString code = txtSpID->text().trimmed();
    const QString category = FilterChoice(comLb);
    if (code.isEmpty() && category.isEmpty()) return;
    for (qsizetype i = rows.size() - 1; i >= 0; --i) {
        const bool keep = code.isEmpty() ? rows[i]->text(Category) == category : rows[i]->text(Code) == code;
        if (!keep) delete rows.takeAt(i);
    }
}
