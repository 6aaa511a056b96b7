/*
 * Moves stored value between two members. PostTransfer first applies the checks that need no
 * database, then reads both members inside one transaction, writes the zzjl record and changes
 * both balances. Each refusal returns its text before the commit, so record, debit and credit
 * stand or fall together.
 */
#include "ValueTransfer.h"

#include "Globals.h"
#include "MemberState.h"
#include "Money.h"
#include "Numbers.h"
#include "StoredValue.h"

#include <QDateTime>

namespace {

// Why the transfer cannot be made, judged before any member is read; "" when it can.
QString earlyRefusal(const ValueTransfer &transfer, double amount)
{
    // The amount has already been rounded to 9 decimals, so a tiny one that became 0 is refused
    // here, as is NaN.
    if (!(amount > 0)) return QStringLiteral("转账金额必须大于0元！");
    if (!MoneyInRange(amount)) return MoneyRangeText(QStringLiteral("转账金额"));
    if (transfer.targetId.isEmpty()) return QStringLiteral("没有指定转入账号！");
    if (transfer.targetId == transfer.sourceId) return QStringLiteral("转入账号和转出账号不能相同！");
    if (transfer.sourceId == WalkInMemberId || transfer.targetId == WalkInMemberId)
        return QStringLiteral("转出卡号和转入卡号均不能为无卡用户！");
    return {};
}

} // namespace

QString MemberNotFoundText()
{
    return QStringLiteral("没有找到指定会员！");
}

QString PostTransfer(const ValueTransfer &transfer)
{
    const double amount = Money9(transfer.amount);
    if (QString refusal = earlyRefusal(transfer, amount); !refusal.isEmpty()) return refusal;

    Connection conn;
    conn.open(ConnStr);
    Transaction t(conn);
    Recordset rs;
    rs.open("select name, lv, ye from mber where id = ?", conn, {transfer.sourceId});
    // A source that has gone counts as a balance of 0.
    const bool sourceThere = !rs.eof();
    // With a balance of 0, a missing source ends in the refusal for a short balance, since the
    // amount is above 0 by now.
    const double balance = sourceThere ? Money9(rs.number("ye")) : 0;
    const QString sourceName = sourceThere ? rs.text("name") : QString();
    const QString sourceLevel = sourceThere ? rs.text("lv") : QString();
    // The same recordset serves both members, so the source's fields are copied out before it is
    // closed and reopened.
    rs.close();
    rs.open("select name, lv, st, booljzrq, jzrq from mber where id = ?", conn, {transfer.targetId});
    // Crediting nobody would make the amount vanish.
    if (rs.eof()) return MemberNotFoundText();
    if (!MemberStateOfRow(rs).usable()) return QStringLiteral("转入会员账号处于不可用状态，不能进行转账！");
    const QString targetName = rs.text("name");
    const QString targetLevel = rs.text("lv");
    rs.close();
    // Comes after the target checks: when the target is unusable and the balance short, the
    // message is about the target.
    if (amount > balance) return QStringLiteral("转出会员余额不足！");

    conn.exec("insert into zzjl (zcid, zcname, zclv, zrid, zrname, zrlv, je, czy, createtime, ps) "
              "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {transfer.sourceId, sourceName, sourceLevel, transfer.targetId, targetName, targetLevel, amount,
               OperatorName, DateTimeText(QDateTime::currentDateTime()), transfer.remark});
    // The debit runs first, and if it changes no row the credit is not attempted. With 100 and 20
    // stored, moving 30 leaves 70 and 50.
    if (!AddToBalance(conn, transfer.sourceId, -amount) || !AddToBalance(conn, transfer.targetId, amount))
        return MemberNotFoundText();
    t.commit();
    return {};
}
