#pragma once

#include "GoodsSale.h"

#include <QString>

// A plain amount charged without goods.
struct DirectXf {
    QString memberId;
    double amount = 0;  // yuan
    qint64 points = 0;  // earned
    QString remark;
};

struct DirectXfResult {
    PostOutcome outcome = PostOutcome::Posted;
    double balance = 0;  // the member's balance after the posting
    qint64 points = 0;   // the member's points after the posting
};

// Writes the consumption in one transaction: the member's balance (paid from
// it) and points, and the consumption record without goods lines. Password and
// balance are checked against the stored row inside it; a refusal writes
// nothing. Engine failures go to the caller with everything rolled back.
DirectXfResult PostDirectXf(const DirectXf &xf, bool fromBalance, const QString &password);

// The receipt of a direct consumption.
QString DirectXfReceiptText(const QString &idCaption, const QString &nameCaption, double amount, double balance,
                            qint64 points);
