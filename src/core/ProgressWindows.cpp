/*
 * Builds two small windows that stay on top during slow work, and ties the busy one to a scope: a
 * BusyWindow shows it when constructed and closes it when destroyed, unless release() has passed
 * it on. Neither window is modal, so the code that opened it keeps running.
 */
#include "ProgressWindows.h"

#include "CardPause.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace {

void makeTopmost(QDialog *w)
{
    // CustomizeWindowHint drops the default title bar controls and only the title is asked for
    // again, so no close button is requested.
    w->setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    w->setModal(false);
}

} // namespace

frmStart::frmStart(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmStart");
    setWindowTitle(QStringLiteral("正在连接服务器..."));
    makeTopmost(this);
    auto *layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("正在启动..."), this);
    Label1->setObjectName("Label1");
    Label1->setMinimumWidth(260);
    layout->addWidget(Label1);
}

frmS::frmS(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmS");
    setWindowTitle(QStringLiteral("正在执行..."));
    makeTopmost(this);
    auto *layout = new QHBoxLayout(this);
    picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(32, 32));
    lblShow = new QLabel(QStringLiteral("正在载入..."), this);
    lblShow->setObjectName("lblShow");
    lblShow->setMinimumWidth(200);
    layout->addWidget(picture);
    layout->addWidget(lblShow);
}

BusyWindow::BusyWindow(const QString &text) : window_(new frmS)
{
    // Closing also deletes the window, so the frmS made in the initializer needs no delete of its
    // own.
    window_->setAttribute(Qt::WA_DeleteOnClose);
    window_->lblShow->setText(text);
    window_->show();
    PauseCardPolling();
}

BusyWindow::~BusyWindow()
{
    if (window_) window_->close();
}

frmS *BusyWindow::release()
{
    frmS *w = window_;
    // With the pointer cleared the destructor closes nothing, and closing falls to the caller.
    window_ = nullptr;
    return w;
}

void LetEventsRun()
{
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
