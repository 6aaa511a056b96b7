#include "CardMove.h"

#include "Globals.h"

namespace {

// The records that follow the member to its new card.
const char *const HistoryTables[] = {"con", "czjl", "dhjl", "sjtx", "thjl"};

} // namespace

CardMoveOutcome MoveMemberToCard(const QString &oldId, const QString &newId, const QString &document)
{
    Connection conn;
    conn.open(ConnStr);
    Transaction t(conn);
    if (conn.scalar("select count(*) from mber where id = ?", {newId}).toInt() > 0) return CardMoveOutcome::Duplicate;
    Recordset rs;
    rs.open("select zjhm, st from mber where id = ?", conn, {oldId});
    if (rs.eof()) return CardMoveOutcome::Vanished;
    // The document number is compared exactly, letter case included.
    const bool documentAgrees = rs.text("zjhm") == document;
    const bool usable = rs.whole("st") == 0;
    rs.close();
    if (!documentAgrees) return CardMoveOutcome::WrongDocument;
    if (!usable) return CardMoveOutcome::NotUsable;
    if (conn.exec("update mber set id = ? where id = ?", {newId, oldId}) != 1) return CardMoveOutcome::Vanished;
    for (const char *table : HistoryTables)
        conn.exec(QString("update %1 set MberID = ? where MberID = ?").arg(table), {newId, oldId});
    t.commit();
    return CardMoveOutcome::Moved;
}
