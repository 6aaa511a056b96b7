#pragma once

#include <QString>
#include <functional>

class QWidget;

// The save dialog: the chosen file name, "" when cancelled. It does not ask
// about replacing an existing file; the caller does.
QString SaveFileName(QWidget *owner, const QString &filter);

// Tests answer the dialog instead of a person; an empty hook restores it.
void SetSaveFileHook(std::function<QString(const QString &filter)> hook);
