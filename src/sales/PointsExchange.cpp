/*
 * Takes points off a member and records the exchange in dhjl. The typed number is checked before
 * the connection is opened, the points held only inside the transaction, and the refusals there
 * return ahead of the commit.
 */
#include "PointsExchange.h"

#include "Globals.h"
#include "Numbers.h"

#include <QDateTime>
#include <limits>

QString PostPointsExchange(const QString &memberId, double typed, const QString &remark)
{
    const QString notEnough = QStringLiteral("积分不足！");
    const QString memberGone = QStringLiteral("您查找的会员不存在！");
    // Written as a negation so that NaN is refused as well; 0.5 is refused here too.
    if (!(typed >= 1)) return QStringLiteral("兑换的积分必须大于0！");
    // Beyond the range of a points value nobody holds that many.
    const auto points = WholeChecked(typed, 1, std::numeric_limits<qint64>::max() / 2);
    if (!points) return notEnough;

    Connection conn;
    conn.open(ConnStr);
    Transaction t(conn);
    Recordset rs;
    rs.open("select name, lv, jf from mber where id = ?", conn, {memberId});
    if (rs.eof()) return memberGone;
    if (rs.whole("jf") < *points) return notEnough;
    const QString name = rs.text("name");
    const QString level = rs.text("lv");
    rs.close();
    // The count of changed rows confirms that a member really paid before the exchange is
    // recorded.
    if (conn.exec("update mber set jf = jf - ? where id = ?", {*points, memberId}) != 1) return memberGone;
    conn.exec("insert into dhjl (MberID, mbername, mberlb, jf, czy, createtime, ps) values (?, ?, ?, ?, ?, ?, ?)",
              {memberId, name, level, *points, OperatorName, DateTimeText(QDateTime::currentDateTime()), remark});
    t.commit();
    return {};
}
