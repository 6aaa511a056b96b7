/*
 * Tops up a member's balance with a bonus worked out while the operator types. The constructor
 * reads the bonus mode, SetID then loads the member and, in ratio mode, the level's percent, and
 * txtSsje_Change turns the received amount into a credited one from these. OK reads both amounts
 * back from the boxes and posts them, then prints, notifies and closes. The explanation label is
 * more than display: its text is posted with the recharge.
 */
#include "FrmChongzhi.h"

#include "DbWork.h"
#include "Forms.h"
#include "Globals.h"
#include "GoodsSale.h"
#include "Money.h"
#include "MsgBox.h"
#include "Numbers.h"
#include "Settings.h"
#include "Sms.h"
#include "Ticket.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kIdCaption = QStringLiteral("会员卡号：");
const QString kNameCaption = QStringLiteral("会员姓名：");
const QString kBalanceCaption = QStringLiteral("卡内余额：");

// A box with its unit after it.
QHBoxLayout *withUnit(QWidget *box, QWidget *extra = nullptr)
{
    // The row and its unit label have no parent here; they get one when the form layout takes the
    // row.
    auto *row = new QHBoxLayout;
    row->addWidget(box);
    row->addWidget(new QLabel(QStringLiteral("元")));
    if (extra) row->addWidget(extra);
    return row;
}

} // namespace

FrmChongzhi::FrmChongzhi(QWidget *parent) : QDialog(parent)
{
    // Stays true for the life of the window; the destructor clears it.
    isChongzhiOpen = true;
    setObjectName("FrmChongzhi");
    setWindowTitle(QStringLiteral("会员充值"));

    lblID = MakeLabel(this, "lblID", kIdCaption);
    lblName = MakeLabel(this, "lblName", kNameCaption);
    lblYe = MakeLabel(this, "lblYe", kBalanceCaption);
    txtSsje = MakeBox(this, "txtSsje");
    txtCzje = MakeBox(this, "txtCzje");
    // Filled by the bonus calculation; ticking chkSd opens it for typing.
    txtCzje->setReadOnly(true);
    lblShow = MakeLabel(this, "lblShow", {});
    lblShow->setWordWrap(true);
    txtPs = MakeBox(this, "txtPs");
    chkSd = new QCheckBox(QStringLiteral("手动修改"), this);
    chkSd->setObjectName("chkSd");
    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("确定(&O)"));
    cmdClose = MakeButton(this, "cmdClose", QStringLiteral("取消(&C)"));

    auto *member = new QGroupBox(QStringLiteral("会员信息"), this);
    auto *memberLayout = new QVBoxLayout(member);
    for (QLabel *l : {lblID, lblName, lblYe}) memberLayout->addWidget(l);

    auto *amounts = new QGroupBox(QStringLiteral("充值信息"), this);
    auto *form = new QFormLayout(amounts);
    form->addRow(QStringLiteral("实收金额："), withUnit(txtSsje));
    form->addRow(QStringLiteral("充值金额："), withUnit(txtCzje, chkSd));
    form->addRow(QStringLiteral("优惠说明："), lblShow);
    form->addRow(QStringLiteral("备注信息："), txtPs);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(member);
    layout->addWidget(amounts);
    layout->addLayout(buttons);
    // The window takes the size of what it shows, so that a bonus explanation
    // that wraps onto another line gets it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(txtSsje, txtCzje);
    setTabOrder(txtCzje, chkSd);
    setTabOrder(chkSd, txtPs);
    setTabOrder(txtPs, cmdOK);
    setTabOrder(cmdOK, cmdClose);
    txtSsje->setFocus();

    connect(txtSsje, &QLineEdit::textChanged, this, &FrmChongzhi::txtSsje_Change);
    connect(chkSd, &QCheckBox::toggled, this, &FrmChongzhi::chkSd_Click);
    connect(cmdOK, &QPushButton::clicked, this, &FrmChongzhi::cmdOK_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    // Must come before SetID, which looks at RatioMode to decide whether to load the level's
    // percent. A setting that cannot be read leaves its flag false, meaning amount bands and no
    // receipt.
    RunDbWork([&] {
        RatioMode = ReadSetting("czyhfs") == "1";
        PrintReceipt = ReadSettingByPath("boolprint") == "yes";
    });
}

FrmChongzhi::~FrmChongzhi()
{
    isChongzhiOpen = false;
}

bool FrmChongzhi::SetID(const QString &theID)
{
    Connection conn;
    conn.open(ConnStr);
    Recordset rs;
    rs.open("select id, name, ye, lv from mber where id = ?", conn, {theID});
    // Leaves before any label or CzID is changed, so an unknown number keeps what the window
    // already held.
    if (rs.eof()) return false;
    lblID->setText(kIdCaption + rs.text("id"));
    lblName->setText(kNameCaption + rs.text("name"));
    lblYe->setText(kBalanceCaption + YuanText(rs.number("ye")));
    LevelName = rs.text("lv");
    CzID = theID;
    // Closed here because the same recordset runs the level query next.
    rs.close();
    if (RatioMode && !LevelName.isEmpty()) {
        rs.open("select czbl from lv where name = ?", conn, {LevelName});
        if (!rs.eof()) {
            LevelRatio = rs.number("czbl");
            // Asks for the bonus on 0 just to get its explanation, so the rule is visible before
            // an amount is typed.
            if (!chkSd->isChecked()) lblShow->setText(RatioBonus(0, LevelName, LevelRatio).explanation);
        }
    }
    return true;
}

void FrmChongzhi::txtSsje_Change()
{
    const double received = Money9(ParseNum(txtSsje->text()));
    // Written as a negation so that a value which is not a number ends here too, along with 0 and
    // negatives. The credited 0 is then refused by OK.
    if (!(received > 0)) {
        txtCzje->setText("0");
        lblShow->clear();
        return;
    }
    if (!MoneyInRange(received)) {
        showOutOfRange(QStringLiteral("实收金额"));
        return;
    }
    RechargeBonus bonus;
    // Ratio mode works from the values SetID loaded; band mode queries the database on each change
    // of the amount.
    if (RatioMode) {
        bonus = RatioBonus(received, LevelName, LevelRatio);
    } else {
        if (!RunDbWork([&] { bonus = BandBonus(received); })) return;
    }
    // A received 100 with a bonus of 10 credits 110. The sum is checked again because the bonus
    // can push an amount that was in range out of it.
    const double credited = received + bonus.bonus;
    if (!MoneyInRange(credited)) {
        showOutOfRange(QStringLiteral("充值金额"));
        return;
    }
    // While chkSd is ticked the label keeps its manual mark, which is what gets posted as the
    // explanation.
    if (!chkSd->isChecked()) lblShow->setText(bonus.explanation);
    // A change of the received amount replaces a hand-typed credited amount too.
    txtCzje->setText(FormatNum(credited));
}

void FrmChongzhi::showOutOfRange(const QString &what)
{
    // An empty box parses as 0, so OK cannot post a credited amount left over from an earlier
    // entry.
    txtCzje->clear();
    if (!chkSd->isChecked()) lblShow->setText(MoneyRangeText(what));
}

void FrmChongzhi::chkSd_Click(bool ticked)
{
    // Ticking keeps the calculated amount in the box as the starting point for the manual one.
    txtCzje->setReadOnly(!ticked);
    if (ticked) lblShow->setText(QStringLiteral("自定义充值"));
}

void FrmChongzhi::cmdOK_Click()
{
    // The walk-in customer shares one member id and has no card to top up.
    if (CzID == WalkInMemberId) {
        ShowWarning(QStringLiteral("无卡用户不允许充值！"));
        return;
    }
    // Amounts are kept to 9 decimals; a credited amount that is 0 there is
    // refused as 0 is.
    const double received = Money9(ParseNum(txtSsje->text()));
    if (!MoneyInRange(received)) {
        ShowWarning(MoneyRangeText(QStringLiteral("实收金额")));
        return;
    }
    const double credited = Money9(ParseNum(txtCzje->text()));
    if (credited == 0) {
        ShowWarning(QStringLiteral("充值金额不能为0！"));
        return;
    }
    if (!MoneyInRange(credited)) {
        ShowWarning(MoneyRangeText(QStringLiteral("充值金额")));
        return;
    }
    // Three results are possible: the database work fails and the window stays open, the work
    // succeeds with an empty value because the member is gone, or the value holds the posted
    // figures.
    std::optional<RechargePosted> posted;
    if (!RunDbWork([&] { posted = PostRecharge(CzID, received, credited, lblShow->text(), txtPs->text()); })) return;
    if (!posted) {
        ShowWarning(PostRefusalText(PostOutcome::MemberMissing));
        return;
    }
    lblYe->setText(kBalanceCaption + YuanText(posted->balance));
    // Set as soon as the recharge is stored, ahead of printing and the notice, so the opener
    // learns of it whatever those steps do.
    IsOK = true;
    // The name and card labels are passed with their captions in the text, not as bare values.
    if (PrintReceipt)
        PrintTicket(RechargeReceiptText(lblName->text(), lblID->text(), txtSsje->text(), txtCzje->text(),
                                        posted->balance, CardType));
    sendNotice(*posted);
    ShowInfo(QStringLiteral("充值成功，此会员最新余额为") + YuanText(posted->balance) + QStringLiteral("！"));
    accept();
}

void FrmChongzhi::sendNotice(const RechargePosted &posted) const
{
    QString text;
    try {
        // The operator turns recharge notices off in the settings (czsendm).
        if (ReadSetting("czsendm") != "yes") return;
        // Built inside the try because reading the template can fail like the switch above it. The
        // text quotes the credited amount, not the received one.
        text = RechargeSmsText(ReadSetting("czmoban"), posted.name, CzID, txtCzje->text(), posted.balance);
    } catch (const DbError &) {
        return;  // the recharge is posted already; a notice is never confirmed
    }
    SmsSend(posted.phone, text);
}
