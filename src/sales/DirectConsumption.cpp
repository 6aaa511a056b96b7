/*
 * Charges a plain amount to a member, from the stored balance or in cash, and words the receipt.
 * PostDirectXf does its checks, the updates of the member row, the insert into con and the
 * read-back on one connection under one transaction, so each early return leaves before the
 * commit. The receipt function touches no database and works from the values handed to it.
 */
#include "DirectConsumption.h"

#include "Forms.h"
#include "Globals.h"
#include "Numbers.h"
#include "PasswordHash.h"

#include <QDateTime>

namespace {

// The zeros are fillers, not the member's figures, so a caller has to look at the outcome before
// using them.
DirectXfResult refused(PostOutcome outcome)
{
    return DirectXfResult{outcome, 0, 0};
}

} // namespace

DirectXfResult PostDirectXf(const DirectXf &xf, bool fromBalance, const QString &password)
{
    const double amount = Money9(xf.amount);
    Connection conn;
    conn.open(ConnStr);
    Transaction t(conn);
    {
        // Ends before the update, so the query is no longer open when the row is written.
        Recordset rs;
        rs.open("select pwd from mber where id = ?", conn, {xf.memberId});
        if (rs.eof()) return refused(PostOutcome::MemberMissing);
        if (fromBalance && !PasswordHash::verify(rs.text("pwd"), password)) return refused(PostOutcome::WrongPassword);
    }
    if (fromBalance) {
        // The guard re-checks the stored balance; a balance equal to the amount is enough.
        const int changed = conn.exec("update mber set ye = round(ifnull(ye, 0) - ?, 9), jf = ifnull(jf, 0) + ? "
                                      "where id = ? and round(ifnull(ye, 0) - ?, 9) >= 0",
                                      {amount, xf.points, xf.memberId, amount});
        // The row was found above, so a count of 0 means the balance guard failed: with 49.99
        // stored and 50 charged, the difference is -0.01 and nothing changes.
        if (changed != 1) return refused(PostOutcome::BalanceShort);
    } else {
        conn.exec("update mber set jf = ifnull(jf, 0) + ? where id = ?", {xf.points, xf.memberId});
    }
    // The amount goes into one of czkfk and xjfk and 0 into the other, depending on fromBalance.
    conn.exec("insert into con (MberID, boolsp, czkfk, xjfk, jf, createtime, czy, ps) values (?, 0, ?, ?, ?, ?, ?, ?)",
              {xf.memberId, fromBalance ? amount : 0.0, fromBalance ? 0.0 : amount, xf.points,
               DateTimeText(QDateTime::currentDateTime()), OperatorName, xf.remark});
    DirectXfResult result;
    {
        // Read before the commit, so the figures returned are those this posting left behind.
        Recordset rs;
        rs.open("select ye, jf from mber where id = ?", conn, {xf.memberId});
        result.balance = rs.number("ye");
        result.points = rs.whole("jf");
    }
    t.commit();
    return result;
}

QString DirectXfReceiptText(const QString &idCaption, const QString &nameCaption, double amount, double balance,
                            qint64 points)
{
    return QStringLiteral("会员卡号：") + idCaption + '\n' + QStringLiteral("会员姓名：") + nameCaption + '\n'
           + QStringLiteral("消费金额：") + YuanText(amount) + '\n' + QStringLiteral("最新余额：")
           + YuanText(balance) + '\n' + QStringLiteral("最新积分：") + QString::number(points) + '\n';
}
