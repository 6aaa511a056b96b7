#include "FrmGoods.h"

#include "CardPause.h"
#include "DbWork.h"
#include "Export.h"
#include "Forms.h"
#include "FrmAddGoods.h"
#include "FrmDiscount.h"
#include "Globals.h"
#include "GoodsCatalogue.h"
#include "ListView.h"
#include "MsgBox.h"
#include "Numbers.h"
#include "ProgressWindows.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <functional>
#include <memory>

namespace {

const QString AllCategories = QStringLiteral("全部类别");
const QString AllGoodsSql = QStringLiteral("select * from sp");

enum GoodsColumn { ColCode = 0, ColName = 1, ColState = 7 };
const QString OnSale = QStringLiteral("有效");
const QString NotOnSale = QStringLiteral("无效");

void addGoodsRow(ListRows &row, const GoodsEntry &g, bool onSale)
{
    row.text(g.spid);
    row.text(g.name);
    row.text(g.lb);
    row.text(g.dw);
    row.number(g.jj);
    row.number(g.sj);
    row.number(g.jf);
    row.text(onSale ? OnSale : NotOnSale);
    row.number(g.kc);
}

// Shows the editor until the operator cancels or save is done with the entry
// (true). A failed save shows the editor again with the entries kept.
void runEditor(FrmAddGoods &editor, const std::function<bool(const GoodsEntry &)> &save)
{
    for (;;) {
        editor.IsOK = false;
        editor.exec();
        if (!editor.IsOK) return;
        try {
            if (save(editor.entry())) return;
        } catch (const DbError &e) {
            ShowError(e.description());
        }
    }
}

} // namespace

FrmGoods::FrmGoods(QWidget *parent, frmS *busy) : QDialog(parent)
{
    setObjectName("FrmGoods");
    setWindowTitle(QStringLiteral("商品设置"));

    auto *categories = new QGroupBox(QStringLiteral("商品类别"), this);
    Lb = new QListWidget(categories);
    Lb->setObjectName("Lb");
    cmdAddLb = MakeButton(categories, "cmdAddLb", QStringLiteral("添加"));
    cmdDelLb = MakeButton(categories, "cmdDelLb", QStringLiteral("删除"));
    auto *categoriesLayout = new QVBoxLayout(categories);
    categoriesLayout->addWidget(Lb);
    auto *categoryButtons = new QHBoxLayout;
    categoryButtons->addWidget(cmdAddLb);
    categoryButtons->addWidget(cmdDelLb);
    categoriesLayout->addLayout(categoryButtons);

    auto *goods = new QGroupBox(QStringLiteral("商品信息"), this);
    txtIDName = MakeBox(goods, "txtIDName");
    cmdFind = MakeButton(goods, "cmdFind", QStringLiteral("查询(&F)"));
    chkXsjy = MakeCheck(goods, "chkXsjy", QStringLiteral("显示禁用商品"));
    lvSp = new ListView(goods, "lvSp",
                        {{QStringLiteral("商品编号")},
                         {QStringLiteral("商品名称")},
                         {QStringLiteral("商品类别"), CellFormat::Text, true},
                         {QStringLiteral("商品单位"), CellFormat::Text, true},
                         {QStringLiteral("进价（元）"), CellFormat::Number},
                         {QStringLiteral("售价（元）"), CellFormat::Number},
                         {QStringLiteral("商品积分"), CellFormat::Number},
                         {QStringLiteral("状态"), CellFormat::Text, true},
                         {QStringLiteral("库存量"), CellFormat::Number}});
    // The code of a disabled goods item is red.
    lvSp->list()->setCellColour([this](int row, int column) {
        return column == ColCode && lvSp->text(row, ColState) == NotOnSale ? QColor(255, 0, 0) : QColor();
    });
    lvSp->setContextMenuPolicy(Qt::CustomContextMenu);
    picShow = new QWidget(goods);
    picShow->setObjectName("picShow");
    lblShow = MakeLabel(picShow, "lblShow", QStringLiteral("正在载入商品信息..."));
    auto *picLayout = new QHBoxLayout(picShow);
    picLayout->addWidget(lblShow, 0, Qt::AlignCenter);
    picShow->hide();
    lblAll = MakeLabel(goods, "lblAll");

    auto *goodsLayout = new QVBoxLayout(goods);
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("输入商品编号或名称："), goods));
    search->addWidget(txtIDName, 1);
    search->addWidget(cmdFind);
    search->addWidget(chkXsjy);
    goodsLayout->addLayout(search);
    goodsLayout->addWidget(picShow);
    goodsLayout->addWidget(lvSp, 1);
    auto *footer = new QHBoxLayout;
    footer->addWidget(lblAll);
    footer->addStretch();
    footer->addWidget(new QLabel(QStringLiteral("红色为禁用商品"), goods));
    goodsLayout->addLayout(footer);

    cmdAddgoods = MakeButton(this, "cmdAddgoods", QStringLiteral("添加商品(&A)"));
    cmdEditgoods = MakeButton(this, "cmdEditgoods", QStringLiteral("修改商品(&E)"));
    cmdDelgoods = MakeButton(this, "cmdDelgoods", QStringLiteral("删除商品(&D)"));
    cmdDiscount = MakeButton(this, "cmdDiscount", QStringLiteral("设置折扣(&S)"));
    cmdExcel = MakeButton(this, "cmdExcel", QStringLiteral("导出为E&xcel"));
    cmdClose = MakeButton(this, "cmdClose", QStringLiteral("关闭(&C)"));

    mnuRight = new QMenu(QStringLiteral("右键菜单"), this);
    mnuRight->setObjectName("mnuRight");
    mnuEdit = mnuRight->addAction(QStringLiteral("修改(&E)"));
    mnuEdit->setObjectName("mnuEdit");
    mnuDel = mnuRight->addAction(QStringLiteral("删除(&D)"));
    mnuDel->setObjectName("mnuDel");
    mnuRight->addSeparator();
    mnuDis = mnuRight->addAction(QStringLiteral("禁用(&I)"));
    mnuDis->setObjectName("mnuDis");
    mnuEna = mnuRight->addAction(QStringLiteral("启用(&A)"));
    mnuEna->setObjectName("mnuEna");

    auto *frames = new QHBoxLayout;
    frames->addWidget(categories);
    frames->addWidget(goods, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdAddgoods, cmdEditgoods, cmdDelgoods, cmdDiscount, cmdExcel}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(frames, 1);
    layout->addLayout(buttons);
    resize(900, 560);

    // An entry chosen with the mouse or the arrow keys loads its goods; a
    // click on the entry already chosen loads them again.
    connect(Lb, &QListWidget::itemSelectionChanged, this, &FrmGoods::Lb_Click);
    Lb->viewport()->installEventFilter(this);
    connect(Lb, &QListWidget::itemClicked, this, [this] {
        if (clickReloads_) Lb_Click();
    });
    connect(cmdAddLb, &QPushButton::clicked, this, &FrmGoods::cmdAddLb_Click);
    connect(cmdDelLb, &QPushButton::clicked, this, &FrmGoods::cmdDelLb_Click);
    connect(cmdFind, &QPushButton::clicked, this, &FrmGoods::cmdFind_Click);
    connect(chkXsjy, &QCheckBox::clicked, this, &FrmGoods::chkXsjy_Click);
    connect(lvSp, &QAbstractItemView::doubleClicked, this, &FrmGoods::cmdEditgoods_Click);
    connect(lvSp, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        if (lvSp->rowCount() > 0) mnuRight->popup(lvSp->viewport()->mapToGlobal(pos));
    });
    connect(cmdAddgoods, &QPushButton::clicked, this, &FrmGoods::cmdAddgoods_Click);
    connect(cmdEditgoods, &QPushButton::clicked, this, &FrmGoods::cmdEditgoods_Click);
    connect(cmdDelgoods, &QPushButton::clicked, this, &FrmGoods::cmdDelgoods_Click);
    connect(cmdDiscount, &QPushButton::clicked, this, &FrmGoods::cmdDiscount_Click);
    connect(cmdExcel, &QPushButton::clicked, this, &FrmGoods::cmdExcel_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(mnuEdit, &QAction::triggered, this, &FrmGoods::cmdEditgoods_Click);
    connect(mnuDel, &QAction::triggered, this, &FrmGoods::cmdDelgoods_Click);
    connect(mnuDis, &QAction::triggered, this, &FrmGoods::mnuDis_Click);
    connect(mnuEna, &QAction::triggered, this, &FrmGoods::mnuEna_Click);

    QString failure;
    try {
        fillCategories();
    } catch (const DbError &e) {
        failure = e.description();
    }
    if (busy) busy->close();
    if (!failure.isEmpty()) ShowError(failure);
}

void FrmGoods::fillCategories()
{
    Lb->addItem(AllCategories);
    Connection conn;
    conn.open(ConnStr);
    Recordset rs;
    rs.open("select name from splb", conn);
    for (; !rs.eof(); rs.moveNext()) Lb->addItem(rs.text("name"));
}

void FrmGoods::LoadGoodsList(const QString &sql, const QVariantList &params)
{
    if (loading_) return;
    loading_ = true;
    lvSp->clear();
    picShow->show();
    Lb->setEnabled(false);
    PauseCardPolling();
    LastGoodsSql = sql;
    lastGoodsParams_ = params;

    ListRows rows = lvSp->newRows();
    QString failure;
    try {
        Connection conn;
        conn.open(ConnStr);
        Recordset rs;
        rs.open(sql, conn, params);
        for (; !rs.eof(); rs.moveNext()) {
            const bool onSale = StoredOnSale(rs);
            if (onSale || chkXsjy->isChecked()) addGoodsRow(rows, StoredGoods(rs), onSale);
        }
    } catch (const DbError &e) {
        rows = lvSp->newRows();
        failure = e.description();
    }
    lvSp->setRows(std::move(rows));
    lblAll->setText(QStringLiteral("总计：%1").arg(lvSp->rowCount()));
    picShow->hide();
    Lb->setEnabled(true);
    loading_ = false;
    if (!failure.isEmpty()) ShowError(failure);
}

bool FrmGoods::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Lb->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QListWidgetItem *under = Lb->itemAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        clickReloads_ = under && under->isSelected();
    }
    return QDialog::eventFilter(watched, event);
}

void FrmGoods::Lb_Click()
{
    QListWidgetItem *entry = Lb->currentItem();
    if (!entry || !entry->isSelected()) return;
    if (Lb->currentRow() == 0)
        LoadGoodsList(AllGoodsSql);
    else
        LoadGoodsList("select * from sp where lb = ?", {entry->text()});
}

void FrmGoods::cmdFind_Click()
{
    const QString text = txtIDName->text();
    if (text.isEmpty()) {
        LoadGoodsList(AllGoodsSql);
        return;
    }
    const QString pattern = likeContains(text);
    LoadGoodsList("select * from sp where spid like ? escape '\\' or name like ? escape '\\'", {pattern, pattern});
}

void FrmGoods::chkXsjy_Click()
{
    if (!LastGoodsSql.isEmpty()) LoadGoodsList(LastGoodsSql, lastGoodsParams_);
}

void FrmGoods::cmdAddgoods_Click()
{
    std::unique_ptr<FrmAddGoods> editor;
    if (!RunDbWork([&] { editor = std::make_unique<FrmAddGoods>(this); })) return;
    if (Lb->currentRow() > 0 && Lb->currentItem()->isSelected()) editor->selectCategory(Lb->currentItem()->text());
    runEditor(*editor, [this](const GoodsEntry &g) {
        // A code already taken closes the editor: the entry is given up.
        if (!AddGoods(g)) {
            ShowWarning(QStringLiteral("商品编号不能重复！"));
            return true;
        }
        const int row = lvSp->appendRow([&](ListRows &cells) { addGoodsRow(cells, g, true); });
        if (lvSp->currentRow() < 0) lvSp->setCurrentRow(row);
        return true;
    });
}

void FrmGoods::cmdEditgoods_Click()
{
    const int row = lvSp->currentRow();
    if (row < 0) return;
    const QString spid = lvSp->key(row).toString();
    std::optional<GoodsEntry> stored;
    std::unique_ptr<FrmAddGoods> editor;
    if (!RunDbWork([&] {
            stored = ReadGoods(spid);
            if (stored) editor = std::make_unique<FrmAddGoods>(this);
        }))
        return;
    if (!stored) {
        ShowWarning(QStringLiteral("此商品不存在！"));
        return;
    }
    editor->setWindowTitle(QStringLiteral("修改商品信息"));
    editor->setEntry(*stored);
    editor->txtID->setEnabled(false);
    runEditor(*editor, [](const GoodsEntry &g) {
        if (!UpdateGoods(g)) ShowWarning(QStringLiteral("此商品不存在！"));
        return true;
    });
}

void FrmGoods::cmdDelgoods_Click()
{
    const int row = lvSp->currentRow();
    if (row < 0) return;
    const QString spid = lvSp->key(row).toString();
    const QString name = lvSp->text(row, ColName);
    if (ShowMsg(QStringLiteral("您确实要删除商品[%1|%2]吗？").arg(spid, name), QStringLiteral("确认"),
                QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::No)
        return;
    if (!RunDbWork([&] { DeleteGoods(spid, name); })) return;
    lvSp->removeRow(row);
    if (lvSp->currentRow() < 0 && lvSp->rowCount() > 0) lvSp->setCurrentRow(0);
}

void FrmGoods::setOnSale(bool onSale)
{
    const int row = lvSp->currentRow();
    if (row < 0) return;
    RunDbWork([&] { SetGoodsOnSale(lvSp->key(row).toString(), onSale); });
}

void FrmGoods::mnuDis_Click()
{
    setOnSale(false);
}

void FrmGoods::mnuEna_Click()
{
    setOnSale(true);
}

void FrmGoods::cmdDiscount_Click()
{
    const int row = lvSp->currentRow();
    if (row < 0) {
        ShowWarning(QStringLiteral("请选择要设置折扣的商品！"));
        return;
    }
    FrmDiscount window(this);
    bool found = false;
    if (!RunDbWork([&] { found = window.SetInfo(lvSp->key(row).toString()); })) return;
    if (!found) {
        ShowWarning(QStringLiteral("此商品不存在！"));
        return;
    }
    window.exec();
}

void FrmGoods::cmdExcel_Click()
{
    if (lvSp->rowCount() == 0) {
        ShowWarning(QStringLiteral("商品列表为空，无法导出！"));
        return;
    }
    ExportToExcel(lvSp, QStringLiteral("商品信息报表"), false);
}

void FrmGoods::cmdAddLb_Click()
{
    const QString name = QInputDialog::getText(this, QStringLiteral("新增商品类别"),
                                               QStringLiteral("请输入新类别的名称："))
                             .trimmed();
    if (name == AllCategories) {
        ShowWarning(QStringLiteral("不能使用这个名字！"));
        return;
    }
    if (name.isEmpty()) return;
    bool exists = false;
    if (!RunDbWork([&] { exists = !AddGoodsCategory(name); })) return;
    if (exists) {
        ShowWarning(QStringLiteral("您输入的类别已经存在！"));
        return;
    }
    Lb->addItem(name);
}

void FrmGoods::cmdDelLb_Click()
{
    const int row = Lb->currentRow();
    if (row <= 0 || !Lb->currentItem()->isSelected()) return;
    const QString name = Lb->currentItem()->text();
    const QString inUseText =
        QStringLiteral("此类别下已经有商品，请先删除此类别下的所有商品才能删除此类别！");
    bool inUse = false;
    if (!RunDbWork([&] { inUse = GoodsCategoryInUse(name); })) return;
    if (inUse) {
        ShowWarning(inUseText);
        return;
    }
    if (!AskYesNo(QStringLiteral("您确实要删除[%1]吗？").arg(name))) return;
    if (!RunDbWork([&] { inUse = !DeleteGoodsCategory(name); })) return;
    if (inUse) {
        ShowWarning(inUseText);
        return;
    }
    // Removing the entry chooses no other one.
    const QSignalBlocker quiet(Lb);
    delete Lb->takeItem(row);
    Lb->setCurrentRow(-1);
    Lb->clearSelection();
}
