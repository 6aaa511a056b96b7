/*
 * Edits the recharge bonus rules as two lists, amount bands and a percent per level, with a radio
 * button choosing which applies. load fills the lists and the mode from the database, and the add,
 * edit and delete buttons then change list cells alone. OK writes everything back through save,
 * reading the numbers from the cell texts, so the lists are the single working copy. Cancelling
 * drops the edits without touching the stored rules.
 */
#include "FrmCzgz.h"

#include "CardPause.h"
#include "Forms.h"
#include "FrmAddcz1.h"
#include "FrmAddcz2.h"
#include "Globals.h"
#include "ListView.h"
#include "MsgBox.h"
#include "Numbers.h"
#include "ProgressWindows.h"
#include "Settings.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Kept as a constant because OK changes its caption while saving and must restore it after a
// failure.
const QString kSaveCaption = QStringLiteral("确定(&O)");

// The typed bounds and bonus of a band; empty or non-numeric text is 0.
QList<double> typedBand(const FrmAddcz1 &dialog)
{
    return {ParseNum(dialog.txt1->text()), ParseNum(dialog.txt2->text()), ParseNum(dialog.txtJe->text())};
}

} // namespace

FrmCzgz::FrmCzgz(QWidget *parent, frmS *busy) : QDialog(parent)
{
    setObjectName("FrmCzgz");
    setWindowTitle(QStringLiteral("充值规则设置"));

    Opt1 = new QRadioButton(QStringLiteral("按充值金额"), this);
    Opt1->setObjectName("Opt1");
    Opt2 = new QRadioButton(QStringLiteral("按充值比例"), this);
    Opt2->setObjectName("Opt2");

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    Lv1 = new ListView(Frame1, "Lv1",
                       {{QStringLiteral("金额区间上（元）"), CellFormat::Number},
                        {QStringLiteral("金额区间下（元）"), CellFormat::Number},
                        {QStringLiteral("赠送金额（元）"), CellFormat::Number}});
    cmdAdd1 = MakeButton(Frame1, "cmdAdd1", QStringLiteral("增加"));
    cmdEdit1 = MakeButton(Frame1, "cmdEdit1", QStringLiteral("修改"));
    cmdDel1 = MakeButton(Frame1, "cmdDel1", QStringLiteral("删除"));
    auto *frame1Buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdAdd1, cmdEdit1, cmdDel1}) frame1Buttons->addWidget(b);
    frame1Buttons->addStretch();
    auto *frame1Layout = new QVBoxLayout(Frame1);
    frame1Layout->addWidget(Lv1);
    frame1Layout->addLayout(frame1Buttons);

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName("Frame2");
    Lv2 = new ListView(Frame2, "Lv2", {{QStringLiteral("会员类别")}, {QStringLiteral("赠送比例"), CellFormat::Percent}});
    cmdEdit2 = MakeButton(Frame2, "cmdEdit2", QStringLiteral("修改"));
    auto *frame2Buttons = new QHBoxLayout;
    frame2Buttons->addWidget(cmdEdit2);
    frame2Buttons->addStretch();
    auto *frame2Layout = new QVBoxLayout(Frame2);
    frame2Layout->addWidget(Lv2);
    frame2Layout->addLayout(frame2Buttons);

    cmdOK = MakeButton(this, "cmdOK", kSaveCaption);
    cmdCC = MakeButton(this, "cmdCC", QStringLiteral("取消(&C)"));
    // The options stand above the frames they switch, so that a disabled frame
    // never disables the option that enables it again.
    auto *frames = new QHBoxLayout;
    for (auto [option, frame] : {std::pair{Opt1, Frame1}, std::pair{Opt2, Frame2}}) {
        auto *column = new QVBoxLayout;
        column->addWidget(option);
        column->addWidget(frame);
        frames->addLayout(column);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCC);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(frames);
    layout->addLayout(buttons);

    // One connection covers both options: they exclude each other, so choosing either one toggles
    // Opt1.
    connect(Opt1, &QRadioButton::toggled, this, &FrmCzgz::showMode);
    connect(cmdAdd1, &QPushButton::clicked, this, &FrmCzgz::cmdAdd1_Click);
    connect(cmdEdit1, &QPushButton::clicked, this, &FrmCzgz::cmdEdit1_Click);
    // Double-clicking edits the current row through the same slot as the button; the index the
    // signal carries is not used.
    connect(Lv1, &QAbstractItemView::doubleClicked, this, &FrmCzgz::cmdEdit1_Click);
    connect(cmdDel1, &QPushButton::clicked, this, &FrmCzgz::cmdDel1_Click);
    connect(cmdEdit2, &QPushButton::clicked, this, &FrmCzgz::cmdEdit2_Click);
    connect(Lv2, &QAbstractItemView::doubleClicked, this, &FrmCzgz::cmdEdit2_Click);
    connect(cmdOK, &QPushButton::clicked, this, &FrmCzgz::cmdOK_Click);
    connect(cmdCC, &QPushButton::clicked, this, &QDialog::reject);

    // The message is held back until the busy window is closed, so that the error box does not
    // appear along with it.
    QString failure;
    try {
        load();
    } catch (const DbError &e) {
        failure = e.description();
    }
    ShowAllColumns(Lv1);
    if (busy) busy->close();
    if (!failure.isEmpty()) ShowError(failure);
}

void FrmCzgz::load()
{
    Connection conn;
    conn.open(ConnStr);
    // A band or percent without a value is listed as 0.
    ListRows bands = Lv1->newRows();
    Recordset rs;
    // Rowid order is the order in which bands are matched, and save writes the list back in the
    // order shown here.
    rs.open("select shangxian, xiaxian, Je from czgz order by rowid", conn);
    for (; !rs.eof(); rs.moveNext())
        for (int c = 0; c < 3; ++c) bands.number(rs.number(c));
    rs.close();
    ListRows levels = Lv2->newRows();
    rs.open("select name, czbl from lv", conn);
    // Column 0 is the level's name and column 1 its percent, the positions that cmdEdit2_Click and
    // save rely on.
    for (; !rs.eof(); rs.moveNext()) {
        levels.read(rs, 0);
        levels.number(rs.number(1));
    }
    rs.close();
    conn.close();
    Lv1->setRows(std::move(bands));
    Lv2->setRows(std::move(levels));

    const bool byAmount = ReadSetting("czyhfs") == "0";
    (byAmount ? Opt1 : Opt2)->setChecked(true);
    // Called directly because Opt1 starts unchecked: when Opt2 is the one chosen, Opt1 sends no
    // signal and both frames would stay enabled.
    showMode(byAmount);
}

void FrmCzgz::showMode(bool byAmount)
{
    // Disabling a frame greys out its list and buttons but keeps the rows, and save writes the
    // rules of both modes.
    Frame1->setEnabled(byAmount);
    Frame2->setEnabled(!byAmount);
}

void FrmCzgz::cmdAdd1_Click()
{
    FrmAddcz1 dialog(this);
    dialog.exec();
    if (!dialog.IsOK) return;
    // Order is lower bound, upper bound, bonus, the same as the list columns. An empty box becomes
    // 0.
    const QList<double> band = typedBand(dialog);
    const int row = Lv1->appendRow([&](ListRows &cells) {
        for (double x : band) cells.number(x);
    });
    // Selects the first band added to an empty list, so that Edit and Delete have a row to act on.
    if (Lv1->currentRow() < 0) Lv1->setCurrentRow(row);
}

void FrmCzgz::cmdEdit1_Click()
{
    const int row = Lv1->currentRow();
    if (row < 0) return;
    FrmAddcz1 dialog(this);
    dialog.setWindowTitle(QStringLiteral("修改充值规则"));
    // Filled from the cells, so the dialog starts with the numbers the list shows, including
    // unsaved edits.
    dialog.txt1->setText(Lv1->text(row, 0));
    dialog.txt2->setText(Lv1->text(row, 1));
    dialog.txtJe->setText(Lv1->text(row, 2));
    dialog.exec();
    if (!dialog.IsOK) return;
    const QList<double> band = typedBand(dialog);
    // Written to the row remembered before the dialog opened, which keeps its place and so its
    // rank in the matching order.
    for (int c = 0; c < 3; ++c) Lv1->setNumber(row, c, band[c]);
}

void FrmCzgz::cmdDel1_Click()
{
    const int row = Lv1->currentRow();
    // No current row means there is nothing to delete, and no question is asked.
    if (row < 0) return;
    if (ShowMsg(QStringLiteral("您确定要删除选定项吗？"), QStringLiteral("提示"), QMessageBox::Question,
                QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes)
        Lv1->removeRow(row);
}

void FrmCzgz::cmdEdit2_Click()
{
    const int row = Lv2->currentRow();
    if (row < 0) return;
    FrmAddcz2 dialog(this);
    dialog.lblLv->setText(QStringLiteral("会员等级：") + Lv2->text(row, 0));
    // Cuts off the trailing percent sign, since the dialog has its own beside the box: "10%" is
    // offered as "10". The number goes back without a sign and the column's format adds it again.
    dialog.txtBl->setText(Lv2->text(row, 1).chopped(1));
    dialog.txtBl->selectAll();
    dialog.exec();
    if (dialog.IsOK) Lv2->setNumber(row, 1, ParseNum(dialog.txtBl->text()));
}

void FrmCzgz::cmdOK_Click()
{
    // The caption and the disabled state show that saving is under way and stop a second click.
    // They are put back after a failure, where the window stays open with the edits intact.
    cmdOK->setText(QStringLiteral("提交中..."));
    cmdOK->setEnabled(false);
    PauseCardPolling();
    try {
        save();
    } catch (const DbError &e) {
        cmdOK->setText(kSaveCaption);
        cmdOK->setEnabled(true);
        ShowError(e.description());
        return;
    }
    accept();
}

void FrmCzgz::save()
{
    {
        Connection conn;
        conn.open(ConnStr);
        Transaction t(conn);
        // Bands have no key in the list, so the whole table is replaced. Inside the transaction, a
        // failed insert brings the old bands back.
        conn.exec("delete from czgz");
        // Written in list order: the recharge lookup takes the first match by
        // rowid. Each value is the number its cell shows.
        for (int i = 0; i < Lv1->rowCount(); ++i)
            conn.exec("insert into czgz (shangxian, xiaxian, Je) values (?, ?, ?)",
                      {ParseNum(Lv1->text(i, 0)), ParseNum(Lv1->text(i, 1)), ParseNum(Lv1->text(i, 2))});
        // Levels are updated by name and never inserted, because this window cannot add any. The
        // sign is removed before parsing, so "12.5%" is stored as 12.5.
        for (int i = 0; i < Lv2->rowCount(); ++i)
            conn.exec("update lv set czbl = ? where name = ?", {ParseNum(Lv2->text(i, 1).chopped(1)), Lv2->key(i)});
        t.commit();
    }
    // Reached once the rules are committed and the connection's block has ended; an error above
    // skips it and leaves the mode unchanged. "1" is the value FrmChongzhi takes as ratio mode.
    WriteSetting("czyhfs", Opt1->isChecked() ? "0" : "1");
}
