#pragma once

#include <QString>

// Stored value moved from one member's balance to another's.
struct ValueTransfer {
    QString sourceId;
    QString targetId;  // "" while no target has been found
    double amount = 0; // yuan
    QString remark;
};

// The message when the target searched for, or moved to, is not there.
QString MemberNotFoundText();

// Moves the amount in one transaction after checking it and the two members:
// both rows are read inside the transaction, so a balance lowered or a target
// locked since the window opened is what gets checked; the record is written
// and both balances changed relative to what is stored. The refusal text, ""
// once moved; a refusal writes nothing and engine failures go to the caller
// with everything rolled back.
QString PostTransfer(const ValueTransfer &transfer);
