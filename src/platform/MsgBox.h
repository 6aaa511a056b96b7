#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

// Every message box of the program goes through ShowMsg.
struct MsgRequest {
    QString text;
    QString title;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
};

QMessageBox::StandardButton ShowMsg(const QString &text, const QString &title,
                                    QMessageBox::Icon icon = QMessageBox::Warning,
                                    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                                    QWidget *parent = nullptr);

// The common shapes.
void ShowWarning(const QString &text, const QString &title = QStringLiteral("提示"));
void ShowInfo(const QString &text, const QString &title = QStringLiteral("提示"));
void ShowError(const QString &text, const QString &title = QStringLiteral("错误提示"));
bool AskYesNo(const QString &text, const QString &title = QStringLiteral("确认"));

// While one lives, ShowError shows its text as a warning after `lead`. The
// steps that follow a committed posting run under one, so that their failure
// never reads as if the posting had failed. The innermost one leads.
class ErrorLead {
public:
    explicit ErrorLead(const QString &lead);
    ~ErrorLead();
    ErrorLead(const ErrorLead &) = delete;
    ErrorLead &operator=(const ErrorLead &) = delete;

private:
    QString outer_;
};

// Tests answer the boxes instead of a person; an empty hook restores real boxes.
using MsgHook = std::function<QMessageBox::StandardButton(const MsgRequest &)>;
void SetMsgHook(MsgHook hook);
MsgHook CurrentMsgHook();
