#pragma once

#include "MemberQuery.h"

#include <QString>

// The member on the desk. The texts are the desk's captions as shown; the
// numbers are those its captions were made from. All empty or 0 while the desk
// is empty.
struct DeskMember {
    QString id;
    QString name;
    QString level;
    double balance = 0;
    double points = 0;
    int consumptions = 0;
    // The sum of its consumptions, cut to cents.
    double consumed = 0;
};

// What the other windows read of the main window and ask of it: the member
// desk, the member list and the two things of the shell they change.
class DeskState {
public:
    // The main window that is open, nullptr when none.
    static DeskState *current();

    virtual DeskMember member() const = 0;
    // The record number of the consumption chosen in the desk's list; 0 when none.
    virtual qint64 currentConsumption() const = 0;
    // Loads member theID onto the desk and refills every desk list.
    virtual void ShowMber(const QString &theID) = 0;
    // ShowMber after the commit of a posting: a failure says that the posting
    // (done, "消费已成功") stands.
    void ShowMberAfterPosting(const QString &done, const QString &theID);

    // The card number of the selected row of the member list; "" when it is empty.
    virtual QString selectedListMember() const = 0;
    virtual MemberQuery lastMemberQuery() const = 0;
    virtual int memberListPage() const = 0;
    // Runs query into the member list and shows its page (counted from 1).
    virtual void ShowMberList(const MemberQuery &query, int page) = 0;

    // Rebuilds the window caption after a change of the shop name.
    virtual void LoadCaption() = 0;
    // Lets go of the card reader (the shift ends); nothing without one.
    virtual void disconnectCardReader() = 0;

protected:
    ~DeskState() = default;
};

// The member on the open desk; an empty one when no main window is open.
DeskMember CurrentDeskMember();

// After the commit of a posting: loads member memberId onto the open desk, or
// shows the member list's page again. A failure says that the posting (done,
// "挂失已成功") stands. Nothing without a main window.
void RefreshDeskAfterPosting(const QString &done, const QString &memberId);
void RefreshMemberListAfterPosting(const QString &done);
