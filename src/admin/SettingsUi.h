#pragma once

#include "Forms.h"

#include <QString>
#include <functional>

class QBoxLayout;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// Small shapes shared by the handover, operator, settings, backup and SMS
// windows; they are the report windows' shapes (ReportFrame.h) for windows
// that lay out their fields row by row.

// Adds "label" and the field as the next row of a two-column grid.
void AddField(QGridLayout *grid, const QString &label, QWidget *field);

// A password box that shows "*" for each character typed.
QLineEdit *MakePasswordBox(QWidget *parent, const QString &objectName);

// Runs database work on the shared objects and closes them afterwards; a
// failure is shown with its description. False when it failed.
bool RunDbWork(const std::function<void()> &work);
