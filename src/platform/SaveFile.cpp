/*
 * Asks where to save a file: the function kept in hook() answers when one is set, otherwise Qt's
 * dialog opens in the home folder.
 */
#include "SaveFile.h"

#include <QDir>
#include <QFileDialog>

namespace {

std::function<QString(const QString &)> &hook()
{
    static std::function<QString(const QString &)> h;
    return h;
}

} // namespace

void SetSaveFileHook(std::function<QString(const QString &)> h)
{
    hook() = std::move(h);
}

QString SaveFileName(QWidget *owner, const QString &filter)
{
    if (hook()) return hook()(filter);
    return QFileDialog::getSaveFileName(owner, QStringLiteral("另存为"), QDir::homePath(), filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}
