/*
 * Works out recharge bonuses, posts the recharge and builds the texts that follow it. BandBonus
 * and RatioBonus only propose a bonus with its explanation; PostRecharge takes the credited amount
 * as given and does not recompute it. The balance it returns in RechargePosted is the one stored
 * after the credit, fit for the notice and the receipt.
 */
#include "Recharge.h"

#include "Forms.h"
#include "Globals.h"
#include "Money.h"
#include "Numbers.h"
#include "StoredValue.h"

#include <QDateTime>

// In this query shangxian is the lower bound and xiaxian the upper one. With bands 100 to 500 and
// 500 to 1000, an amount of 500 fits both and gets the bonus of the band stored first.
RechargeBonus BandBonus(double received)
{
    Connection conn;
    conn.open(ConnStr);
    Recordset rs;
    // rowid is the order in which the rules window wrote the bands.
    rs.open("select shangxian, xiaxian, Je from czgz where shangxian <= ? and xiaxian >= ? order by rowid limit 1",
            conn, {received, received});
    // An amount outside the bands is no error: the bonus is 0 and the explanation says so.
    if (rs.eof()) return {0, QStringLiteral("不在充值规则范围内。")};
    const double bonus = rs.number("Je");
    return {bonus, QStringLiteral("充值金额在") + FormatNum(rs.number("shangxian")) + QStringLiteral("元和")
                       + FormatNum(rs.number("xiaxian")) + QStringLiteral("元之间，赠送") + YuanText(bonus)
                       + QStringLiteral("。")};
}

// The ratio is a percentage: 200 received at a ratio of 5 gives a bonus of 10.
RechargeBonus RatioBonus(double received, const QString &levelName, double levelRatio)
{
    // A bonus that cannot be rounded is NaN, so that the credited amount it
    // makes is out of range and refused.
    return {RoundMoneyChecked(received * levelRatio / 100).value_or(qQNaN()), QStringLiteral("会员类型为[") + levelName
                                                          + QStringLiteral("]，充值赠送金额比例为")
                                                          + FormatNum(levelRatio) + QStringLiteral("%。")};
}

std::optional<RechargePosted> PostRecharge(const QString &memberId, double received, double credited,
                                           const QString &explanation, const QString &remark)
{
    Connection conn;
    conn.open(ConnStr);
    Transaction t(conn);
    RechargePosted posted;
    QString level;
    {
        Recordset rs;
        rs.open("select name, lv, tel from mber where id = ?", conn, {memberId});
        if (rs.eof()) return std::nullopt;
        posted.name = rs.text("name");
        level = rs.text("lv");
        posted.phone = rs.text("tel");
    }
    // Returning empty here skips the commit, so neither the total nor the record is written for a
    // member whose balance could not be credited.
    const std::optional<double> balance = AddToBalance(conn, memberId, credited);
    if (!balance) return std::nullopt;
    posted.balance = *balance;
    // The running total grows by the credited amount, not by the received one: 100 received and
    // 110 credited add 110. A total never set counts as 0.
    conn.exec("update mber set ljczje = round(ifnull(ljczje, 0) + ?, 9) where id = ?", {Money9(credited), memberId});
    // Name and level are copied into the record as read in this transaction, so it keeps them when
    // the member changes later.
    conn.exec("insert into czjl (MberID, ssje, Czje, mbername, mberlb, czy, createtime, yhsm, ps) "
              "values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {memberId, received, credited, posted.name, level, OperatorName,
               DateTimeText(QDateTime::currentDateTime()), explanation, remark});
    t.commit();
    return posted;
}

QString RechargeSmsText(const QString &templ, const QString &name, const QString &cardNumber,
                        const QString &credited, double balance)
{
    // The credited amount arrives as text and only gets its unit here, while the balance is still
    // a number and goes through YuanText. A placeholder the template lacks is simply skipped.
    QString text = templ;
    text.replace(QStringLiteral("#姓名#"), name);
    text.replace(QStringLiteral("#卡号#"), cardNumber);
    text.replace(QStringLiteral("#充值金额#"), credited + QStringLiteral("元"));
    text.replace(QStringLiteral("#余额#"), YuanText(balance));
    return text;
}

QString RechargeReceiptText(const QString &nameLine, const QString &idLine, const QString &received,
                            const QString &credited, double balance, int cardType)
{
    QString body = nameLine + '\n';
    // A contactless card's number is not printed.
    if (cardType != 0) body += idLine + '\n';
    body += QStringLiteral("实收金额：") + received + QStringLiteral("元\n");
    body += QStringLiteral("充值金额：") + credited + QStringLiteral("元\n");
    body += QStringLiteral("卡内最新余额：") + YuanText(balance) + '\n';
    return body;
}
