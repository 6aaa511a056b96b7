#include "FrmMain.h"

#include "DbWork.h"
#include "Export.h"
#include "Globals.h"
#include "MemberState.h"
#include "MsgBox.h"
#include "Rights.h"
#include "WindowRegistry.h"

#include <QPushButton>

// The operation buttons of the desk's four tabs. Each checks, in this order,
// the right, that there is a member or a record, and that the member is usable.

namespace {

const QString kNoMemberOnDesk = QStringLiteral("请先指定会员！");

qint64 selectedRecordId(const ListView *lv)
{
    return lv->currentKey().toLongLong();
}

} // namespace

void FrmMain::connectDeskOperations()
{
    const std::pair<QPushButton *, void (FrmMain::*)()> handlers[] = {
        {dcButton11, &FrmMain::dcButton11_Click}, {dcButton12, &FrmMain::dcButton12_Click},
        {cmdTuihuo, &FrmMain::cmdTuihuo_Click},   {cmdChongzhi, &FrmMain::cmdChongzhi_Click},
        {cmdPrintCz, &FrmMain::cmdPrintCz_Click}, {cmdAddsj, &FrmMain::cmdAddsj_Click},
        {cmdEditsj, &FrmMain::cmdEditsj_Click},   {cmdDelsj, &FrmMain::cmdDelsj_Click},
        {cmdDhjf, &FrmMain::cmdDhjf_Click},       {cmdDelDhjl, &FrmMain::cmdDelDhjl_Click},
        {cmdShowPho, &FrmMain::cmdShowPho_Click}, {cmdDxpt, &FrmMain::cmdDxpt_Click},
        {cmdDxMoban, &FrmMain::cmdDxMoban_Click},
    };
    for (const auto &[button, handler] : handlers) connect(button, &QPushButton::clicked, this, handler);
}

bool FrmMain::deskCheck(int right, bool haveIt, const QString &missingText, const QString &word)
{
    if (right > 0 && !HasRight(right)) {
        ShowNoRight();
        return false;
    }
    if (!haveIt) {
        ShowWarning(missingText);
        return false;
    }
    if (NowMberSt != 0) {
        ShowWarning(QStringLiteral("当前会员的状态处于不可用状态，不能进行") + word + QStringLiteral("！"));
        return false;
    }
    return true;
}

void FrmMain::dcButton11_Click()
{
    if (deskCheck(2, !NowMberID.isEmpty(), kNoMemberOnDesk, QStringLiteral("消费")))
        Open::FrmSpxf(this);
}

void FrmMain::dcButton12_Click()
{
    if (deskCheck(2, !NowMberID.isEmpty(), kNoMemberOnDesk, QStringLiteral("消费")))
        Open::FrmZhijieXf(this);
}

void FrmMain::cmdTuihuo_Click()
{
    if (deskCheck(3, lvInfo->rowCount() > 0, QStringLiteral("没有指定消费记录！"), QStringLiteral("退货")))
        Open::FrmTuihuo(this);
}

void FrmMain::cmdChongzhi_Click()
{
    if (deskCheck(5, !NowMberID.isEmpty(), kNoMemberOnDesk, QStringLiteral("充值")))
        if (Open::FrmChongzhi(this, NowMberID)) ShowMberAfterPosting(QStringLiteral("充值已成功"), NowMberID);
}

void FrmMain::cmdPrintCz_Click()
{
    ExportToExcel(lvCz, QStringLiteral("卡号：") + NowMberID + QStringLiteral(" 充值记录报表"), true);
}

void FrmMain::cmdAddsj_Click()
{
    if (deskCheck(0, !NowMberID.isEmpty(), QStringLiteral("没有指定会员！"), QStringLiteral("添加")))
        if (Open::FrmAddremind(this, {.mode = -1})) ShowMber(NowMberID);
}

void FrmMain::cmdEditsj_Click()
{
    if (deskCheck(0, lvTx->rowCount() > 0, QStringLiteral("没有指定事件记录！"), QStringLiteral("修改")))
        if (Open::FrmAddremind(this, {.mode = 0, .id = selectedRecordId(lvTx)})) ShowMber(NowMberID);
}

void FrmMain::cmdDelsj_Click()
{
    if (!deskCheck(0, lvTx->rowCount() > 0, QStringLiteral("没有指定事件记录！"), QStringLiteral("删除")))
        return;
    if (ShowMsg(QStringLiteral("是否删除选中提醒事件？"), QStringLiteral("确认"), QMessageBox::Question,
                QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes)
        return;
    const bool deleted = RunDbWork([this] {
        Connection conn;
        conn.open(ConnStr);
        conn.exec("delete from sjtx where ID = ?", {selectedRecordId(lvTx)});
    });
    if (deleted) ShowMber(NowMberID);
}

void FrmMain::cmdDhjf_Click()
{
    if (deskCheck(7, !NowMberID.isEmpty(), kNoMemberOnDesk, QStringLiteral("兑换")))
        if (Open::FrmDHJF(this)) ShowMberAfterPosting(QStringLiteral("积分兑换已成功"), NowMberID);
}

void FrmMain::cmdDelDhjl_Click()
{
    if (!deskCheck(0, lvDh->rowCount() > 0, QStringLiteral("没有指定兑换记录！"), QStringLiteral("删除")))
        return;
    if (ShowMsg(QStringLiteral("删除兑换记录后积分将返还给会员，是否删除选中兑换记录？"), QStringLiteral("确认"),
                QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes)
        return;
    bool memberThere = true;
    if (!RunDbWork([&] { memberThere = DeleteExchange(selectedRecordId(lvDh), NowMberID); })) return;
    if (!memberThere) {
        ShowWarning(QStringLiteral("此会员已不存在！"));
        cmdCls_Click();
        return;
    }
    ShowMberAfterPosting(QStringLiteral("兑换记录已删除"), NowMberID);
}

void FrmMain::cmdShowPho_Click()
{
    Open::frmVP(this, NowMberID);
}

void FrmMain::cmdDxpt_Click()
{
    Open::frmDxLogin(this);
}

void FrmMain::cmdDxMoban_Click()
{
    Open::frmDxMoban(this);
}
