/*
 * Manages the operators in czy and their twelve rights. Choosing a name reads its row and ticks
 * the rights; changing a tick writes the whole set back at once, so there is no save button.
 * shown_ names the operator whose rights are on display and ties the two steps together. Signals
 * are blocked while either list is refilled, so that loading is not taken for a choice or an edit.
 */
#include "FrmOp.h"

#include "DbWork.h"
#include "Forms.h"
#include "FrmAddOp.h"
#include "Globals.h"
#include "MsgBox.h"
#include "ProgressWindows.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

namespace {

// The index of a right here is its position in the stored string per. Reordering the texts would
// give existing operators other rights, and a new right also needs the literal 12 changed in
// showRights and saveRights.
const char *const kRights[12] = {
    "增加会员", "会员消费", "退货", "修改系统设置", "充值", "转账",
    "积分兑换", "打印数据/导出Excel", "会员挂失/禁用", "修改/删除会员", "查看统计信息", "增加/删除/修改操作员",
};

const QString kAdmin = QStringLiteral("admin");

} // namespace

FrmOp::FrmOp(QWidget *parent, frmS *busy) : QDialog(parent)
{
    setObjectName("FrmOp");
    setWindowTitle(QStringLiteral("操作员设置"));

    listName = new QListWidget(this);
    listName->setObjectName("listName");
    listPer = new QListWidget(this);
    listPer->setObjectName("listPer");
    lblAdmin = new QLabel(QStringLiteral("操作员admin为系统自带操作员，不能被删除和修改权限！"), this);
    lblAdmin->setObjectName("lblAdmin");
    lblAdmin->setWordWrap(true);
    // On a light ground, so that the red reads in every skin.
    lblAdmin->setStyleSheet("color: #ff0000; background-color: #ffffff; padding: 2px;");
    lblAdmin->hide();
    cmdAdd = MakeButton(this, "cmdAdd", QStringLiteral("增加操作员"));
    cmdDel = MakeButton(this, "cmdDel", QStringLiteral("删除管理员"));
    cmdClose = MakeButton(this, "cmdClose", QStringLiteral("关闭"));

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("操作员用户名："), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("管理员权限："), this), 0, 1);
    grid->addWidget(listName, 1, 0);
    grid->addWidget(listPer, 1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addWidget(lblAdmin);
    layout->addLayout(ButtonRow({cmdAdd, cmdDel, cmdClose}));
    resize(480, 420);

    connect(listName, &QListWidget::currentRowChanged, this, &FrmOp::listName_Click);
    connect(listPer, &QListWidget::itemChanged, this, &FrmOp::saveRights);
    connect(cmdAdd, &QPushButton::clicked, this, &FrmOp::cmdAdd_Click);
    connect(cmdDel, &QPushButton::clicked, this, &FrmOp::cmdDel_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    loadNames();
    if (busy) busy->close();
}

void FrmOp::loadNames()
{
    // Without this, clearing and refilling could change the current row and run listName_Click in
    // the middle of the load.
    const QSignalBlocker quiet(listName);
    listName->clear();
    RunDbWork([this] {
        OpenDb();
        for (DbRs.open("select name from czy", DbConn); !DbRs.eof(); DbRs.moveNext())
            listName->addItem(DbRs.text("name"));
    });
}

// Returns to the state with no operator chosen. The empty shown_ makes saveRights do nothing until
// showRights sets a name again.
void FrmOp::clearRights()
{
    const QSignalBlocker quiet(listPer);
    listPer->clear();
    shown_.clear();
    lblAdmin->hide();
}

void FrmOp::listName_Click()
{
    if (QListWidgetItem *item = listName->currentItem()) showRights(item->text());
    listName->setFocus();
}

// Ticks a right unless its position holds "0"; a position past the end of the
// stored string counts as granted. An operator whose row has gone meanwhile
// gets the twelve rights unticked. Filling the ticks writes nothing.
void FrmOp::showRights(const QString &name)
{
    // Clearing first means that a failed read leaves an empty list, not the ticks of the operator
    // shown before.
    clearRights();
    shown_ = name;
    // Stays unset when no row is found, which differs from an empty string: unset grants none of
    // the rights, an empty string all twelve.
    std::optional<QString> per;
    QString storedName;
    if (!RunDbWork([&] {
            OpenDb();
            DbRs.open("select name, per from czy where name = ?", DbConn, {name});
            if (DbRs.eof()) return;
            storedName = DbRs.text("name");
            per = DbRs.text("per");
        }))
        return;
    const QSignalBlocker quiet(listPer);
    for (int n = 0; n < 12; ++n) {
        auto *item = new QListWidgetItem(QString::fromUtf8(kRights[n]), listPer);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        // With per "10" the first right is ticked, the second is not, and the other ten are ticked
        // because the string ends before them.
        const bool granted = per && !(n < per->size() && per->at(n) == '0');
        item->setCheckState(granted ? Qt::Checked : Qt::Unchecked);
    }
    // The name stored in the row decides, not the text clicked, so the lock follows the row the
    // database matched.
    const bool isAdmin = storedName == kAdmin;
    listPer->setEnabled(!isAdmin);
    lblAdmin->setVisible(isAdmin);
}

// The whole string of twelve positions is written on every change of a tick.
void FrmOp::saveRights()
{
    // Nothing is written without a chosen operator, for admin, or while the list lacks its twelve
    // entries, which would give a shortened string.
    if (shown_.isEmpty() || shown_ == kAdmin || listPer->count() != 12) return;
    QString per;
    // With only the first and fifth rights ticked this gives "100010000000".
    for (int n = 0; n < 12; ++n) per += listPer->item(n)->checkState() == Qt::Checked ? '1' : '0';
    RunDbWork([&] {
        OpenDb();
        DbConn.exec("update czy set per = ? where name = ? and name <> ?", {per, shown_, kAdmin});
    });
}

void FrmOp::cmdAdd_Click()
{
    FrmAddOp add(this);
    add.exec();
    // Runs however the dialog ended, so after a cancelled entry too the operator has to be chosen
    // again.
    clearRights();
    loadNames();
}

void FrmOp::cmdDel_Click()
{
    QListWidgetItem *item = listName->currentItem();
    if (!item) return;
    const QString name = item->text();
    if (name == kAdmin) {
        ShowWarning(QStringLiteral("操作员admin为系统自带管理员，不可被删除！"));
        return;
    }
    if (ShowMsg(QStringLiteral("您确实要删除操作员[") + name + QStringLiteral("]吗？"), QStringLiteral("确认"),
                QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    // When the database work fails, the handler stops here: the lists stay as they were and no
    // success is reported. The condition on admin in the statement repeats the test above for the
    // row itself.
    if (!RunDbWork([&] {
            OpenDb();
            DbConn.exec("delete from czy where name = ? and name <> ?", {name, kAdmin});
        }))
        return;
    clearRights();
    loadNames();
    ShowInfo(QStringLiteral("删除成功！"));
}
