/*
 * Opens targets and picks folders on the desktop, unless a replacement function has been set for
 * the call. The replacements are static locals, so they exist from first use until the process
 * ends.
 */
#include "ShellOpen.h"

#include "MsgBox.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>

namespace {

std::function<void(const QString &)> &openHook()
{
    static std::function<void(const QString &)> h;
    return h;
}

std::function<QString(const QString &)> &folderHook()
{
    static std::function<QString(const QString &)> h;
    return h;
}

} // namespace

void SetShellOpenHook(std::function<void(const QString &)> hook)
{
    openHook() = std::move(hook);
}

void SetBrowseFolderHook(std::function<QString(const QString &)> hook)
{
    folderHook() = std::move(hook);
}

void ShellOpen(const QString &target)
{
    if (openHook()) {
        openHook()(target);
        return;
    }
    // A target that exists on disk becomes a local file address, so "#" or "%" in its name is not
    // parsed.
    const QUrl url = QFileInfo::exists(target) ? QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath())
                                               : QUrl::fromUserInput(target);
    if (!QDesktopServices::openUrl(url))
        ShowError(QStringLiteral("无法打开“%1”：系统中没有可以打开它的程序。").arg(target));
}

QString BrowseFolder(QWidget *owner, const QString &prompt)
{
    const QString caption = prompt.isEmpty() ? QStringLiteral("选择目录") : prompt;
    QString dir = folderHook() ? folderHook()(caption)
                               : QFileDialog::getExistingDirectory(owner, caption, QDir::homePath());
    if (dir.isEmpty()) return {};
    // Separators are unified before the loop, which stops at one character: "/data//" becomes
    // "/data" and "/" stays.
    dir = QDir::fromNativeSeparators(dir);
    while (dir.size() > 1 && dir.endsWith('/')) dir.chop(1);
    return dir;
}
