#include "frmDxMoban.h"

#include "DbWork.h"
#include "Forms.h"
#include "MsgBox.h"
#include "Settings.h"
#include "db/DbError.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <memory>
#include <utility>

namespace {

constexpr int TemplateMaxLength = 255;

// Keeps what the operator types or pastes within maxLength characters: the
// part of an insertion that does not fit is dropped. Text set by the program
// is not cut.
void LimitTypedLength(QPlainTextEdit *box, int maxLength)
{
    auto inserted = std::make_shared<std::pair<int, int>>(0, 0);  // position, characters added
    QObject::connect(box->document(), &QTextDocument::contentsChange, box,
                     [inserted](int position, int, int added) { *inserted = {position, added}; });
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, inserted, maxLength] {
        const auto [position, added] = std::exchange(*inserted, std::pair(0, 0));
        const int excess = int(box->toPlainText().size()) - maxLength;
        if (excess <= 0 || added <= 0) return;
        QTextCursor cut(box->document());
        cut.setPosition(position + added - qMin(excess, added));
        cut.setPosition(position + added, QTextCursor::KeepAnchor);
        cut.removeSelectedText();
    });
}

// A placeholder goes in whole over the selection, or, when the template would
// then be longer than maxLength, not at all: half a placeholder would be sent
// as it stands. The box beeps as it does when typing reaches its limit.
void InsertWhole(QPlainTextEdit *box, const QString &placeholder, int maxLength)
{
    const qsizetype length =
        box->toPlainText().size() - box->textCursor().selectedText().size() + placeholder.size();
    if (length > maxLength) {
        QApplication::beep();
        return;
    }
    box->insertPlainText(placeholder);
}

// An insert button of a template frame and the placeholder it puts in.
struct InsertButton {
    QPushButton **member;
    const char *name;
    const char *caption;
    const char *placeholder;
};

// A template box in its frame, with buttons that each put their placeholder
// at the caret (over the selection) of that box.
QGroupBox *TemplateFrame(QWidget *parent, const QString &caption, QPlainTextEdit *&box, const QString &boxName,
                         std::initializer_list<InsertButton> inserts)
{
    auto *frame = new QGroupBox(caption, parent);
    box = new QPlainTextEdit(frame);
    box->setObjectName(boxName);
    auto *buttons = new QGridLayout;
    for (const InsertButton &insert : inserts) {
        QPushButton *button = MakeButton(frame, insert.name, QString::fromUtf8(insert.caption));
        *insert.member = button;
        QObject::connect(button, &QPushButton::clicked, box,
                         [box, placeholder = QString::fromUtf8(insert.placeholder)] {
                             InsertWhole(box, placeholder, TemplateMaxLength);
                             box->setFocus();
                         });
        const int n = buttons->count();
        buttons->addWidget(button, n / 3, n % 3);
    }
    auto *layout = new QVBoxLayout(frame);
    layout->addWidget(box);
    layout->addLayout(buttons);
    return frame;
}

} // namespace

frmDxMoban::frmDxMoban(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmDxMoban");
    setWindowTitle(QStringLiteral("短信模版"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(TemplateFrame(this, QStringLiteral("充值短信提示模版"), txtCz, "txtCz",
                                    {{&Command1, "Command1", "插入姓名", "#姓名#"},
                                     {&Command2, "Command2", "插入最新余额", "#余额#"},
                                     {&Command3, "Command3", "插入卡号", "#卡号#"},
                                     {&Command4, "Command4", "插入充值金额", "#充值金额#"}}));
    layout->addWidget(TemplateFrame(this, QStringLiteral("消费短信提示模版"), txtXf, "txtXf",
                                    {{&Command9, "Command9", "插入积分", "#积分#"},
                                     {&Command5, "Command5", "插入消费金额", "#消费金额#"},
                                     {&Command6, "Command6", "插入卡号", "#卡号#"},
                                     {&Command7, "Command7", "插入最新余额", "#余额#"},
                                     {&Command8, "Command8", "插入姓名", "#姓名#"}}));
    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("确定(&O)"));
    cmdCC = MakeButton(this, "cmdCC", QStringLiteral("取消(&C)"));
    layout->addLayout(ButtonRow({cmdOK, cmdCC}));

    txtCz->setPlainText(ReadSetting("czmoban"));
    txtXf->setPlainText(ReadSetting("xfmoban"));
    LimitTypedLength(txtCz, TemplateMaxLength);
    LimitTypedLength(txtXf, TemplateMaxLength);

    connect(cmdOK, &QPushButton::clicked, this, &frmDxMoban::cmdOK_Click);
    connect(cmdCC, &QPushButton::clicked, this, &QDialog::reject);
}

void frmDxMoban::cmdOK_Click()
{
    if (!RunDbWork([&] {
            WriteSetting("czmoban", txtCz->toPlainText());
            WriteSetting("xfmoban", txtXf->toPlainText());
        }))
        return;
    accept();
}
