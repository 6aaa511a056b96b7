/*
 * Posts a goods sale and carries the follow-up work once it is committed. PostGoodsSale opens the
 * connection and the transaction, has ChargeMember settle password, balance and points, and writes
 * the consumption, its lines and the stock only if that was Posted. A refusal travels back as a
 * PostOutcome, which PostRefusalText turns into the message. UpgradeAndShowAfterConsumption
 * belongs after the commit.
 */
#include "GoodsSale.h"

#include "AutoLvUp.h"
#include "DbWork.h"
#include "DeskState.h"
#include "Globals.h"
#include "Numbers.h"
#include "PasswordHash.h"

#include <QDateTime>

PostOutcome ChargeMember(Connection &conn, const QString &memberId, const SaleTender &tender, int points)
{
    {
        // The inner block ends the recordset's life before the updates below run on the same
        // connection.
        Recordset rs;
        rs.open("select pwd from mber where id = ?", conn, {memberId});
        if (rs.eof()) return PostOutcome::MemberMissing;
        if (tender.fromCard && !PasswordHash::verify(rs.text("pwd"), tender.password))
            return PostOutcome::WrongPassword;
    }
    if (!tender.fromCard) {
        conn.exec("update mber set jf = ifnull(jf, 0) + ? where id = ?", {points, memberId});
        return PostOutcome::Posted;
    }
    // The guard re-checks the stored balance: a balance lowered since the
    // window opened refuses the payment.
    const double card = Money9(tender.card);
    // Check and deduction are one statement, so nothing can come between them. With 50 stored and
    // 60 to take, the where clause matches no row, changed is 0 and the result is BalanceShort,
    // with the points untouched too.
    const int changed = conn.exec("update mber set ye = round(ifnull(ye, 0) - ?, 9), jf = ifnull(jf, 0) + ? "
                                  "where id = ? and ifnull(ye, 0) >= ?",
                                  {card, points, memberId, card});
    return changed == 1 ? PostOutcome::Posted : PostOutcome::BalanceShort;
}

PostResult PostGoodsSale(const GoodsSale &sale, const SaleTender &tender)
{
    Connection conn;
    conn.open(ConnStr);
    Transaction t(conn);
    const PostOutcome charged = ChargeMember(conn, sale.memberId, tender, sale.points);
    // Leaves before the commit. The transaction is declared after the connection, so it is
    // destroyed first, while the connection still exists.
    if (charged != PostOutcome::Posted) return PostResult{charged, 0};

    conn.exec("insert into con (MberID, boolsp, czkfk, xjfk, jf, createtime, czy, ps) "
              "values (?, -1, ?, ?, ?, ?, ?, '')",
              {sale.memberId, Money9(tender.card), Money9(tender.cash), sale.points,
               DateTimeText(QDateTime::currentDateTime()), OperatorName});
    // Read before the loop, whose own inserts would replace the last id; each goods line stores it
    // as conid.
    const qint64 conId = conn.lastInsertId();
    for (const SaleLine &line : sale.lines) {
        // Selling 5 with 3 in stock leaves 0 and the sale still goes through.
        conn.exec("update sp set kc = max(kc - ?, 0) where spid = ?", {line.quantity, line.spid});
        conn.exec("insert into xiangxi (conid, spid, spmc, dj, zk, zhdj, sl, jf, je) "
                  "values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  {conId, line.spid, line.name, line.price, line.discount, line.discountedPrice, line.quantity,
                   line.linePoints, line.amount});
    }
    const double balance = conn.scalar("select ye from mber where id = ?", {sale.memberId}).toDouble();
    t.commit();
    conn.close();
    return PostResult{PostOutcome::Posted, balance};
}

QString PostRefusalText(PostOutcome outcome)
{
    switch (outcome) {
    case PostOutcome::Posted: return {};
    case PostOutcome::WrongPassword: return QStringLiteral("密码错误！");
    case PostOutcome::BalanceShort: return QStringLiteral("余额不足！");
    case PostOutcome::MemberMissing: return QStringLiteral("此会员已不存在！");
    }
    return {};
}

void UpgradeAndShowAfterConsumption(const QString &memberId)
{
    // The upgrade goes before the refresh, so that a desk reading the member then finds the new
    // level.
    RunAfterPosting(kConsumptionDone, QStringLiteral("自动升级会员等级"), [&] { AutoLvUp(memberId); });
    RefreshDeskAfterPosting(kConsumptionDone, memberId);
}
