/*
 * Builds a settings dialog with two pages, fills it from the stored settings and writes them back
 * on saving. The constructor creates both panels before load() runs, because load() writes
 * straight into their boxes. cmdSave_Click() tidies and checks the number boxes first, and only
 * then lets save() touch the database, so a refused copy count leaves every setting as it was.
 * save() also updates globals such as TicketCopies, PrinterName and DrawerPort, which keeps the
 * running program in step with what is stored.
 */
#include "FrmOther.h"

#include "DbWork.h"
#include "DeskState.h"
#include "FieldRows.h"
#include "Forms.h"
#include "Globals.h"
#include "MsgBox.h"
#include "Numbers.h"
#include "Printers.h"
#include "ProgressWindows.h"
#include "ReportFrame.h"
#include "Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The highest number of copies accepted on saving. The refusal message takes its upper limit from
// here too, so changing the constant changes both.
const int MaxTicketCopies = 10;

// "before" [box] "after", with an optional note below.
QWidget *inlineField(QWidget *parent, const QString &before, QWidget *box, const QString &after,
                     const QString &note = {})
{
    auto *field = new QWidget(parent);
    auto *column = new QVBoxLayout(field);
    column->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(before, field));
    // The box arrives as a child of the whole panel. Making it a child of the field keeps it
    // together with its labels when the field is moved or hidden.
    box->setParent(field);
    box->setMaximumWidth(80);
    row->addWidget(box);
    row->addWidget(new QLabel(after, field));
    row->addStretch();
    column->addLayout(row);
    if (!note.isEmpty()) column->addWidget(new QLabel(note, field));
    return field;
}

// The comparison is exact and case-sensitive: "Yes", "1" or an empty text all read as off.
bool isYes(const QString &key)
{
    return ReadSettingByPath(key) == "yes";
}

// The counterpart of isYes(). Both must use the same "yes", or a ticked box would come back
// unticked the next time the window opens.
void writeYesNo(const QString &key, const QCheckBox *box)
{
    WriteSettingByPath(key, box->isChecked() ? "yes" : "no");
}

// A box whose text has no leading number is set to "0".
void zeroWhenNoNumber(QLineEdit *box)
{
    // An empty box or "abc" becomes "0", and so does "0.00". A text such as "12x" begins with a
    // number other than zero and stays as typed, so the callers still have to deal with it.
    if (ParseNum(box->text()) == 0) box->setText("0");
}

} // namespace

FrmOther::FrmOther(QWidget *parent, frmS *busy) : QDialog(parent)
{
    setObjectName("FrmOther");
    setWindowTitle(QStringLiteral("其它设置"));

    dcButton2 = MakeButton(this, "dcButton2", QStringLiteral("基本设置"));
    dcButton1 = MakeButton(this, "dcButton1", QStringLiteral("小票设置"));
    Picture2 = buildBasicPanel();
    Picture1 = buildTicketPanel();
    cmdSave = MakeButton(this, "cmdSave", QStringLiteral("保存(&S)"));
    cmdClose = MakeButton(this, "cmdClose", QStringLiteral("关闭(&C)"));

    auto *tabs = new QHBoxLayout;
    tabs->addWidget(dcButton2);
    tabs->addWidget(dcButton1);
    tabs->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(tabs);
    layout->addWidget(Picture2, 1);
    layout->addWidget(Picture1, 1);
    layout->addLayout(ButtonRow({cmdSave, cmdClose}));

    connect(dcButton1, &QPushButton::clicked, this, &FrmOther::dcButton1_Click);
    connect(dcButton2, &QPushButton::clicked, this, &FrmOther::dcButton2_Click);
    connect(cmdSave, &QPushButton::clicked, this, &FrmOther::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    // Has to come after both build functions, which create the widgets that load() fills.
    RunDbWork([this] { load(); });
    dcButton2_Click();
    // The busy window is optional. It stays up until the settings have been read and the first
    // page chosen.
    if (busy) busy->close();
}

QWidget *FrmOther::buildBasicPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName("Picture2");
    chkXfSend = MakeCheck(panel, "chkXfSend", QStringLiteral("消费时发送短信"));
    chkCzSend = MakeCheck(panel, "chkCzSend", QStringLiteral("充值时发送短信"));
    chkKc = MakeCheck(panel, "chkKc", QStringLiteral("商品库存不足仍允许销售(&A)"));
    comQx = new QComboBox(panel);
    comQx->setObjectName("comQx");
    // Being editable lets the user type a port beyond COM7. It also lets load() show a stored port
    // that is not in the list, since setCurrentText() on a fixed list would ignore such a text.
    comQx->setEditable(true);
    for (int i = 1; i <= 7; ++i) comQx->addItem(QStringLiteral("COM%1").arg(i));
    txtShopName = MakeBox(panel, "txtShopName");
    comXiaoshu = new QComboBox(panel);
    comXiaoshu->setObjectName("comXiaoshu");
    // These texts are stored as they stand and looked up again by exact match in load(), so a
    // change here also affects the values already saved.
    comXiaoshu->addItems({"0", "1", "2"});
    txtTian = MakeBox(panel, "txtTian");
    txtYuan = MakeBox(panel, "txtYuan");

    auto *grid = new QGridLayout(panel);
    AddField(grid, QStringLiteral("钱箱端口："), comQx);
    AddField(grid, QStringLiteral("本店名称："), txtShopName);
    auto *column = new QVBoxLayout;
    column->addWidget(chkXfSend);
    column->addWidget(chkCzSend);
    column->addWidget(chkKc);
    column->addWidget(inlineField(panel, QStringLiteral("会员消费时保留"), comXiaoshu, QStringLiteral("位小数")));
    column->addWidget(inlineField(panel, QStringLiteral("会员生日前"), txtTian, QStringLiteral("天提醒"),
                                  QStringLiteral("0表示不使用生日提醒功能")));
    column->addWidget(inlineField(panel, QStringLiteral("会员每消费"), txtYuan, QStringLiteral("元积一分"),
                                  QStringLiteral("0表示不使用积分功能")));
    column->addStretch();
    // rowCount() is the first row after the two fields above. Spanning two columns lets the ticks
    // and inline fields use the width of label and box together.
    grid->addLayout(column, grid->rowCount(), 0, 1, 2);
    return panel;
}

QWidget *FrmOther::buildTicketPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName("Picture1");
    chPrint = MakeCheck(panel, "chPrint", QStringLiteral("打印小票(&P)"));
    comPrinter = new QComboBox(panel);
    comPrinter->setObjectName("comPrinter");
    txtBt1 = MakeBox(panel, "txtBt1");
    txtBt2 = MakeBox(panel, "txtBt2");
    txtJz1 = MakeBox(panel, "txtJz1");
    txtJz2 = MakeBox(panel, "txtJz2");
    txtNum = MakeBox(panel, "txtNum");

    auto *grid = new QGridLayout(panel);
    grid->addWidget(chPrint, 0, 0, 1, 2);
    AddField(grid, QStringLiteral("选择打印机："), comPrinter);
    AddField(grid, QStringLiteral("票据标题一："), txtBt1);
    AddField(grid, QStringLiteral("票据标题二："), txtBt2);
    AddField(grid, QStringLiteral("票据脚注一："), txtJz1);
    AddField(grid, QStringLiteral("票据脚注二："), txtJz2);
    grid->addWidget(inlineField(panel, QStringLiteral("同时打印"), txtNum, QStringLiteral("份")), grid->rowCount(), 0,
                    1, 2);
    // The stretch goes to an empty row below the last field, so spare height gathers there instead
    // of spreading the fields apart.
    grid->setRowStretch(grid->rowCount(), 1);
    return panel;
}

void FrmOther::dcButton1_Click()
{
    ShowTab(dcButton1, Picture1, dcButton2, Picture2);
}

void FrmOther::dcButton2_Click()
{
    ShowTab(dcButton2, Picture2, dcButton1, Picture1);
}

// Opening the window alone refreshes the drawer port from the database.
void FrmOther::load()
{
    comPrinter->addItems(Printers().names());
    chPrint->setChecked(isYes("boolprint"));
    txtNum->setText(ReadSettingByPath("dyfs"));
    // The printer names must already be in the list. A stored printer that is not among them gives
    // index -1, and the box then shows no entry.
    comPrinter->setCurrentIndex(comPrinter->findText(ReadSettingByPath("printer"), Qt::MatchExactly | Qt::MatchCaseSensitive));
    txtBt1->setText(ReadSettingByPath("bt1"));
    txtBt2->setText(ReadSettingByPath("bt2"));
    txtJz1->setText(ReadSettingByPath("jz1"));
    txtJz2->setText(ReadSettingByPath("jz2"));
    txtShopName->setText(ReadSettingByPath("fdmc"));
    chkKc->setChecked(isYes("kc"));
    txtYuan->setText(ReadSettingByPath("yuan"));
    txtTian->setText(ReadSettingByPath("txtian"));
    // A stored value of "3" is not in the list, so findText() returns -1 and nothing is selected.
    // save() relies on that index to leave the setting alone.
    comXiaoshu->setCurrentIndex(comXiaoshu->findText(ReadSettingByPath("xiaoshu"), Qt::MatchExactly));
    comQx->setCurrentText(ReadSettingByPath("qxdk"));
    DrawerPort = comQx->currentText();
    chkCzSend->setChecked(isYes("czsendm"));
    chkXfSend->setChecked(isYes("xfsendm"));
}

void FrmOther::cmdSave_Click()
{
    // Runs before the strict check, so an empty copies box turns into "0" and passes as zero
    // copies, while "12x" keeps its text and is refused below.
    for (QLineEdit *box : {txtNum, txtYuan, txtTian}) zeroWhenNoNumber(box);
    // The copies box is on the ticket page, so that page is brought to the front before the box
    // gets the focus; otherwise the user might be looking at the other page.
    const auto refuseCopies = [this](const QString &message) {
        ShowWarning(message);
        dcButton1_Click();
        txtNum->selectAll();
        txtNum->setFocus();
    };
    // The copies are read strictly at the next start, so a text that is not a
    // number as a whole is not stored. Each copy is a print job of its own.
    const auto copies = ParseNumStrict(txtNum->text());
    if (!copies) return refuseCopies(QStringLiteral("打印份数必须是数字！"));
    // The limits are 0 to 10, so 11 is turned down with the second message.
    const auto wholeCopies = WholeChecked(*copies, 0, MaxTicketCopies);
    if (!wholeCopies) return refuseCopies(QStringLiteral("打印份数必须在0到%1份之间！").arg(MaxTicketCopies));
    // The window closes only when the database work reports success. Otherwise it stays open with
    // the entries still in place.
    if (RunDbWork([&] { save(int(*wholeCopies)); })) accept();
}

// The copies argument is the checked value of txtNum, so the cached number matches the stored
// text. Each global is set after its setting is written; if a write throws, the globals that
// follow it keep their old values.
void FrmOther::save(int copies)
{
    writeYesNo("boolprint", chPrint);
    WriteSettingByPath("dyfs", txtNum->text());
    TicketCopies = copies;
    WriteSettingByPath("printer", comPrinter->currentText());
    PrinterName = comPrinter->currentText();
    const std::pair<const char *, QLineEdit *> ticketTexts[4] = {
        {"bt1", txtBt1}, {"bt2", txtBt2}, {"jz1", txtJz1}, {"jz2", txtJz2}};
    for (const auto &[key, box] : ticketTexts) WriteSettingByPath(key, box->text());
    TicketTitle1 = txtBt1->text();
    TicketTitle2 = txtBt2->text();
    TicketFoot1 = txtJz1->text();
    TicketFoot2 = txtJz2->text();
    WriteSettingByPath("fdmc", txtShopName->text());
    writeYesNo("kc", chkKc);
    WriteSettingByPath("qxdk", comQx->currentText());
    DrawerPort = comQx->currentText();
    // Comes after the shop name has been written, so that reloading the caption can pick up the
    // new name. Without a current desk the step is skipped.
    if (DeskState *desk = DeskState::current()) desk->LoadCaption();
    // Parsing and formatting again drops whatever follows the number, so "3x" is stored as 3.
    WriteSettingByPath("txtian", FormatNum(ParseNum(txtTian->text())));
    // A stored value outside the list shows no entry; it is then kept as it is.
    if (comXiaoshu->currentIndex() >= 0) {
        WriteSettingByPath("xiaoshu", comXiaoshu->currentText());
        DecimalPlaces = comXiaoshu->currentText().toInt();
    }
    // Parsed once, so that the stored rate and the cached one come from the same number. As the
    // note beside the box says, 0 switches points off.
    const double rate = ParseNum(txtYuan->text());
    WriteSettingByPath("yuan", FormatNum(rate));
    YuanPerPoint = rate;
    writeYesNo("czsendm", chkCzSend);
    writeYesNo("xfsendm", chkXfSend);
}
