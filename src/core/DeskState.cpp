/*
 * Connects the windows that change members to the main window, which is looked up on each call and
 * may be absent. The free functions return an empty member or do nothing in that case. FrmMain's
 * part answers from its own fields and from the member list in PicGl.
 */
#include "DeskState.h"

#include "CardHost.h"
#include "DbWork.h"
#include "FrmMain.h"

#include <QLabel>

DeskState *DeskState::current()
{
    return FrmMain::instance();
}

DeskMember CurrentDeskMember()
{
    const DeskState *desk = DeskState::current();
    return desk ? desk->member() : DeskMember();
}

void DeskState::ShowMberAfterPosting(const QString &done, const QString &theID)
{
    // The reference capture of theID is fine because RunAfterPosting runs the work before it
    // returns.
    RunAfterPosting(done, QStringLiteral("刷新会员信息"), [&] { ShowMber(theID); });
}

void RefreshDeskAfterPosting(const QString &done, const QString &memberId)
{
    if (DeskState *desk = DeskState::current()) desk->ShowMberAfterPosting(done, memberId);
}

void RefreshMemberListAfterPosting(const QString &done)
{
    if (FrmMain *main = FrmMain::instance()) main->PicGl->ShowMberListAfterPosting(done);
}

// The main window's side -------------------------------------------------------

DeskMember FrmMain::member() const
{
    // Filled by position, so the order must match the fields of DeskMember; swapping two doubles
    // would still compile.
    return {NowMberID, lblName->text(), lblLv->text(), balance_, points_, consumptions_, consumed_};
}

qint64 FrmMain::currentConsumption() const
{
    // toLongLong gives 0 for an empty or non-numeric key, which is the "none chosen" result.
    return lvInfo->currentKey().toLongLong();
}

QString FrmMain::selectedListMember() const
{
    return PicGl->SelectedMemberId();
}

MemberQuery FrmMain::lastMemberQuery() const
{
    return PicGl->LastSql;
}

int FrmMain::memberListPage() const
{
    return PicGl->NowMberListPage;
}

void FrmMain::ShowMberList(const MemberQuery &query, int page)
{
    // Set before the query runs, because ShowMberList of PicGl is not passed the page.
    PicGl->NowMberListPage = page;
    PicGl->ShowMberList(query);
}

void FrmMain::disconnectCardReader()
{
    if (Kqic) Kqic->disconnect();
}
