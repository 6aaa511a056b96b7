#pragma once

#include <QString>
#include <functional>

class QWidget;

// Hands a web address or a document to the desktop's opener and returns at once;
// says so when the desktop has no opener for it.
void ShellOpen(const QString &target);

// The folder picker; "" when cancelled. The path has no trailing "/" except
// for the root.
QString BrowseFolder(QWidget *owner, const QString &prompt);

// Tests answer these instead of the desktop.
void SetShellOpenHook(std::function<void(const QString &)> hook);
void SetBrowseFolderHook(std::function<QString(const QString &prompt)> hook);
