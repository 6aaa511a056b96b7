#pragma once

#include <QString>
#include <optional>

// The bonus proposed for a received amount and the explanation stored with it.
struct RechargeBonus {
    double bonus = 0;
    QString explanation;
};

// Amount mode: the first band, in the order the rules window stored them, whose
// bounds (both inclusive) hold the amount.
RechargeBonus BandBonus(double received);
// Ratio mode: the level's percent of the amount, rounded as money.
RechargeBonus RatioBonus(double received, const QString &levelName, double levelRatio);

// What a posted recharge leaves behind for the receipt and the notice.
struct RechargePosted {
    QString name;
    QString phone;
    double balance = 0;
};

// Credits a member's balance and recharged total and writes the recharge
// record, in one transaction. Empty when the member no longer exists (nothing
// written); engine failures go to the caller with everything rolled back.
std::optional<RechargePosted> PostRecharge(const QString &memberId, double received, double credited,
                                           const QString &explanation, const QString &remark);

// The recharge notice: template czmoban with its placeholders filled.
QString RechargeSmsText(const QString &templ, const QString &name, const QString &cardNumber,
                        const QString &credited, double balance);

// The receipt of a recharge; the card line only for magnetic-stripe cards.
QString RechargeReceiptText(const QString &nameLine, const QString &idLine, const QString &received,
                            const QString &credited, double balance, int cardType);
