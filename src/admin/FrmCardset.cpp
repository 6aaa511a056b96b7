/*
 * Loads the card reader settings into the window and writes them back on request. The card type
 * drives the rest: the port, baud rate and key can be edited only for contactless cards, and only
 * then is the key checked. Loading and saving both go through RunDbWork, which reports errors; a
 * failed save leaves the window open with its input.
 */
#include "FrmCardset.h"

#include "CardHost.h"
#include "DbWork.h"
#include "FieldRows.h"
#include "Forms.h"
#include "MsgBox.h"
#include "Numbers.h"
#include "ProgressWindows.h"
#include "Settings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QComboBox *editableList(QWidget *parent, const QString &name, const QStringList &entries)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->addItems(entries);
    return box;
}

// Text that ParseNum reads as 0 becomes a plain "0"; other text stays as typed. It is needed
// because the lists are editable and accept free text.
void zeroWhenNoNumber(QComboBox *box)
{
    if (ParseNum(box->currentText()) == 0) box->setCurrentText("0");
}

} // namespace

FrmCardset::FrmCardset(QWidget *parent, frmS *busy) : QDialog(parent)
{
    setObjectName("FrmCardset");
    setWindowTitle(QStringLiteral("卡操作参数设置"));

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    Op[0] = new QRadioButton(QStringLiteral("非接触式IC卡(M1)"), Frame1);
    Op[1] = new QRadioButton(QStringLiteral("磁条卡"), Frame1);
    auto *options = new QVBoxLayout(Frame1);
    for (int i = 0; i < 2; ++i) {
        Op[i]->setObjectName(QStringLiteral("Op_%1").arg(i));
        options->addWidget(Op[i]);
        connect(Op[i], &QRadioButton::clicked, this, [this, i] { Op_Click(i); });
    }
    comPort = editableList(this, "comPort", {"1", "2", "3", "4", "5", "6", "7"});
    comBt = editableList(this, "comBt", {"9600", "19200", "28800", "38400", "57600", "115200"});
    txtPwd = MakePasswordBox(this, "txtPwd");
    txtPwd->setMaxLength(12);
    // The box is sized for its longest content, 12 mask characters. The character is asked from
    // the style, because the box's style sheet sets it and its width differs from that of letters.
    const QChar mask(txtPwd->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, txtPwd));
    FitBoxToText(txtPwd, QString(txtPwd->maxLength(), mask));
    cmdSave = MakeButton(this, "cmdSave", QStringLiteral("保存(&S)"));
    cmdClose = MakeButton(this, "cmdClose", QStringLiteral("关闭(&C)"));

    auto *grid = new QGridLayout;
    AddField(grid, QStringLiteral("串口号："), comPort);
    AddField(grid, QStringLiteral("波特率："), comBt);
    AddField(grid, QStringLiteral("密码："), txtPwd);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(grid);
    layout->addLayout(ButtonRow({cmdSave, cmdClose}));

    connect(cmdSave, &QPushButton::clicked, this, &FrmCardset::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    RunDbWork([this] {
        // Any stored value other than 1 selects the contactless card, so a missing or unreadable
        // setting gets that type too.
        const int type = ParseNum(ReadSettingByPath("klx")) == 1 ? 1 : 0;
        Op[type]->setChecked(true);
        // setChecked() does not emit clicked(), so the fields are enabled or disabled by a direct
        // call.
        Op_Click(type);
        comPort->setCurrentText(ReadSettingByPath("ckh"));
        comBt->setCurrentText(ReadSettingByPath("bt"));
        txtPwd->setText(ReadSetting("icpwd"));
    });
    // The busy window stays until the values are loaded; it may be null.
    if (busy) busy->close();
}

void FrmCardset::Op_Click(int index)
{
    // The list type is spelled out because the pointers have different classes and no common type
    // could be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{comPort, comBt, txtPwd}) w->setEnabled(index == 0);
}

void FrmCardset::cmdSave_Click()
{
    const bool contactless = Op[0]->isChecked();
    // A magnetic stripe reader skips the key check, so an empty key does not block saving there.
    if (contactless && !IsValidCardKey(txtPwd->text())) {
        ShowWarning(QStringLiteral("IC卡密码必须是12位字符组成，且每位字符只能使用0-9和A-F！"));
        txtPwd->selectAll();
        txtPwd->setFocus();
        return;
    }
    cmdSave->setText(QStringLiteral("保存中..."));
    cmdSave->setEnabled(false);
    // The key is stored in capitals, whichever case was typed.
    if (contactless) txtPwd->setText(txtPwd->text().toUpper());
    zeroWhenNoNumber(comPort);
    zeroWhenNoNumber(comBt);
    const bool saved = RunDbWork([this] { save(); });
    // The button is restored before the result is looked at, so the operator can try again after a
    // failure.
    cmdSave->setEnabled(true);
    cmdSave->setText(QStringLiteral("保存(&S)"));
    if (!saved) return;
    ShowInfo(QStringLiteral("卡操作参数已保存，您需要重新启动软件才能生效！"));
    accept();
}

// Runs inside RunDbWork, which catches a DbError from here. The values "0" and "1" of klx match
// the indexes of Op that the constructor selects by.
void FrmCardset::save()
{
    WriteSettingByPath("klx", Op[0]->isChecked() ? "0" : "1");
    WriteSettingByPath("ckh", comPort->currentText());
    WriteSettingByPath("bt", comBt->currentText());
    WriteSettingByPath("icpwd", txtPwd->text());
}
