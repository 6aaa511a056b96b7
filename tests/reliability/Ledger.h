#pragma once

#include <QMap>
#include <QStringList>

class Connection;

// The ledger rules every posting keeps, checked on a whole database.
namespace Ledger {

// Each member's opening values: what its balance, points and recharged total
// were before any of its records.
struct Opening {
    double balance = 0;
    double points = 0;
    double recharged = 0;
};
using Openings = QMap<QString, Opening>;

// The openings that make the database's present records add up.
Openings openingsOf(Connection &conn);

// Every rule the database breaks, in words; empty when it keeps them all.
// Members missing from the openings (deleted, or on a new card) are not
// summed. The rules: balance = opening + recharges - balance payments +
// returns to the balance - transfers out + transfers in; points = opening +
// earned - exchanged; recharged total = opening + recharges; every goods sale
// has lines and every line its sale; no consumption refunded beyond what was
// paid; no stock below 0; and the engine's own check of every page.
QStringList violations(Connection &conn, const Openings &openings);

// Every row of every table, for comparing two states; times of day, password
// hashes and the desk's consumption totals (rewritten on display) left out.
QString dump(Connection &conn);

} // namespace Ledger
