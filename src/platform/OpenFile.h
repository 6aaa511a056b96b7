#pragma once

#include <QString>
#include <functional>

class QWidget;

// The open dialog: the chosen file name, "" when cancelled.
QString OpenFileName(QWidget *owner, const QString &title, const QString &filter);

// Tests answer the dialog instead of a person; an empty hook restores it.
void SetOpenFileHook(std::function<QString(const QString &title)> hook);
