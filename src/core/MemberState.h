#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// What decides whether a member's account may be used.
struct MemberState {
    int st = 0;
    bool hasExpiry = false;
    QDateTime expiry;
    bool expired(const QDateTime &now = QDateTime::currentDateTime()) const
    {
        return hasExpiry && expiry.isValid() && expiry < now;
    }
    bool usable() const { return st == 0 && !expired(); }
};

// The state of a member; empty when no member has that card number.
std::optional<MemberState> ReadMemberState(const QString &memberId);

// Deletes a member with its consumptions and their goods lines, its exchanges,
// returns and recharges, all or nothing. Events and transfers stay.
void DeleteMemberWithRecords(const QString &memberId);
