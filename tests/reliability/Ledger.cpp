/*
 * Checks a member database by recomputing what its records say and comparing that with the stored
 * figures. openingsOf() runs first, on a state taken as right, and keeps for each member what the
 * records do not explain; violations() later adds the sums of that moment to those openings.
 * dump() stands apart and turns the database into text, so that two states can be compared as
 * strings.
 */
#include "Ledger.h"

#include "db/Engine.h"
#include "db/Schema.h"

#include <cmath>

namespace {

// What each member's records add to its balance, points and recharged total.
const char *kRecordSums =
    "select m.id, m.ye, m.jf, m.ljczje,"
    " ifnull((select sum(Czje) from czjl where MberID = m.id), 0) as recharged,"
    " ifnull((select sum(czkfk) from con where MberID = m.id), 0) as paid,"
    " ifnull((select sum(je) from thjl where MberID = m.id and thfs = -1), 0) as returned,"
    " ifnull((select sum(je) from zzjl where zcid = m.id), 0) as sent,"
    " ifnull((select sum(je) from zzjl where zrid = m.id), 0) as received,"
    " ifnull((select sum(jf) from con where MberID = m.id), 0) as earned,"
    " ifnull((select sum(jf) from dhjl where MberID = m.id), 0) as exchanged"
    " from mber m";

struct Sums {
    double balance, points, recharged;
};

// Each total comes from a subselect of its own, so two recharges and three sales still give one
// row and are not multiplied. A return counts in the balance only with thfs = -1.
Sums recordSums(const Recordset &rs)
{
    return {rs.number("recharged") - rs.number("paid") + rs.number("returned") - rs.number("sent") + rs.number("received"),
            rs.number("earned") - rs.number("exchanged"), rs.number("recharged")};
}

bool differs(double a, double b)
{
    // Sums of doubles drift (0.1 + 0.2 is not exactly 0.3), so plain equality is too strict.
    return std::fabs(a - b) > 1e-6;
}

void countRule(Connection &conn, QStringList &out, const QString &rule, const QString &sql)
{
    const int n = conn.scalar(sql).toInt();
    if (n > 0) out << QStringLiteral("%1: %2").arg(rule).arg(n);
}

} // namespace

namespace Ledger {

Openings openingsOf(Connection &conn)
{
    Openings openings;
    Recordset rs;
    for (rs.open(kRecordSums, conn); !rs.eof(); rs.moveNext()) {
        const Sums sums = recordSums(rs);
        // With a stored balance of 100 and one payment of 30, the record sum is -30 and the
        // opening 130; after a recharge of 50 the sum is 20, and 150 is expected.
        openings.insert(rs.text("id"), {rs.number("ye") - sums.balance, rs.number("jf") - sums.points,
                                        rs.number("ljczje") - sums.recharged});
    }
    return openings;
}

QStringList violations(Connection &conn, const Openings &openings)
{
    QStringList out;
    const QString problem = databaseProblem(conn);
    // On a damaged file the sums would mean nothing, so its problem is the only entry.
    if (!problem.isEmpty()) return {problem};
    Recordset rs;
    for (rs.open(kRecordSums, conn); !rs.eof(); rs.moveNext()) {
        const auto it = openings.constFind(rs.text("id"));
        // A posting that changes a member's id needs the opening added under the new id, or that
        // member goes unchecked. A member gone from mber is not reported, as the loop walks the
        // table and not the openings.
        if (it == openings.cend()) continue;
        const Sums sums = recordSums(rs);
        const QString id = rs.text("id");
        if (differs(rs.number("ye"), it->balance + sums.balance))
            out << QStringLiteral("%1 balance %2, records say %3").arg(id).arg(rs.number("ye")).arg(it->balance + sums.balance);
        if (differs(rs.number("jf"), it->points + sums.points))
            out << QStringLiteral("%1 points %2, records say %3").arg(id).arg(rs.number("jf")).arg(it->points + sums.points);
        if (differs(rs.number("ljczje"), it->recharged + sums.recharged))
            out << QStringLiteral("%1 recharged %2, records say %3").arg(id).arg(rs.number("ljczje")).arg(it->recharged + sums.recharged);
    }
    rs.close();
    countRule(conn, out, "goods sales without lines",
              "select count(*) from con c where c.boolsp = -1 and not exists (select 1 from xiangxi x where x.conid = c.ID)");
    countRule(conn, out, "lines without a sale",
              "select count(*) from xiangxi x where not exists (select 1 from con c where c.ID = x.conid)");
    // All returns count here, whatever their thfs: 5 and 8 against 12.5 paid make 13 and are
    // reported.
    countRule(conn, out, "refunded beyond what was paid",
              "select count(*) from con c where (select ifnull(sum(je), 0) from thjl t where t.conid = c.ID)"
              " > ifnull(c.czkfk, 0) + ifnull(c.xjfk, 0) + 1e-6");
    countRule(conn, out, "stock below 0", "select count(*) from sp where kc < 0");
    return out;
}

QString dump(Connection &conn)
{
    QStringList tables;
    Recordset rs;
    for (rs.open("select name from sqlite_master where type = 'table' order by name", conn); !rs.eof(); rs.moveNext())
        tables << rs.text("name");
    rs.close();
    QString text;
    for (const QString &table : tables) {
        // Written for an empty table too, so a missing table shows as a difference.
        text += "[" + table + "]\n";
        for (rs.open("select * from " + table + " order by rowid", conn); !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (const QString &column : rs.columns()) {
                // Times of day and salted hashes differ between two runs of the same
                // posting; the consumption totals are the desk's cache, rewritten on display.
                const bool varies = column.endsWith("time", Qt::CaseInsensitive) ||
                                    QStringList{"pwd", "ljxfje", "ljxfcs"}.contains(column, Qt::CaseInsensitive);
                // The dash keeps the cell's place, so the row still counts in the comparison.
                cells << (varies ? QString("-") : rs.value(column).toString());
            }
            text += cells.join('|') + '\n';
        }
        rs.close();
    }
    return text;
}

} // namespace Ledger
