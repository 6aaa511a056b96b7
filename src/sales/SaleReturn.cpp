/*
 * Posts refunds against a consumption. PostReturn computes the refundable amount inside its
 * transaction, lets ReturnRefusal judge the refund, then records it and credits the balance if
 * asked.
 */
#include "SaleReturn.h"

#include "Globals.h"
#include "Money.h"
#include "Numbers.h"
#include "StoredValue.h"

#include <QDateTime>

double RefundableAmount(Connection &conn, qint64 conId)
{
    const double paid =
        conn.scalar("select coalesce(czkfk, 0) + coalesce(xjfk, 0) from con where ID = ?", {conId}).toDouble();
    const double returned = conn.scalar("select coalesce(sum(je), 0) from thjl where conid = ?", {conId}).toDouble();
    // Rounding removes binary residue: 0.3 less 0.1 comes out just under 0.2, and a full refund of
    // 0.2 would be refused.
    return Money9(paid - returned);
}

QString ReturnRefusal(double refund, double refundable)
{
    // The negated test also refuses NaN.
    if (!(refund > 0)) return QStringLiteral("退货金额必须大于0元！");
    if (!MoneyInRange(refund)) return MoneyRangeText(QStringLiteral("退货金额"));
    if (refund > refundable) return QStringLiteral("退货金额不能大于可退金额！");
    return {};
}

ReturnResult PostReturn(const SaleReturn &ret)
{
    const double refund = Money9(ret.refund);
    Connection conn;
    conn.open(ConnStr);
    Transaction t(conn);
    ReturnResult result;
    result.refundable = RefundableAmount(conn, ret.conId);
    result.refusal = ReturnRefusal(refund, result.refundable);
    if (!result.refusal.isEmpty()) return result;
    conn.exec("insert into thjl (conid, MberID, mbername, mberlb, je, thfs, czy, createtime, ps) "
              "values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {ret.conId, ret.memberId, ret.memberName, ret.memberLevel, refund, ret.toBalance ? -1 : 0, OperatorName,
               DateTimeText(QDateTime::currentDateTime()), ret.remark});
    // The return is already inserted at this point; leaving before the commit keeps it from
    // standing without its credit. A cash refund skips this step.
    if (ret.toBalance && !AddToBalance(conn, ret.memberId, refund)) {
        result.refusal = QStringLiteral("您查找的会员不存在！");
        return result;
    }
    t.commit();
    return result;
}
