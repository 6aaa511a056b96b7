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

namespace {

// With the magnetic-stripe card the operator types part of a number or name,
// or a telephone number; with the contactless reader the card number is exact.
const char *kPatternSearch =
    "select id, name, lv from mber where id like ? escape '\\' or name like ? escape '\\' or tel = ? limit 14";
const char *kExactSearch = "select id, name, lv from mber where id = ?";

void hitRow(const Recordset &rs, ListRows &row)
{
    for (int c = 0; c < 3; ++c) row.read(rs, c);
}

} // namespace

void FrmMain::cmdFind_Click()
{
    if (searching_) return;
    const QScopedValueRollback<bool> guard(searching_, true);
    const QString t = txtMber->text();
    const bool stripe = CardType != 0;
    picSel->hide();
    lvSel->clear();
    cmdFind->setEnabled(false);
    if (stripe) PauseCardPolling();

    QString failure;
    try {
        OpenDb();
        if (stripe)
            lvSel->fillFromQuery(kPatternSearch, {likeContains(t), likeContains(t), t}, hitRow);
        else
            lvSel->fillFromQuery(kExactSearch, {t}, hitRow);
        CloseDb();
    } catch (const DbError &e) {
        CloseDb();
        failure = e.description();
    }

    const int hits = lvSel->rowCount();
    if (!failure.isEmpty()) {
        ShowError(failure);
    } else if (hits == 1) {
        ShowMber(lvSel->key(0).toString());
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
    if (lvSel->currentRow() < 0) return;
    const QString id = lvSel->currentKey().toString();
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
