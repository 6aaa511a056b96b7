#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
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

class Recordset;

// The state of the current row of a query on mber (st, booljzrq, jzrq).
MemberState MemberStateOfRow(const Recordset &rs);
// The state of a member; empty when no member has that card number.
std::optional<MemberState> ReadMemberState(const QString &memberId);

// "男", "女" or "未知" for the stored sex.
QString SexText(const QVariant &sex);

// Deletes a member with its consumptions and their goods lines, its exchanges,
// returns and recharges, all or nothing. Events and transfers stay.
void DeleteMemberWithRecords(const QString &memberId);

// Deletes a points exchange and gives its points back to the member, once:
// an exchange that is already gone gives nothing back. False, with nothing
// changed, when the member is gone (deleted, or its card moved to another
// number): the points would have no one to go to.
bool DeleteExchange(qint64 exchangeId, const QString &memberId);
