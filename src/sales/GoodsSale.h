#pragma once

#include <QList>
#include <QString>

// One goods line of a sale, as the cart holds it.
struct SaleLine {
    QString spid;
    QString name;
    double price = 0;           // unit price, yuan
    double discount = 100;      // percent of the price to pay
    double discountedPrice = 0; // yuan
    double quantity = 0;
    double pointsPerUnit = 0;   // fixed points per unit, 0 = points by amount
    double amount = 0;          // yuan
    int linePoints = 0;         // Fix(quantity) x Fix(points per unit)
};

// A goods sale ready to be posted.
struct GoodsSale {
    QString memberId;
    QList<SaleLine> lines;
    double total = 0;  // yuan
    int points = 0;    // earned by the sale
};

// How the member pays. A payment from the card checks the member's password
// and balance; the cash part is the rest of the total.
struct SaleTender {
    bool fromCard = false;
    double card = 0;  // yuan taken from the balance
    double cash = 0;  // yuan recorded as paid in cash
    QString password; // typed by the member, checked when fromCard
};

enum class PostOutcome { Posted, WrongPassword, BalanceShort, MemberMissing };

struct PostResult {
    PostOutcome outcome = PostOutcome::Posted;
    double balance = 0;  // the member's balance after the sale
};

class Connection;

// Inside the caller's transaction: checks the member's password (when paying
// from the card) against the stored row, takes card yuan from the balance
// unless that would leave it below 0, and adds the points. Posted, or the
// refusal with nothing changed.
PostOutcome ChargeMember(Connection &conn, const QString &memberId, const SaleTender &tender, int points);

// Writes the sale in one transaction: the member's balance (card part) and
// points, the consumption record, its goods lines and the stock (never below 0).
// The password and the balance are checked against the stored row inside the
// transaction; a refusal writes nothing. Engine failures go to the caller with
// everything rolled back.
PostResult PostGoodsSale(const GoodsSale &sale, const SaleTender &tender);

// The message of a refusal ("" for a posted sale).
QString PostRefusalText(PostOutcome outcome);

// What a failure after the commit of a goods sale or a direct consumption says
// stands.
inline const QString kConsumptionDone = QStringLiteral("消费已成功");

// After a consumption's commit: the member's automatic level upgrade and the
// desk's refresh.
void UpgradeAndShowAfterConsumption(const QString &memberId);
