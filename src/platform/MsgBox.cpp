/*
 * Funnels the boxes into ShowMsg, which lets an installed hook answer and opens a real QMessageBox
 * only without one. The hook and the error lead are shared by the whole process, so a change to
 * either affects every later box.
 */
#include "MsgBox.h"

#include <QApplication>
#include <utility>

namespace {

MsgHook &hook()
{
    static MsgHook h;
    return h;
}

QString &errorLead()
{
    static QString lead;
    return lead;
}

} // namespace

void SetMsgHook(MsgHook h)
{
    hook() = std::move(h);
}

MsgHook CurrentMsgHook()
{
    return hook();
}

QMessageBox::StandardButton ShowMsg(const QString &text, const QString &title, QMessageBox::Icon icon,
                                    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
                                    QWidget *parent)
{
    const MsgRequest request{text, title, icon, buttons, defaultButton};
    if (hook()) return hook()(request);
    QMessageBox box(icon, title, text, buttons, parent ? parent : QApplication::activeWindow());
    if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void ShowWarning(const QString &text, const QString &title)
{
    ShowMsg(text, title, QMessageBox::Warning);
}

void ShowInfo(const QString &text, const QString &title)
{
    ShowMsg(text, title, QMessageBox::Information);
}

void ShowError(const QString &text, const QString &title)
{
    // Under a lead the caller's title is dropped too, and the warning's own default title is used.
    if (errorLead().isEmpty())
        ShowMsg(text, title, QMessageBox::Critical);
    else
        ShowWarning(errorLead() + text);
}

// Keeps the outer lead for the destructor to put back, so nested leads must end in reverse order,
// as local variables do.
ErrorLead::ErrorLead(const QString &lead) : outer_(std::exchange(errorLead(), lead)) {}

ErrorLead::~ErrorLead()
{
    errorLead() = outer_;
}

bool AskYesNo(const QString &text, const QString &title)
{
    // Any answer other than Yes counts as no.
    return ShowMsg(text, title, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}
