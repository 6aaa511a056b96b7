#pragma once

#include <QString>

class Connection;

// A return against one consumption, refunded to the member's balance or in cash.
struct SaleReturn {
    qint64 conId = 0;
    QString memberId;
    QString memberName;  // recorded with the return as the desk shows them
    QString memberLevel;
    double refund = 0;   // yuan
    bool toBalance = true;
    QString remark;
};

struct ReturnResult {
    QString refusal;        // "" once posted
    double refundable = 0;  // what the consumption still allowed, read inside the transaction
};

// What was paid for a consumption (balance and cash parts) less every return
// already recorded against it; a consumption that is gone counts as 0 paid.
double RefundableAmount(Connection &conn, qint64 conId);

// Why a refund cannot be made against a consumption that still allows
// refundable yuan; "" when it can. A return of nothing or a negative one would
// charge the member outside any sale.
QString ReturnRefusal(double refund, double refundable);

// Writes the return in one transaction: the refund is checked against what the
// consumption still allows at that moment (another return may have been made
// meanwhile), the return is recorded and, for a refund to the balance, the
// balance credited. A refusal writes nothing; engine failures go to the caller
// with everything rolled back.
ReturnResult PostReturn(const SaleReturn &ret);
