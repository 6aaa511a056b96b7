/*
 * Reads and changes goods in sp and their categories in splb. Each public function that touches
 * the database opens its own connection, and database errors are left to the caller. Apart from
 * the on-sale switch, a change runs its checks, its statements and its log entry in one
 * transaction; a refused change returns false before the commit.
 */
#include "GoodsCatalogue.h"

#include "Globals.h"

#include <QDateTime>

namespace {

// The operation log; only the goods catalogue writes it.
void appendLog(Connection &conn, const QString &czlx, const QString &cznr)
{
    // Writes on the caller's connection, so the entry belongs to the caller's open transaction and
    // is committed together with the change it describes.
    conn.exec("insert into syslog (czy, czlx, cznr, createtime) values (?, ?, ?, ?)",
              {OperatorName, czlx, cznr, DateTimeText(QDateTime::currentDateTime())});
}

bool goodsExists(Connection &conn, const QString &spid)
{
    return conn.scalar("select count(*) from sp where spid = ?", {spid}).toLongLong() > 0;
}

bool categoryInUse(Connection &conn, const QString &name)
{
    return conn.scalar("select count(*) from sp where lb = ?", {name}).toLongLong() > 0;
}

} // namespace

GoodsEntry StoredGoods(const Recordset &rs)
{
    return GoodsEntry{rs.text("spid"), rs.text("name"), rs.text("lb"), rs.text("dw"),
                      rs.number("jj"), rs.number("sj"), int(rs.whole("jf")), rs.number("kc")};
}

// Null counts as not on sale, and any nonzero value as on sale, including the -1 written by
// AddGoods and SetGoodsOnSale.
bool StoredOnSale(const Recordset &rs)
{
    return !rs.isNull("zt") && rs.whole("zt") != 0;
}

std::optional<GoodsEntry> ReadGoods(const QString &spid)
{
    Connection conn;
    conn.open(ConnStr);
    Recordset rs;
    rs.open("select * from sp where spid = ?", conn, {spid});
    if (rs.eof()) return std::nullopt;
    return StoredGoods(rs);
}

bool AddGoods(const GoodsEntry &g)
{
    Connection conn;
    conn.open(ConnStr);
    Transaction t(conn);
    if (goodsExists(conn, g.spid)) return false;
    conn.exec("insert into sp (spid, name, lb, dw, jj, sj, jf, zt, kc) values (?, ?, ?, ?, ?, ?, ?, -1, ?)",
              {g.spid, g.name, g.lb, g.dw, g.jj, g.sj, g.jf, g.kc});
    // The two-argument arg fills both places in one pass, so a goods name that itself contains
    // "%2" is logged unchanged.
    appendLog(conn, QStringLiteral("添加商品"),
              QStringLiteral("添加商品[%1]，商品编号为[%2]。").arg(g.name, g.spid));
    t.commit();
    return true;
}

bool UpdateGoods(const GoodsEntry &g)
{
    Connection conn;
    conn.open(ConnStr);
    Transaction t(conn);
    // No updated row means the number is unknown: the caller gets false and nothing is logged. The
    // number itself is never changed here.
    if (conn.exec("update sp set name = ?, lb = ?, dw = ?, jj = ?, sj = ?, jf = ?, kc = ? where spid = ?",
                  {g.name, g.lb, g.dw, g.jj, g.sj, g.jf, g.kc, g.spid}) == 0)
        return false;
    appendLog(conn, QStringLiteral("修改商品信息"), QStringLiteral("修改了商品编号为[%1]的商品信息。").arg(g.spid));
    t.commit();
    return true;
}

void DeleteGoods(const QString &spid, const QString &name)
{
    Connection conn;
    conn.open(ConnStr);
    Transaction t(conn);
    const int deleted = conn.exec("delete from sp where spid = ?", {spid});
    // Rows in spdz for this number go even if the goods record was already gone; only a record
    // really deleted is logged. The name parameter serves just the log text.
    conn.exec("delete from spdz where spid = ?", {spid});
    if (deleted > 0)
        appendLog(conn, QStringLiteral("删除商品"),
                  QStringLiteral("删除商品，商品编号为[%1]，商品名称为[%2]。").arg(spid, name));
    t.commit();
}

void SetGoodsOnSale(const QString &spid, bool onSale)
{
    Connection conn;
    conn.open(ConnStr);
    conn.exec("update sp set zt = ? where spid = ?", {onSale ? -1 : 0, spid});
}

bool AddGoodsCategory(const QString &name)
{
    Connection conn;
    conn.open(ConnStr);
    Transaction t(conn);
    if (conn.scalar("select count(*) from splb where name = ?", {name}).toLongLong() > 0) return false;
    conn.exec("insert into splb (name) values (?)", {name});
    appendLog(conn, QStringLiteral("添加商品类别"), QStringLiteral("添加商品类别，类别名称为[%1]。").arg(name));
    t.commit();
    return true;
}

// The answer holds only for the moment of asking, so DeleteGoodsCategory repeats the check inside
// its own transaction.
bool GoodsCategoryInUse(const QString &name)
{
    Connection conn;
    conn.open(ConnStr);
    return categoryInUse(conn, name);
}

// False means goods still use the category. A category that does not exist gives true, without a
// log entry.
bool DeleteGoodsCategory(const QString &name)
{
    Connection conn;
    conn.open(ConnStr);
    Transaction t(conn);
    if (categoryInUse(conn, name)) return false;
    if (conn.exec("delete from splb where name = ?", {name}) > 0)
        appendLog(conn, QStringLiteral("删除商品类别"), QStringLiteral("删除商品类别，类别名称为[%1]。").arg(name));
    t.commit();
    return true;
}
