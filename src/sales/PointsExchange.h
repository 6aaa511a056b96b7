#pragma once

#include <QString>

// Takes typed points (whole points of 1 or more) from the member and records
// the exchange in one transaction. The points held are checked against the
// stored row inside the transaction. The refusal text, "" once posted; a
// refusal writes nothing and engine failures go to the caller with everything
// rolled back.
QString PostPointsExchange(const QString &memberId, double typed, const QString &remark);
