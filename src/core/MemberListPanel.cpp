/*
 * Lists members page by page and starts the management actions on the selected one. The search
 * handlers build a MemberQuery and pass it to ShowMberList, which keeps it in LastSql and reads
 * page NowMberListPage over the shared DbConn and DbRs. Paging and the refresh after a change run
 * LastSql again, so they do not look at the search fields. The numbered buttons meet in
 * CmdGl_Click; actions on one member first pass checkedMember, and several then read the member's
 * state afresh, since the list may be out of date.
 */
#include "MemberListPanel.h"

#include "CardRoutes.h"
#include "DbWork.h"
#include "Export.h"
#include "Forms.h"
#include "Globals.h"
#include "ListView.h"
#include "MemberState.h"
#include "MsgBox.h"
#include "Numbers.h"
#include "ProgressWindows.h"
#include "Rights.h"
#include "WindowRegistry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

// The filter entry for no level. cmdQuery_Click recognises it by comparing texts, so the combo box
// must be filled with this same constant.
const QString MemberListPanel::AnyLevel = QStringLiteral("不限制");

namespace {

// The position is the button's number and must agree with the cases in CmdGl_Click; moving a
// caption alone would tie it to another action.
const char *kButtonCaptions[9] = {"添加会员", "修改会员", "删除会员", "禁用", "会员充值",
                                  "会员转账", "导出Excel", "打印",     "挂失"};

// Adds eleven cells in the order of lvMber's columns. One cell too few or too many would shift the
// rows that follow, and id must stay first because the first cell is the row's key.
void memberRow(const Recordset &rs, ListRows &row)
{
    row.read(rs, rs.indexOf("id"));
    row.read(rs, rs.indexOf("name"));
    // Goes through SexText, so the cell holds the worded form and not the stored value.
    row.text(SexText(rs.value(rs.indexOf("sex"))));
    for (const char *column : {"lv", "ljxfje", "ljxfcs", "ye", "jf", "ljczje", "tel", "ps"})
        row.read(rs, rs.indexOf(column));
}

} // namespace

MemberListPanel::MemberListPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName("PicGl");
    auto *outer = new QVBoxLayout(this);

    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("会员编号或姓名："), this));
    txtIDName = new QLineEdit(this);
    txtIDName->setObjectName("txtIDName");
    search->addWidget(txtIDName, 2);
    search->addWidget(new QLabel(QStringLiteral("会员等级："), this));
    comLv = new QComboBox(this);
    comLv->setObjectName("comLv");
    comLv->setMinimumWidth(110);
    comLv->addItem(AnyLevel);
    search->addWidget(comLv, 1);
    auto makeButton = [this](const QString &name, const QString &caption) { return MakeButton(this, name, caption); };
    cmdQuery = makeButton("cmdQuery", QStringLiteral("查询"));
    cmdHquery = makeButton("cmdHquery", QStringLiteral("高级查询"));
    cmdShowJy = makeButton("cmdShowJy", QStringLiteral("列出已禁用的会员"));
    cmdQxjy = makeButton("cmdQxjy", QStringLiteral("取消禁用选中会员"));
    for (QPushButton *b : {cmdQuery, cmdHquery, cmdShowJy, cmdQxjy}) search->addWidget(b);
    outer->addLayout(search);

    // The order here must match memberRow. Sex and member type are marked as repeating, since they
    // take few distinct texts.
    lvMber = new ListView(this, "lvMber",
                          {{QStringLiteral("卡号")},
                           {QStringLiteral("姓名")},
                           {QStringLiteral("性别"), CellFormat::Text, true},
                           {QStringLiteral("会员类型"), CellFormat::Text, true},
                           {QStringLiteral("消费总额（元）"), CellFormat::Number},
                           {QStringLiteral("消费次数"), CellFormat::Number},
                           {QStringLiteral("余额（元）"), CellFormat::Number},
                           {QStringLiteral("积分"), CellFormat::Number},
                           {QStringLiteral("累计充值金额（元）"), CellFormat::Number},
                           {QStringLiteral("联系电话")},
                           {QStringLiteral("备注")}});
    outer->addWidget(lvMber, 1);

    auto *buttons = new QGridLayout;
    for (int i = 0; i < 9; ++i) {
        CmdGl[i] = makeButton(QString("CmdGl_%1").arg(i), QString::fromUtf8(kButtonCaptions[i]));
        buttons->addWidget(CmdGl[i], 0, i);
        // i is captured by value, so each button keeps its own number after the loop has moved on.
        connect(CmdGl[i], &QPushButton::clicked, this, [this, i] { CmdGl_Click(i); });
    }
    cmdPageUp = makeButton("cmdPageUp", QStringLiteral("上一页"));
    cmdPageDown = makeButton("cmdPageDown", QStringLiteral("下一页"));
    // Off until ShowMberList has learned how many pages the query has.
    cmdPageUp->setEnabled(false);
    cmdPageDown->setEnabled(false);
    buttons->addWidget(cmdPageUp, 1, 7);
    buttons->addWidget(cmdPageDown, 1, 8);
    outer->addLayout(buttons);

    connect(cmdQuery, &QPushButton::clicked, this, &MemberListPanel::cmdQuery_Click);
    connect(txtIDName, &QLineEdit::returnPressed, this, &MemberListPanel::cmdQuery_Click);
    connect(cmdHquery, &QPushButton::clicked, this, &MemberListPanel::cmdHquery_Click);
    connect(cmdShowJy, &QPushButton::clicked, this, &MemberListPanel::cmdShowJy_Click);
    connect(cmdQxjy, &QPushButton::clicked, this, &MemberListPanel::cmdQxjy_Click);
    connect(cmdPageUp, &QPushButton::clicked, this, &MemberListPanel::cmdPageUp_Click);
    connect(cmdPageDown, &QPushButton::clicked, this, &MemberListPanel::cmdPageDown_Click);
    // A double click acts as button 1, modify, and so passes the same checks.
    connect(lvMber, &QAbstractItemView::doubleClicked, this, [this] { CmdGl_Click(1); });
    RegisterCardTarget(RouteMemberQuery, txtIDName, [this] { cmdQuery_Click(); });
}

// Refills the level filter. AnyLevel is added outside the database work, so it is there even when
// the levels cannot be read, and clearing first keeps a repeated call from doubling the entries.
void MemberListPanel::LoadLevels()
{
    comLv->clear();
    comLv->addItem(AnyLevel);
    RunDbWork([&] {
        CloseDb();
        OpenDb();
        DbRs.open("select name from lv", DbConn);
        for (; !DbRs.eof(); DbRs.moveNext()) comLv->addItem(DbRs.text("name"));
        CloseDb();
    });
    comLv->setCurrentIndex(0);
}

// With no current row this is the first row's card number, and with an empty list an empty string,
// which checkedMember takes as nothing selected.
QString MemberListPanel::SelectedMemberId() const
{
    return lvMber->currentKey().toString();
}

void MemberListPanel::cmdQuery_Click()
{
    // Pages count from 1. A new search starts there, as the old page number belongs to another
    // result.
    NowMberListPage = 1;
    const QString t = txtIDName->text();
    MemberQuery query{"select * from mber where st = 0", {}};
    // An empty text is contained in every card number: every active member.
    if (!t.isEmpty()) {
        // A search for part of a text reads every row anyway: a plain scan of
        // the table is quicker than walking the state index ("+st" keeps it out).
        query.sql = "select * from mber where +st = 0 and (id like ? escape '\\' or name like ? escape '\\')";
        // One value for each placeholder, id and name; a level added below becomes the third.
        query.params << likeContains(t) << likeContains(t);
    }
    if (comLv->currentText() != AnyLevel) {
        // Can simply be appended, because both statements already have a where clause and the
        // second brackets its "or". Without the brackets the level would restrict the name match
        // alone.
        query.sql += " and lv = ?";
        query.params << comLv->currentText();
    }
    ShowMberList(query);
    txtIDName->selectAll();
    txtIDName->setFocus();
}

void MemberListPanel::cmdShowJy_Click()
{
    // State 2 is the one disableMember sets.
    ShowMberList({"select * from mber where st = 2", {}});
}

void MemberListPanel::cmdHquery_Click()
{
    Open::frmGj(window());
}

void MemberListPanel::ShowMberList(const MemberQuery &query)
{
    // The busy window lets pending events run: a card or a page click then
    // must not start a second query inside this one.
    if (listing_) return;
    // Resets listing_ on leaving. The busy window is declared later and so is destroyed first,
    // while listing_ still turns away a nested call.
    const QScopedValueRollback<bool> guard(listing_, true);
    lvMber->clear();
    cmdQuery->setEnabled(false);
    cmdShowJy->setEnabled(false);
    BusyWindow busy;
    // Kept only once the call has passed the listing_ check, so a refused call does not change
    // what paging reads. query may be LastSql itself; the assignment then changes nothing.
    LastSql = query;
    ListRows rows = lvMber->newRows();
    try {
        CloseDb();
        OpenDb();
        DbRs.openPage(query.sql, DbConn, query.params, PageSize, NowMberListPage);
        const int pages = DbRs.pageCount();
        if (NowMberListPage <= pages) {
            // Of 3 pages, page 1 enables only the next button, page 2 both and page 3 only the
            // previous one.
            cmdPageDown->setEnabled(NowMberListPage < pages);
            cmdPageUp->setEnabled(NowMberListPage > 1 && pages > 1);
            for (; !DbRs.eof(); DbRs.moveNext()) memberRow(DbRs, rows);
        } else {
            // The page lies past the last one, as with a result of no pages: rows stays empty and
            // there is nowhere to turn.
            cmdPageDown->setEnabled(false);
            cmdPageUp->setEnabled(false);
        }
        CloseDb();
    } catch (const DbError &e) {
        CloseDb();
        // Throws away the records read before the failure, so that part of a page is not taken for
        // a whole one.
        rows = lvMber->newRows();
        cmdPageDown->setEnabled(false);
        cmdPageUp->setEnabled(false);
        ShowError(e.description());
    }
    // Reached after success and failure alike; after a failure it sets an empty list.
    lvMber->setRows(std::move(rows));
    cmdQuery->setEnabled(true);
    cmdShowJy->setEnabled(true);
}

// For use once a change is stored: done names what has already succeeded, and the list is read
// again at the same page.
void MemberListPanel::ShowMberListAfterPosting(const QString &done)
{
    RunAfterPosting(done, QStringLiteral("刷新会员列表"), [this] { ShowMberList(LastSql); });
}

void MemberListPanel::cmdPageUp_Click()
{
    NowMberListPage -= 1;
    ShowMberList(LastSql);
}

void MemberListPanel::cmdPageDown_Click()
{
    NowMberListPage += 1;
    ShowMberList(LastSql);
}

void MemberListPanel::cmdQxjy_Click()
{
    // An empty list has no key to act on, so the click has no effect.
    if (lvMber->rowCount() == 0) return;
    int changed = 0;
    if (!RunDbWork([&] {
            Connection conn;
            conn.open(ConnStr);
            // Runs on a connection of its own, apart from the shared DbConn that the list queries
            // close and reopen.
            changed = conn.exec("update mber set st = 0 where id = ?", {SelectedMemberId()});
        }))
        return;
    // No row matched the card number: the member has gone since the list was read.
    if (changed == 0) {
        ShowWarning(QStringLiteral("此会员不存在！"));
        return;
    }
    ShowInfo(QStringLiteral("操作已成功！"));
}

// Turns a button number into its action; the numbers follow kButtonCaptions. Double clicks on the
// list arrive here too, as number 1.
void MemberListPanel::CmdGl_Click(int index)
{
    switch (index) {
    case 0:
        addMember();
        break;
    case 1:
        modifyMember();
        break;
    case 2:
        deleteMember();
        break;
    case 3:
        disableMember();
        break;
    case 4:
        rechargeMember();
        break;
    case 5:
        transferMember();
        break;
    case 6:
        exportList(false);
        break;
    case 7:
        exportList(true);
        break;
    case 8:
        reportLost();
        break;
    }
}

namespace {

// The common opening checks of a management button: the right, a selected row
// and, where the walk-in account is refused, that text. "" when a check failed.
QString checkedMember(const MemberListPanel &panel, int right, const QString &noRowText, const QString &walkInText)
{
    // A right of 0 skips this check, as reportLost does. It comes first, so an operator without
    // the right learns that before anything about the selection.
    if (right > 0 && !HasRight(right)) {
        ShowNoRight();
        return {};
    }
    const QString id = panel.SelectedMemberId();
    if (id.isEmpty()) {
        ShowWarning(noRowText);
        return {};
    }
    // An empty walkInText lets the walk-in account through, as rechargeMember does. Callers must
    // stop on an empty result; the message has been shown by then.
    if (!walkInText.isEmpty() && id == WalkInMemberId) {
        ShowWarning(walkInText);
        return {};
    }
    return id;
}

const QString kNoMember = QStringLiteral("没有指定会员！");

} // namespace

void MemberListPanel::addMember()
{
    // Needs no selected row, so the right is checked here and not by checkedMember. The empty id
    // passed below stands where modifyMember gives a card number.
    if (!HasRight(1)) {
        ShowNoRight();
        return;
    }
    Open::FrmAddmem(window(), {});
}

void MemberListPanel::modifyMember()
{
    const QString id = checkedMember(*this, 10, kNoMember, QStringLiteral("无卡用户不允许被修改！"));
    if (id.isEmpty()) return;
    std::optional<MemberState> state;
    if (!RunDbWork([&] { state = ReadMemberState(id); })) return;
    // Only a member that was found can be refused here. One that is gone leaves state empty and
    // goes on to the form call below, whose false result brings the message that it does not
    // exist.
    if (state && state->st != 0) {
        ShowWarning(QStringLiteral("选中会员已被挂失或禁用，不能修改信息！"));
        return;
    }
    // The form hook is tested before it is called, so an unset one does nothing and gives no
    // warning.
    if (Open::FrmAddmem && !Open::FrmAddmem(window(), id)) ShowWarning(QStringLiteral("此会员不存在！"));
}

void MemberListPanel::deleteMember()
{
    const QString id = checkedMember(*this, 10, kNoMember, QStringLiteral("无卡用户不允许被删除！"));
    if (id.isEmpty()) return;
    // No is the default button, so a stray Enter does not delete.
    if (ShowMsg(QStringLiteral("是否删除选定会员？"), QStringLiteral("确认"), QMessageBox::Question,
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    if (!RunDbWork([&] { DeleteMemberWithRecords(id); })) return;
    ShowMberListAfterPosting(QStringLiteral("会员已删除"));
}

void MemberListPanel::disableMember()
{
    const QString id = checkedMember(*this, 9, kNoMember, QStringLiteral("无卡用户不允许被禁用！"));
    if (id.isEmpty()) return;
    if (!AskYesNo(QStringLiteral("您确实要禁用选中的会员吗？"))) return;
    int changed = 0;
    bool exists = true;
    if (!RunDbWork([&] {
            Connection conn;
            conn.open(ConnStr);
            Transaction t(conn);
            // The update also reports 0 for a member that is missing; the count tells that case
            // from a member whose state blocked it.
            exists = conn.scalar("select count(*) from mber where id = ?", {id}).toInt() > 0;
            // "st = 0" limits the change to active members, so one reported lost keeps that state.
            changed = conn.exec("update mber set st = 2 where id = ? and st = 0", {id});
            t.commit();
        }))
        return;
    // A member already at state 2 gives exists true and changed 0, and ends here.
    if (exists && changed == 0) {
        ShowWarning(QStringLiteral("选中会员的状态已经是禁用或挂失状态，不能操作！"));
        return;
    }
    // What remains is a member that no longer exists: the list is out of date and is read again
    // without a message.
    if (changed == 0) {
        ShowMberList(LastSql);
        return;
    }
    ShowInfo(QStringLiteral("禁用成功！"));
    ShowMberListAfterPosting(QStringLiteral("禁用已成功"));
}

void MemberListPanel::rechargeMember()
{
    const QString id = checkedMember(*this, 5, kNoMember, {});
    if (id.isEmpty()) return;
    std::optional<MemberState> state;
    if (!RunDbWork([&] { state = ReadMemberState(id); })) return;
    // A member not found is not stopped here; the form is opened with its id all the same.
    if (state && !state->usable()) {
        ShowWarning(QStringLiteral("当前会员的状态处于不可用状态，不能进行充值！"));
        return;
    }
    Open::FrmChongzhi(window(), id);
}

void MemberListPanel::transferMember()
{
    const QString id =
        checkedMember(*this, 6, QStringLiteral("没有指定转出会员！"), QStringLiteral("无卡用户不允许转账！"));
    if (id.isEmpty()) return;
    std::optional<MemberState> state;
    if (!RunDbWork([&] { state = ReadMemberState(id); })) return;
    // As for a recharge, only a member found unusable is refused. The id serves these checks; the
    // form is opened without it.
    if (state && !state->usable()) {
        ShowWarning(QStringLiteral("当前会员的状态处于不可用状态，不能进行转账！"));
        return;
    }
    Open::frmZz(window());
}

void MemberListPanel::reportLost()
{
    const QString id = checkedMember(*this, 0, kNoMember, QStringLiteral("无卡用户不允许被挂失！"));
    if (id.isEmpty()) return;
    Open::frmGs(window());
}

// Export and print differ only in the flag. lvMber holds just the page last listed, not the whole
// result of LastSql.
void MemberListPanel::exportList(bool toPrinter)
{
    ExportToExcel(lvMber, QStringLiteral("会员信息"), toPrinter);
}
