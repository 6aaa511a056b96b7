#include "AutoLvUp.h"

#include "Globals.h"
#include "Numbers.h"
#include "Settings.h"

#include <climits>

namespace {

// The walk over the levels in threshold order. Equal thresholds keep a fixed
// order (by name), so the result never depends on how the rows happen to lie.
QString levelAfterWalk(int points, QString current)
{
    DbRs.open("select name, jf from lv order by jf asc, name asc", DbConn);
    bool passed = false;
    while (!DbRs.eof()) {
        // A level whose threshold was never set is never reached.
        if ((current.isEmpty() || passed) && !DbRs.isNull("jf") && points >= DbRs.number("jf")) {
            current = DbRs.text("name");
            passed = false;
        }
        if (DbRs.text("name") == current) passed = true;
        DbRs.moveNext();
    }
    DbRs.close();
    return current;
}

void upgrade(const QString &cardNumber)
{
    Transaction t(DbConn);
    DbRs.open("select jf, lv from mber where id = ?", DbConn, {cardNumber});
    if (DbRs.eof()) {
        DbRs.close();
        return;
    }
    const auto points = WholeRoundedEven(DbRs.number("jf"), INT_MIN, INT_MAX);
    const QString current = DbRs.text("lv");
    DbRs.close();
    if (!points || *points < 0) return;

    DbConn.exec("update mber set lv = ? where id = ?", {levelAfterWalk(int(*points), current), cardNumber});
    t.commit();
}

} // namespace

void AutoLvUp(const QString &cardNumber)
{
    if (cardNumber == WalkInMemberId) return;
    if (ReadSetting("lvup") != "yes") return;
    OpenDb();
    try {
        upgrade(cardNumber);
    } catch (...) {
        CloseDb();
        throw;
    }
    CloseDb();
}
