#include "DeskState.h"

#include "CardHost.h"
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

// The main window's side -------------------------------------------------------

DeskMember FrmMain::member() const
{
    return {NowMberID, lblName->text(), lblLv->text(), balance_, points_, consumptions_, consumed_};
}

qint64 FrmMain::currentConsumption() const
{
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
    PicGl->NowMberListPage = page;
    PicGl->ShowMberList(query);
}

void FrmMain::disconnectCardReader()
{
    if (Kqic) Kqic->disconnect();
}
