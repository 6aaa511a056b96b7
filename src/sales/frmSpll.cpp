/*
 * Lets the user pick goods from a category tree, collect them with quantities and hand them to the
 * open sale. fillTree loads the tree once at construction, cmdAdd_Click turns the selected goods
 * node into a row of lvSel, and cmdOK_Click passes the rows to the sale's AddSp. Until then the
 * sale is untouched, so cancelling just drops the list. Nodes are told apart by the data role they
 * carry, not by their text.
 */
#include "frmSpll.h"

#include "DbWork.h"
#include "Forms.h"
#include "FrmSpxf.h"
#include "Globals.h"
#include "ListView.h"
#include "MsgBox.h"
#include "Numbers.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kUncategorised = QStringLiteral("未分类商品");

// The database compares category names without regard to letter case, so the
// goods of "Drinks" belong under "drinks".
QString categoryKey(const QString &name)
{
    return name.toCaseFolded();
}

// Category nodes carry their name as key, goods nodes their goods' code: a
// code is any text, so it is never read back from the node's "code|name".
constexpr int CategoryRole = Qt::UserRole;
// A role of its own, set on goods nodes only; its presence is what marks a node as goods.
constexpr int GoodsCodeRole = Qt::UserRole + 1;

QTreeWidgetItem *categoryNode(QTreeWidget *tree, const QString &name)
{
    auto *node = new QTreeWidgetItem(tree, {name});
    node->setData(0, CategoryRole, name);
    return node;
}

void goodsNode(QTreeWidgetItem *category, const QString &code, const QString &name)
{
    auto *node = new QTreeWidgetItem(category, {code + '|' + name});
    node->setData(0, GoodsCodeRole, code);
}

} // namespace

// Empty for no node and for a category node, since neither yields a value under GoodsCodeRole.
std::optional<QString> SpIdOfNode(const QTreeWidgetItem *node)
{
    const QVariant code = node ? node->data(0, GoodsCodeRole) : QVariant();
    if (!code.isValid()) return std::nullopt;
    return code.toString();
}

// The sale window is kept by reference and must outlive this dialog.
frmSpll::frmSpll(FrmSpxf &sale, QWidget *parent) : QDialog(parent), sale_(sale)
{
    setObjectName("frmSpll");
    setWindowTitle(QStringLiteral("商品浏览"));

    listLb = new QTreeWidget(this);
    listLb->setObjectName("listLb");
    listLb->setHeaderHidden(true);
    txtNum = new QLineEdit(QStringLiteral("1"), this);
    txtNum->setObjectName("txtNum");
    lvSel = new ListView(this, "lvSel",
                         {{QStringLiteral("商品编号")},
                          {QStringLiteral("商品名称")},
                          {QStringLiteral("购买数量")},
                          {QStringLiteral("单价"), CellFormat::Yuan},
                          {QStringLiteral("单位")}});
    cmdAdd = MakeButton(this, "cmdAdd", QStringLiteral("增加(&A)"));
    cmdDel = MakeButton(this, "cmdDel", QStringLiteral("删除(&D)"));
    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("确定(&O)"));
    cmdCC = MakeButton(this, "cmdCC", QStringLiteral("取消(&C)"));

    auto *goods = new QGroupBox(QStringLiteral("商品清单"), this);
    (new QVBoxLayout(goods))->addWidget(listLb);
    auto *chosen = new QGroupBox(QStringLiteral("已选商品"), this);
    (new QVBoxLayout(chosen))->addWidget(lvSel);
    auto *middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(new QLabel(QStringLiteral("消费数量："), this));
    middle->addWidget(txtNum);
    middle->addWidget(cmdAdd);
    middle->addWidget(cmdDel);
    middle->addStretch();
    auto *lists = new QHBoxLayout;
    lists->addWidget(goods, 1);
    lists->addLayout(middle);
    lists->addWidget(chosen, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(ButtonRow({cmdOK, cmdCC}));

    connect(cmdAdd, &QPushButton::clicked, this, &frmSpll::cmdAdd_Click);
    connect(listLb, &QTreeWidget::itemDoubleClicked, this, &frmSpll::cmdAdd_Click);
    connect(cmdDel, &QPushButton::clicked, this, &frmSpll::cmdDel_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmSpll::cmdOK_Click);
    connect(cmdCC, &QPushButton::clicked, this, &QDialog::reject);

    // Runs last, when listLb exists to take the nodes.
    RunDbWork([&] { fillTree(); });
}

void frmSpll::fillTree()
{
    // Maps the folded category name to its node, so the goods pass finds each parent without
    // searching the tree.
    QHash<QString, QTreeWidgetItem *> categories;
    OpenDb();
    DbRs.open("select name from splb", DbConn);
    for (; !DbRs.eof(); DbRs.moveNext()) {
        const QString name = DbRs.text("name");
        // Names differing only in case share one node, labelled with the spelling read first.
        if (!categories.contains(categoryKey(name))) categories.insert(categoryKey(name), categoryNode(listLb, name));
    }
    // Goods of an empty or unknown category go under this node.
    QTreeWidgetItem *uncategorised = categoryNode(listLb, kUncategorised);
    DbRs.open("select spid, name, lb from sp", DbConn);
    for (; !DbRs.eof(); DbRs.moveNext())
        goodsNode(categories.value(categoryKey(DbRs.text("lb")), uncategorised), DbRs.text("spid"), DbRs.text("name"));
    CloseDb();
}

void frmSpll::cmdAdd_Click()
{
    // The node for uncategorised goods is there once the tree is filled, so a single top-level
    // node without children means there are neither categories nor goods.
    if (listLb->topLevelItemCount() == 1 && listLb->topLevelItem(0)->childCount() == 0) {
        ShowWarning(QStringLiteral("没有任何商品！"));
        return;
    }
    const std::optional<QString> code = SpIdOfNode(listLb->currentItem());
    // A double click on a category also arrives here and is ignored without a message.
    if (!code) return;
    if (!(ParseNum(txtNum->text()) > 0)) {
        ShowWarning(QStringLiteral("请输入商品的有效数量！"));
        return;
    }
    RunDbWork([&] {
        Connection conn;
        conn.open(ConnStr);
        Recordset rs;
        // Price and unit are read afresh, as the tree holds only code and name and may be older
        // than the stored row.
        rs.open("select spid, name, sj, dw from sp where spid = ?", conn, {*code});
        // Goods deleted since the tree was filled add no row.
        if (rs.eof()) return;
        // The quantity as typed; it is read as a number when the goods go to the sale.
        lvSel->setCurrentRow(lvSel->appendRow([&](ListRows &row) {
            row.text(rs.text("spid"));
            row.text(rs.text("name"));
            row.text(txtNum->text());
            row.number(rs.number("sj"));
            row.text(rs.text("dw"));
        }));
    });
}

void frmSpll::cmdDel_Click()
{
    if (lvSel->rowCount() == 0) {
        ShowWarning(QStringLiteral("您尚未选择任何商品！"));
        return;
    }
    // Rows may exist with none selected; then nothing is removed.
    if (lvSel->currentRow() >= 0) lvSel->removeRow(lvSel->currentRow());
}

void frmSpll::cmdOK_Click()
{
    // Columns 0 and 2 are the code and the quantity in the order set up in the constructor and
    // must move with it. Goods added twice, as 2 and 3, are two rows and make two AddSp calls.
    for (int i = 0; i < lvSel->rowCount(); ++i) sale_.AddSp(lvSel->text(i, 0), ParseNum(lvSel->text(i, 2)));
    accept();
}
