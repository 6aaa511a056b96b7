#pragma once

#include <QString>
#include <QVariant>
#include <functional>

class QWidget;

// Windows of the records, sales and admin subsystems are opened from core
// through factories that the program registers at start-up. A factory creates
// its window, prepares it from args, shows it modally and returns its result
// once it has closed.
using WindowFactory = std::function<QVariant(QWidget *parent, const QVariantMap &args)>;

// An empty factory removes the window of that name.
void RegisterWindow(const QString &name, WindowFactory factory);

// Opens the window registered under name; false (and nothing opens) when there
// is none. The window's result goes to *result when given.
bool OpenRegisteredWindow(const QString &name, QWidget *parent, const QVariantMap &args = {},
                          QVariant *result = nullptr);
