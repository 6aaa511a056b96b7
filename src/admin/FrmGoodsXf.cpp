#include "FrmGoodsXf.h"

#include "Forms.h"
#include "Globals.h"
#include "ListView.h"
#include "Money.h"
#include "Numbers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <charconv>

namespace {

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
        QList<Item> items;
        sumLines(items);
        addCatalogue(items);
        applyFilters(items);
        for (const Item &item : items) {
            for (const QString &cell : {item.code, item.category, item.name, item.unit, item.costCell})
                list.text(cell);
            list.text(FormatNum(item.sold));
            list.text(FormatNum(item.amount));
            list.text(FormatNum(item.profit));
            list.text(item.amount != 0 ? FormatNum(Trunc2(item.profit / item.amount * 100)) + "%" : QString());
        }
    });
}

// One item per goods code in the order the codes are first met. Quantity and
// amount go on from the number their cells would show after each line.
void FrmGoodsXf::sumLines(QList<Item> &items)
{
    QHash<QByteArray, qsizetype> byCode;  // exact code, letter case counts
    DbRs.open("select x.spid, x.spmc, x.sl, x.je from con c join xiangxi x on x.conid = c.ID "
              "where c.createtime between ? and ? order by c.createtime, c.ID",
              DbConn, DayRange(dtStart->date(), dtEnd->date()));
    for (; !DbRs.eof(); DbRs.moveNext()) {
        const QByteArray code = DbRs.utf8(0);
        const auto found = byCode.constFind(code);
        if (found == byCode.cend()) {
            byCode.insert(QByteArray(code.constData(), code.size()), items.size());
            Item item;
            item.code = QString::fromUtf8(code);
            item.name = DbRs.text(1);
            item.sold = shownValue(DbRs.number(2));
            item.amount = shownValue(DbRs.number(3));
            items << item;
        } else {
            Item &item = items[*found];
            item.sold = shownValue(item.sold + DbRs.number(2));
            item.amount = shownValue(item.amount + DbRs.number(3));
        }
    }
    DbRs.close();
}

// Category, unit and purchase price of the catalogue as it stands now; the
// profit from the numbers the cells show.
void FrmGoodsXf::addCatalogue(QList<Item> &items)
{
    for (Item &item : items) {
        double cost = 0;
        DbRs.open("select lb, dw, jj from sp where spid = ?", DbConn, {item.code});
        if (!DbRs.eof()) {
            item.category = DbRs.text(0);
            item.unit = DbRs.text(1);
            item.costCell = NumberCell(DbRs, "jj");
            if (!DbRs.isNull("jj")) cost = shownValue(DbRs.number("jj"));
        }
        DbRs.close();
        item.profit = shownValue(Trunc2(item.amount - item.sold * cost));
    }
}

// A goods code, when typed, keeps only its own item whatever the category
// list shows; otherwise a chosen category keeps the items of that category.
void FrmGoodsXf::applyFilters(QList<Item> &items) const
{
    const QString code = txtSpID->text().trimmed();
    const QString category = FilterChoice(comLb);
    if (code.isEmpty() && category.isEmpty()) return;
    items.removeIf([&](const Item &item) { return code.isEmpty() ? item.category != category : item.code != code; });
}
