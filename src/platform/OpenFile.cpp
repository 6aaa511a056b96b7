/*
 * Asks an installed hook for the file name, handing it only the title, and otherwise opens Qt's
 * dialog in the user's home folder.
 */
#include "OpenFile.h"

#include <QDir>
#include <QFileDialog>

namespace {

std::function<QString(const QString &)> &hook()
{
    static std::function<QString(const QString &)> h;
    return h;
}

} // namespace

void SetOpenFileHook(std::function<QString(const QString &)> h)
{
    hook() = std::move(h);
}

QString OpenFileName(QWidget *owner, const QString &title, const QString &filter)
{
    if (hook()) return hook()(title);
    return QFileDialog::getOpenFileName(owner, title, QDir::homePath(), filter);
}
