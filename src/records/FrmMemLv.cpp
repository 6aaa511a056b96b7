/*
 * Lists the member levels of table lv and keeps the list in step with the database without
 * reloading it. Each edit goes through FrmAddMemLv or a check first, then to the database, and
 * only after that succeeds to the matching row of Lv. The first fill uses the shared DbConn and
 * DbRs, while later changes open a connection of their own. A level is identified by its name,
 * which members also store as text.
 */
#include "FrmMemLv.h"

#include "Forms.h"
#include "FrmAddMemLv.h"
#include "Globals.h"
#include "ListView.h"
#include "MsgBox.h"
#include "Numbers.h"
#include "ProgressWindows.h"
#include "frmLvUp.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A null column gives an empty text, not "0", so a level without a discount stays distinct from
// one with discount 0.
QString numberText(const Recordset &rs, const QString &column)
{
    return rs.isNull(column) ? QString() : FormatNum(rs.number(column));
}

// The discount is shown as text followed by "%", so a level without one shows "%".
QString discountText(const QString &number)
{
    return number + "%";
}

} // namespace

FrmMemLv::FrmMemLv(QWidget *parent, frmS *busy) : QDialog(parent)
{
    setObjectName("FrmMemLv");
    setWindowTitle(QStringLiteral("会员类别设置"));

    Lv = new ListView(this, "Lv",
                      {{QStringLiteral("等级名称")},
                       {QStringLiteral("初始金额（元）"), CellFormat::Number},
                       {QStringLiteral("初始积分"), CellFormat::Number},
                       {QStringLiteral("享有折扣")}});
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
    connect(Lv, &QAbstractItemView::doubleClicked, this, &FrmMemLv::cmdEdit_Click);
    connect(cmdDel, &QPushButton::clicked, this, &FrmMemLv::cmdDel_Click);
    connect(cmdLvUp, &QPushButton::clicked, this, &FrmMemLv::cmdLvUp_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    // The error text is held back until the busy window is closed, so the message does not compete
    // with it.
    QString failure;
    try {
        fillList();
    } catch (const DbError &e) {
        // fillList may throw between OpenDb and CloseDb, so the shared connection is closed here
        // on that path.
        CloseDb();
        failure = e.description();
    }
    if (busy) busy->close();
    if (!failure.isEmpty()) ShowError(failure);
}

void FrmMemLv::fillList()
{
    // Rows are gathered apart and handed over only after the whole read, so an error midway never
    // shows a partial list.
    ListRows rows = Lv->newRows();
    OpenDb();
    DbRs.open("select * from lv", DbConn);
    for (; !DbRs.eof(); DbRs.moveNext()) {
        for (const char *c : {"name", "csje", "csjf"}) rows.read(DbRs, c);
        rows.text(discountText(numberText(DbRs, "zk")));
    }
    CloseDb();
    Lv->setRows(std::move(rows));
}

// Compares with the rows on screen, not with the table. The default skipRow of -1 matches no row,
// so an added name is checked against the full list.
bool FrmMemLv::nameListed(const QString &name, int skipRow) const
{
    for (int i = 0; i < Lv->rowCount(); ++i)
        if (i != skipRow && Lv->text(i, 0) == name) return true;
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
    // The new row is built from the entry, in the same column order and with the same discount
    // text as fillList, so it looks like a loaded one.
    const int row = Lv->appendRow([&](ListRows &cells) {
        cells.text(e.name);
        cells.number(e.csje);
        cells.number(e.csjf);
        cells.text(discountText(FormatNum(e.zk)));
    });
    // With no current row, as in a list that was empty, the new level becomes current so that edit
    // and delete have a target.
    if (Lv->currentRow() < 0) Lv->setCurrentRow(row);
}

void FrmMemLv::cmdEdit_Click()
{
    const int row = Lv->currentRow();
    if (row < 0) return;
    // The stored name is taken before the dialog can change it, because the update finds its
    // record by the old name.
    const QString oldName = Lv->key(row).toString();

    FrmAddMemLv dialog(this);
    dialog.setWindowTitle(QStringLiteral("修改会员类别"));
    dialog.txtName->setText(Lv->text(row, 0));
    dialog.txtCsje->setText(Lv->text(row, 1));
    dialog.txtCsjf->setText(Lv->text(row, 2));
    // Drops the "%" that discountText added: "90%" is edited as "90", and a bare "%" becomes an
    // empty box.
    dialog.txtZk->setText(Lv->text(row, 3).chopped(1));
    dialog.exec();
    if (!dialog.IsOK) return;
    const LevelEntry e = dialog.entry();
    // The edited row is skipped, otherwise saving a level under its unchanged name would count as
    // a duplicate.
    if (nameListed(e.name, row)) {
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
    Lv->setText(row, 0, e.name);
    Lv->setNumber(row, 1, e.csje);
    Lv->setNumber(row, 2, e.csjf);
    Lv->setText(row, 3, discountText(FormatNum(e.zk)));
}

void FrmMemLv::cmdDel_Click()
{
    const int row = Lv->currentRow();
    if (row < 0) return;
    const QString name = Lv->key(row).toString();
    bool inUse = false;
    try {
        Connection conn;
        conn.open(ConnStr);
        // The count and the delete share one transaction, so the decision and the removal belong
        // to the same unit of work. A level still named by a member is kept.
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
    // Reached also when the delete matched no record, so a level already gone from the table
    // leaves the list too.
    Lv->removeRow(row);
}

void FrmMemLv::cmdLvUp_Click()
{
    frmLvUp window(this);
    window.exec();
}
