// Finding a member for the desk: the search box, the picker, the walk-in button.
#include "FrmMain.h"

#include "CardPause.h"
#include "Globals.h"
#include "ListView.h"
#include "MsgBox.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTreeWidget>

namespace {

// With the magnetic-stripe card the operator types part of a number or name,
// or a telephone number; with the contactless reader the card number is exact.
const char *kPatternSearch =
    "select id, name, lv from mber where id like ? escape '\\' or name like ? escape '\\' or tel = ? limit 14";
const char *kExactSearch = "select id, name, lv from mber where id = ?";

QTreeWidgetItem *hitRow(const Recordset &rs)
{
    return KeyedRow({rs.text("id"), rs.text("name"), rs.text("lv")}, rs.text("id"));
}

} // namespace

void FrmMain::cmdFind_Click()
{
    if (searching_) return;
    const QScopedValueRollback<bool> guard(searching_, true);
    const QString t = txtMber->text();
    const bool stripe = CardType != 0;
    picSel->hide();
    ClearListView(lvSel);
    cmdFind->setEnabled(false);
    if (stripe) PauseCardPolling();

    QString failure;
    try {
        OpenDb();
        if (stripe)
            FillListFromQuery(lvSel, kPatternSearch, {likeContains(t), likeContains(t), t}, hitRow);
        else
            FillListFromQuery(lvSel, kExactSearch, {t}, hitRow);
        CloseDb();
    } catch (const DbError &e) {
        CloseDb();
        failure = e.description();
    }

    const int hits = lvSel->topLevelItemCount();
    if (!failure.isEmpty()) {
        ShowError(failure);
    } else if (hits == 1) {
        ShowMber(lvSel->topLevelItem(0)->data(0, Qt::UserRole).toString());
        if (stripe) {
            txtMber->clear();
            txtMber->setFocus();
        }
    } else if (hits > 1) {
        picSel->show();
        lvSel->setFocus();
    } else {
        ShowWarning(QStringLiteral("您查找的会员不存在！"));
        if (stripe) {
            txtMber->selectAll();
            txtMber->setFocus();
        }
    }
    cmdFind->setEnabled(true);
}

void FrmMain::cmdSelOK_Click()
{
    const QTreeWidgetItem *item = lvSel->currentItem();
    if (!item) return;
    const QString id = item->data(0, Qt::UserRole).toString();
    picSel->hide();
    txtMber->clear();
    txtMber->setFocus();
    PauseCardPolling();
    ShowMber(id);
}

void FrmMain::cmdNotMber_Click()
{
    txtMber->setText(WalkInMemberId);
    cmdFind_Click();
}
