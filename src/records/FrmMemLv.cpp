#include "FrmMemLv.h"

#include "FrmAddMemLv.h"
#include "Globals.h"
#include "ListView.h"
#include "MsgBox.h"
#include "Numbers.h"
#include "ProgressWindows.h"
#include "Forms.h"
#include "frmLvUp.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString numberText(const Recordset &rs, const QString &column)
{
    return rs.isNull(column) ? QString() : FormatNum(rs.number(column));
}

void setRow(QTreeWidgetItem *item, const QString &name, const QString &csje, const QString &csjf, const QString &zk)
{
    item->setText(0, name);
    item->setData(0, Qt::UserRole, name);
    item->setText(1, csje);
    item->setText(2, csjf);
    item->setText(3, zk + "%");
}

void setRow(QTreeWidgetItem *item, const LevelEntry &e)
{
    setRow(item, e.name, FormatNum(e.csje), FormatNum(e.csjf), FormatNum(e.zk));
}

} // namespace

FrmMemLv::FrmMemLv(QWidget *parent, frmS *busy) : QDialog(parent)
{
    setObjectName("FrmMemLv");
    setWindowTitle(QStringLiteral("会员类别设置"));

    Lv = MakeListView(this, "Lv", {QStringLiteral("等级名称"), QStringLiteral("初始金额（元）"),
                                   QStringLiteral("初始积分"), QStringLiteral("享有折扣")});
    cmdAdd = MakeButton(this, "cmdAdd", QStringLiteral("增加"));
    cmdEdit = MakeButton(this, "cmdEdit", QStringLiteral("修改"));
    cmdDel = MakeButton(this, "cmdDel", QStringLiteral("删除"));
    cmdLvUp = MakeButton(this, "cmdLvUp", QStringLiteral("升级设置..."));
    cmdClose = MakeButton(this, "cmdClose", QStringLiteral("关闭(&C)"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Lv);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdAdd, cmdEdit, cmdDel, cmdLvUp}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);

    connect(cmdAdd, &QPushButton::clicked, this, &FrmMemLv::cmdAdd_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &FrmMemLv::cmdEdit_Click);
    connect(Lv, &QTreeWidget::itemDoubleClicked, this, &FrmMemLv::cmdEdit_Click);
    connect(cmdDel, &QPushButton::clicked, this, &FrmMemLv::cmdDel_Click);
    connect(cmdLvUp, &QPushButton::clicked, this, &FrmMemLv::cmdLvUp_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    QString failure;
    try {
        fillList();
    } catch (const DbError &e) {
        CloseDb();
        failure = e.description();
    }
    if (busy) busy->close();
    if (!failure.isEmpty()) ShowError(failure);
}

void FrmMemLv::fillList()
{
    QList<QTreeWidgetItem *> items;
    OpenDb();
    DbRs.open("select * from lv", DbConn);
    while (!DbRs.eof()) {
        auto *item = new QTreeWidgetItem;
        setRow(item, DbRs.text("name"), numberText(DbRs, "csje"), numberText(DbRs, "csjf"), numberText(DbRs, "zk"));
        items.append(item);
        DbRs.moveNext();
    }
    CloseDb();
    FillListView(Lv, items);
}

bool FrmMemLv::nameListed(const QString &name, int skipRow) const
{
    for (int i = 0; i < Lv->topLevelItemCount(); ++i)
        if (i != skipRow && Lv->topLevelItem(i)->text(0) == name) return true;
    return false;
}

void FrmMemLv::cmdAdd_Click()
{
    FrmAddMemLv dialog(this);
    dialog.txtZk->setText("100");
    dialog.exec();
    if (!dialog.IsOK) return;
    const LevelEntry e = dialog.entry();
    if (nameListed(e.name)) {
        ShowWarning(QStringLiteral("等级名称不能重复！"));
        return;
    }
    try {
        Connection conn;
        conn.open(ConnStr);
        conn.exec("insert into lv (name, csje, csjf, zk, czbl) values (?, ?, ?, ?, 0)", {e.name, e.csje, e.csjf, e.zk});
        conn.close();
    } catch (const DbError &ex) {
        ShowError(ex.description());
        return;
    }
    auto *item = new QTreeWidgetItem(Lv);
    setRow(item, e);
    if (!Lv->currentItem()) Lv->setCurrentItem(item);
}

void FrmMemLv::cmdEdit_Click()
{
    QTreeWidgetItem *item = Lv->currentItem();
    if (!item) return;
    const QString oldName = item->data(0, Qt::UserRole).toString();

    FrmAddMemLv dialog(this);
    dialog.setWindowTitle(QStringLiteral("修改会员类别"));
    dialog.txtName->setText(item->text(0));
    dialog.txtCsje->setText(item->text(1));
    dialog.txtCsjf->setText(item->text(2));
    dialog.txtZk->setText(item->text(3).chopped(1));
    dialog.exec();
    if (!dialog.IsOK) return;
    const LevelEntry e = dialog.entry();
    if (nameListed(e.name, Lv->indexOfTopLevelItem(item))) {
        ShowWarning(QStringLiteral("等级名称不能重复！"));
        return;
    }
    try {
        // A level that vanished meanwhile changes only the list. Members and
        // goods discounts keep the old name: they refer to the level by text.
        Connection conn;
        conn.open(ConnStr);
        conn.exec("update lv set name = ?, csje = ?, csjf = ?, zk = ? where name = ?",
                  {e.name, e.csje, e.csjf, e.zk, oldName});
        conn.close();
    } catch (const DbError &ex) {
        ShowError(ex.description());
        return;
    }
    setRow(item, e);
}

void FrmMemLv::cmdDel_Click()
{
    QTreeWidgetItem *item = Lv->currentItem();
    if (!item) return;
    const QString name = item->data(0, Qt::UserRole).toString();
    bool inUse = false;
    try {
        Connection conn;
        conn.open(ConnStr);
        Transaction t(conn);
        inUse = conn.scalar("select count(*) from mber where lv = ?", {name}).toLongLong() > 0;
        if (!inUse) conn.exec("delete from lv where name = ?", {name});
        t.commit();
        conn.close();
    } catch (const DbError &ex) {
        ShowError(ex.description());
        return;
    }
    if (inUse) {
        ShowWarning(QStringLiteral("已经有会员应用此等级，此等级不能被删除！"));
        return;
    }
    delete item;
}

void FrmMemLv::cmdLvUp_Click()
{
    frmLvUp window(this);
    window.exec();
}
