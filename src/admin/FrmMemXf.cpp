/*
 * Presents the consumptions of con and their goods lines in xiangxi on two panels of one window.
 * On the summary panel a search lists consumptions, and the row that becomes current loads its
 * lines into a second list; the detail panel lists goods lines directly. Both searches give
 * showPages one statement for the first page, one for the pages after it, and a callback that
 * turns a record into cells. The callbacks share the member lookup, while the tab in front sets
 * the global CardRouteMode.
 */
#include "FrmMemXf.h"

#include "Forms.h"
#include "Globals.h"
#include "ListView.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// The present name and level of the members a list shows, each looked up by
// its card number the first time the list reaches it, as the member table
// compares card numbers. A join would look a member up again for each of its
// records; reading every member first would hold up the first rows.
class MemberNames {
public:
    // The name and level cells of a member; empty for a member that no longer
    // exists. DbConn is open.
    void addCells(const QByteArray &id, ListRows &row)
    {
        // Successive records of one card skip even the hash. The null test matters for the very
        // first call: a null and an empty QByteArray compare equal, so without it a first record
        // with an empty card number would never be looked up. After copied, even an empty number
        // is no longer null.
        if (id != lastId_ || lastId_.isNull()) {
            lastId_ = copied(id);
            auto found = byId_.constFind(lastId_);
            // A member that was not found is kept too, as an empty entry, so a deleted card costs
            // one query however many records it has. The key is the exact bytes: "a1" and "A1" get
            // separate entries, and the table's own comparison decides which member each one
            // finds.
            if (found == byId_.cend()) found = byId_.insert(lastId_, lookUp(lastId_));
            last_ = *found;
        }
        row.text(last_.name);
        row.text(last_.lv);
    }

private:
    // A default Member has two empty texts, which become the empty cells of a member that no
    // longer exists.
    struct Member {
        QByteArray name;
        QByteArray lv;
    };
    // Uses a Recordset of its own, because the callback's recordset still stands on the record
    // being listed and is read further after addCells returns.
    static Member lookUp(const QByteArray &id)
    {
        Recordset rs;
        // A record without a card number has the card number "".
        rs.open("select name, lv from mber where id = ?", DbConn, {QString::fromUtf8(id.isNull() ? "" : id)});
        // Both texts are copied out before close, since they have to outlive this recordset in the
        // cache.
        const Member m = rs.eof() ? Member{} : Member{copied(rs.utf8(0)), copied(rs.utf8(1))};
        rs.close();
        return m;
    }
    // Building from pointer and length gives the result its own storage. A plain assignment would
    // share the data, or go on pointing into a buffer that the source merely wraps.
    static QByteArray copied(const QByteArray &bytes) { return QByteArray(bytes.constData(), bytes.size()); }

    QHash<QByteArray, Member> byId_;
    QByteArray lastId_;
    Member last_;
};

// The filters above a tab's list: card box and operator, then the days.
QGridLayout *filterGrid(QLineEdit *card, QComboBox *czy, QDateEdit *first, QDateEdit *last)
{
    auto *grid = new QGridLayout;
    AddField(grid, 0, 0, QStringLiteral("会员卡号："), card);
    AddField(grid, 0, 2, QStringLiteral("操作员："), czy);
    grid->addLayout(DateRangeRow(QStringLiteral("消费日期："), first, last), 1, 0, 1, 4);
    return grid;
}

// Unlike ButtonRow, this local helper is fixed to the left: the stretch after the last button
// takes up the spare width.
QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout;
    for (QPushButton *b : buttons) row->addWidget(b);
    row->addStretch();
    return row;
}

// Created without a parent; the panel's layout gives it one when the label is added.
QLabel *listTitle(const QString &text)
{
    return new QLabel(text);
}

} // namespace

FrmMemXf::FrmMemXf(QWidget *parent, frmS *busy)
    : ReportWindow(parent, "FrmMemXf", QStringLiteral("会员消费统计"), RouteConsumptionSummary)
{
    cmdTab[0] = MakeButton(this, "cmdTab_0", QStringLiteral("会员消费汇总"));
    cmdTab[1] = MakeButton(this, "cmdTab_1", QStringLiteral("会员消费明细"));
    auto *tabs = buttonRow({cmdTab[0], cmdTab[1]});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(tabs);
    // Both panels must be built before the lines below, which register txtID and txtID2 and show a
    // tab.
    layout->addWidget(buildSummary(), 1);
    layout->addWidget(buildDetail(), 1);
    resize(960, 620);

    for (int i = 0; i < 2; ++i) connect(cmdTab[i], &QPushButton::clicked, this, [this, i] { cmdTab_Click(i); });
    RegisterCardTarget(RouteConsumptionSummary, txtID, [this] { cmdSearch_Click(); });
    RegisterCardTarget(RouteConsumptionDetail, txtID2, [this] { cmdSearch2_Click(); });
    // Called directly so that the window opens in the same state as after a click on the first
    // tab, with CardRouteMode set to match.
    cmdTab_Click(0);
    load(busy, [this] { FillFilterLists("select name from czy", {comCzy, comCzy2}); });
}

// Creates the first tab's widgets and returns their panel. The upper list holds consumptions, the
// lower one the goods lines of the current row; cmdSearch_Click and lvXfjl_ItemClick fill them by
// position, in the order of the headings given here.
QWidget *FrmMemXf::buildSummary()
{
    Pic1 = new QWidget(this);
    Pic1->setObjectName("Pic1");
    txtID = MakeBox(Pic1, "txtID");
    comCzy = FilterList(Pic1, "comCzy");
    dtStart = DatePicker(Pic1, "dtStart");
    dtEnd = DatePicker(Pic1, "dtEnd");
    cmdSearch = MakeButton(Pic1, "cmdSearch", QStringLiteral("查询(&S)"));
    cmdExcel = MakeButton(Pic1, "cmdExcel", QStringLiteral("导出为&Excel"));
    cmdPrint = MakeButton(Pic1, "cmdPrint", QStringLiteral("打印(&P)"));
    cmdClose = MakeButton(Pic1, "cmdClose", QStringLiteral("关闭(&C)"));
    lvXfjl = new ListView(Pic1, "lvXfjl",
                          {{QStringLiteral("流水编号"), CellFormat::Number},
                           {QStringLiteral("消费时间")},
                           {QStringLiteral("会员卡号")},
                           {QStringLiteral("会员姓名"), CellFormat::Text, true},
                           {QStringLiteral("会员类别"), CellFormat::Text, true},
                           {QStringLiteral("消费金额"), CellFormat::Yuan},
                           {QStringLiteral("所得积分"), CellFormat::Number},
                           {QStringLiteral("操作员"), CellFormat::Text, true},
                           {QStringLiteral("备注")}});
    picShow1 = BusyPanel(Pic1, "picShow1");
    lvXfxx = new ListView(Pic1, "lvXfxx",
                          {{QStringLiteral("商品编号")},
                           {QStringLiteral("商品名称")},
                           {QStringLiteral("商品单价"), CellFormat::Yuan},
                           {QStringLiteral("折扣"), CellFormat::Percent},
                           {QStringLiteral("折后单价"), CellFormat::Yuan},
                           {QStringLiteral("消费数量"), CellFormat::Number},
                           {QStringLiteral("消费金额"), CellFormat::Yuan}});
    picShow2 = BusyPanel(Pic1, "picShow2");

    auto *layout = new QVBoxLayout(Pic1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(filterGrid(txtID, comCzy, dtStart, dtEnd));
    layout->addLayout(buttonRow({cmdSearch, cmdExcel, cmdPrint, cmdClose}));
    layout->addWidget(listTitle(QStringLiteral("消费记录")));
    layout->addWidget(picShow1);
    layout->addWidget(lvXfjl, 2);
    layout->addWidget(listTitle(QStringLiteral("消费详细")));
    layout->addWidget(picShow2);
    layout->addWidget(lvXfxx, 1);

    connect(txtID, &QLineEdit::returnPressed, this, &FrmMemXf::cmdSearch_Click);
    connect(cmdSearch, &QPushButton::clicked, this, &FrmMemXf::cmdSearch_Click);
    connect(lvXfjl, &ListView::rowChanged, this, &FrmMemXf::lvXfjl_ItemClick);
    // Export and print take the list of consumptions, not the goods lines below it.
    connectExport(cmdExcel, cmdPrint, lvXfjl, QStringLiteral("消费记录报表"));
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    return Pic1;
}

// Mirrors buildSummary with widgets of its own, so each tab keeps its own filters and result when
// the operator switches between them.
QWidget *FrmMemXf::buildDetail()
{
    Pic2 = new QWidget(this);
    Pic2->setObjectName("Pic2");
    txtID2 = MakeBox(Pic2, "txtID2");
    comCzy2 = FilterList(Pic2, "comCzy2");
    dtStart2 = DatePicker(Pic2, "dtStart2");
    dtEnd2 = DatePicker(Pic2, "dtEnd2");
    cmdSearch2 = MakeButton(Pic2, "cmdSearch2", QStringLiteral("查询"));
    dcButton11 = MakeButton(Pic2, "dcButton11", QStringLiteral("导出&Excel"));
    dcButton12 = MakeButton(Pic2, "dcButton12", QStringLiteral("打印(&P)"));
    cmdClose2 = MakeButton(Pic2, "cmdClose2", QStringLiteral("关闭(&C)"));
    lvXfmx = new ListView(Pic2, "lvXfmx",
                          {{QStringLiteral("消费时间")},
                           {QStringLiteral("商品编号"), CellFormat::Text, true},
                           {QStringLiteral("商品名称"), CellFormat::Text, true},
                           {QStringLiteral("会员卡号"), CellFormat::Text, true},
                           {QStringLiteral("会员姓名"), CellFormat::Text, true},
                           {QStringLiteral("会员类别"), CellFormat::Text, true},
                           {QStringLiteral("商品单价"), CellFormat::Yuan},
                           {QStringLiteral("折扣"), CellFormat::Percent},
                           {QStringLiteral("折后单价"), CellFormat::Yuan},
                           {QStringLiteral("数量"), CellFormat::Number},
                           {QStringLiteral("消费金额"), CellFormat::Yuan}});
    picShow3 = BusyPanel(Pic2, "picShow3");

    auto *layout = new QVBoxLayout(Pic2);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(filterGrid(txtID2, comCzy2, dtStart2, dtEnd2));
    layout->addLayout(buttonRow({cmdSearch2, dcButton11, dcButton12, cmdClose2}));
    layout->addWidget(picShow3);
    layout->addWidget(lvXfmx, 1);

    connect(txtID2, &QLineEdit::returnPressed, this, &FrmMemXf::cmdSearch2_Click);
    connect(cmdSearch2, &QPushButton::clicked, this, &FrmMemXf::cmdSearch2_Click);
    connectExport(dcButton11, dcButton12, lvXfmx, QStringLiteral("会员消费明细报表"));
    connect(cmdClose2, &QPushButton::clicked, this, &QDialog::reject);
    return Pic2;
}

// index must be 0 or 1: it addresses both arrays, and 1 - index gives the other tab, the one to be
// hidden.
void FrmMemXf::cmdTab_Click(int index)
{
    CardRouteMode = index == 0 ? RouteConsumptionSummary : RouteConsumptionDetail;
    QWidget *panels[2] = {Pic1, Pic2};
    ShowTab(cmdTab[index], panels[index], cmdTab[1 - index], panels[1 - index]);
}

// Newest first, a page at a time; the member's present name and level, empty
// when the member no longer exists. The box keeps its text as typed.
void FrmMemXf::cmdSearch_Click()
{
    // The lines below belong to a row of the old result; clearing them first leaves nothing stale
    // behind when the new search finds no consumption.
    lvXfxx->clear();
    const QString card = txtID->text().trimmed();
    ReportQuery q("select c.ID, c.createtime, c.MberID, c.czkfk, c.xjfk, c.jf, c.czy, c.ps from con c",
                  "c.createtime", dtStart->date(), dtEnd->date());
    q.equals("c.czy", FilterChoice(comCzy));
    q.equals("c.MberID", card);
    // The callback holds the cache by shared pointer, so it stays alive for pages read after this
    // function has returned. Each search starts a new one and thus looks up names and levels
    // afresh.
    auto members = std::make_shared<MemberNames>();
    // The pair {1, 0} gives the positions of createtime and ID in the select list, the two values
    // that place a record in the order of the pages. It must be adjusted when the selected columns
    // move.
    showPages(lvXfjl, picShow1, {cmdSearch},
              {q.firstPage("c.ID"), q.pageAfter("c.ID"), q.params(), {1, 0},
               [members](const Recordset &rs, ListRows &row) {
                   row.number(double(rs.whole(0)));
                   row.read(rs, 1);
                   const QByteArray id = rs.utf8(2);
                   row.text(id);
                   members->addCells(id, row);
                   // The amount shown is the sum of czkfk and xjfk: 30 and 20.5 give 50.5. With
                   // the two member cells added, the eight selected columns thus fill nine cells.
                   row.number(rs.number(3) + rs.number(4));
                   for (int c = 5; c <= 7; ++c) row.read(rs, c);
               }});
    // Shows the goods lines of the first row at once, without waiting for a click.
    if (lvXfjl->rowCount() > 0) lvXfjl_ItemClick(0);
}

void FrmMemXf::lvXfjl_ItemClick(int row)
{
    // A row outside the list is ignored and leaves the goods lines as they are.
    if (row < 0 || row >= lvXfjl->rowCount()) return;
    // The row's key is the consumption's ID, which its lines in xiangxi carry as conid.
    const QVariant id = lvXfjl->key(row);
    fillBusy(lvXfxx, picShow2, {}, [&id](ListRows &line) {
        DbRs.open("select spid, spmc, dj, zk, zhdj, sl, je from xiangxi where conid = ?", DbConn, {id});
        for (; !DbRs.eof(); DbRs.moveNext())
            for (int c = 0; c < 7; ++c) line.read(DbRs, c);
        DbRs.close();
    });
}

// Every goods line of the consumptions whose card number contains the box's
// text (an empty box: every card), newest consumption first, its lines
// together: a page holds whole consumptions.
void FrmMemXf::cmdSearch2_Click()
{
    txtID2->setText(txtID2->text().trimmed());
    const QString card = txtID2->text();
    // Selects just what the outer statement needs: ID for the join and the order, createtime for
    // the order and a cell, MberID for a cell. The goods columns are added by the join below.
    ReportQuery q("select c.ID, c.createtime, c.MberID from con c", "c.createtime", dtStart2->date(),
                  dtEnd2->date());
    q.contains("c.MberID", card);
    q.equals("c.czy", FilterChoice(comCzy2));
    // A page of consumptions without lines would look like the end of the list.
    q.require("exists (select 1 from xiangxi x where x.conid = c.ID)");
    // Wraps a page of consumptions and joins the goods lines outside it, so the page size counts
    // consumptions and not lines: two consumptions with three and one lines give four rows. The
    // order is stated again because a join need not keep that of the inner select; x.rowid settles
    // the order within one consumption.
    const auto lines = [](const QString &consumptions) {
        return "select c.createtime, x.spid, x.spmc, c.MberID, x.dj, x.zk, x.zhdj, x.sl, x.je, c.ID from (" +
               consumptions + ") c join xiangxi x on x.conid = c.ID order by c.createtime desc, c.ID desc, x.rowid";
    };
    auto members = std::make_shared<MemberNames>();
    // Here createtime and c.ID stand at positions 0 and 9. Column 9 serves the paging alone and
    // gets no cell.
    showPages(lvXfmx, picShow3, {cmdSearch2},
              {lines(q.firstPage("c.ID")), lines(q.pageAfter("c.ID")), q.params(), {0, 9},
               [members](const Recordset &rs, ListRows &row) {
                   // Ten columns become eleven cells: 0 to 2 are copied, 3 gives card number, name
                   // and level, and 4 to 8 fill the last five.
                   for (int c = 0; c < 3; ++c) row.read(rs, c);
                   const QByteArray id = rs.utf8(3);
                   row.text(id);
                   members->addCells(id, row);
                   for (int c = 4; c <= 8; ++c) row.read(rs, c);
               }});
}
