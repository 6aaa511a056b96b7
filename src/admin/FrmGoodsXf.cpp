#include "FrmGoodsXf.h"

#include "Forms.h"
#include "Globals.h"
#include "ListView.h"
#include "Numbers.h"
#include "Money.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <charconv>

namespace {

enum Column { Code, Category, Name, Unit, Cost, Quantity, Amount, Profit, Rate };

// An empty cell counts as 0.
double shown(const QStringList &row, int column)
{
    return ParseNum(row.at(column));
}

// The number that the text FormatNum writes for x reads back as: x to 15
// significant digits.
double shownValue(double x)
{
    char text[40];
    const auto written = std::to_chars(text, text + sizeof text, x, std::chars_format::general, 15);
    double value = x;
    std::from_chars(text, written.ptr, value);
    return value;
}

} // namespace

FrmGoodsXf::FrmGoodsXf(QWidget *parent, frmS *busy)
    : RecordReport(parent, {"FrmGoodsXf", QStringLiteral("商品消费统计"), RouteNone,
                            {{QStringLiteral("商品编号")},
                             {QStringLiteral("商品类别")},
                             {QStringLiteral("商品名称")},
                             {QStringLiteral("计量单位")},
                             {QStringLiteral("进价（元）")},
                             {QStringLiteral("售出数量")},
                             {QStringLiteral("售出金额（元）")},
                             {QStringLiteral("利润（元）")},
                             {QStringLiteral("利润率")}},
                            QStringLiteral("商品消费统计报表")})
{
    comLb = FilterList(this, "comLb");
    txtSpID = MakeBox(this, "txtSpID");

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
    fillBusy(lvTb, picShow, {cmdSearch}, [this](ListRows &list) {
        QList<Row> rows;
        sumLines(rows);
        addCatalogue(rows);
        applyFilters(rows);
        for (const Row &row : rows)
            for (const QString &cell : row) list.text(cell);
    });
}

// One row per goods code in the order the codes are first met. Quantity and
// amount go on from the number their cells would show after each line; the
// cells are written once at the end, with the same text.
void FrmGoodsXf::sumLines(QList<Row> &rows)
{
    struct Sums {
        double sl;
        double je;
    };
    QHash<QByteArray, qsizetype> byCode;  // exact code, letter case counts
    QList<Sums> sums;
    DbRs.open("select x.spid, x.spmc, x.sl, x.je from con c join xiangxi x on x.conid = c.ID "
              "where c.createtime between ? and ? order by c.createtime, c.ID",
              DbConn, DayRange(dtStart->date(), dtEnd->date()));
    for (; !DbRs.eof(); DbRs.moveNext()) {
        const QByteArray code = DbRs.utf8(0);
        const auto found = byCode.constFind(code);
        if (found == byCode.cend()) {
            byCode.insert(QByteArray(code.constData(), code.size()), rows.size());
            Row row(Rate + 1);
            row[Code] = QString::fromUtf8(code);
            row[Name] = DbRs.text(1);
            rows << row;
            sums << Sums{shownValue(DbRs.number(2)), shownValue(DbRs.number(3))};
        } else {
            Sums &s = sums[*found];
            s.sl = shownValue(s.sl + DbRs.number(2));
            s.je = shownValue(s.je + DbRs.number(3));
        }
    }
    DbRs.close();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        rows[i][Quantity] = FormatNum(sums[i].sl);
        rows[i][Amount] = FormatNum(sums[i].je);
    }
}

// Category, unit and purchase price of the catalogue as it stands now; the
// profit and its rate from the numbers the cells show.
void FrmGoodsXf::addCatalogue(QList<Row> &rows)
{
    for (Row &row : rows) {
        DbRs.open("select lb, dw, jj from sp where spid = ?", DbConn, {row[Code]});
        if (!DbRs.eof()) {
            row[Category] = DbRs.text(0);
            row[Unit] = DbRs.text(1);
            row[Cost] = NumberCell(DbRs, "jj");
        }
        DbRs.close();
        const double amount = shown(row, Amount);
        row[Profit] = FormatNum(Trunc2(amount - shown(row, Quantity) * shown(row, Cost)));
        if (amount != 0) row[Rate] = FormatNum(Trunc2(shown(row, Profit) / amount * 100)) + "%";
    }
}

// A goods code, when typed, keeps only its own row whatever the category
// list shows; otherwise a chosen category keeps the rows of that category.
void FrmGoodsXf::applyFilters(QList<Row> &rows) const
{
    const QString code = txtSpID->text().trimmed();
    const QString category = FilterChoice(comLb);
    if (code.isEmpty() && category.isEmpty()) return;
    rows.removeIf([&](const Row &row) { return code.isEmpty() ? row[Category] != category : row[Code] != code; });
}
