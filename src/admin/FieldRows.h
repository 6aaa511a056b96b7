#pragma once

#include <QString>

class QGridLayout;
class QLineEdit;
class QWidget;

// Shapes of the windows that lay out their fields row by row (handover,
// operators, settings, backup, SMS); the report windows' shapes are in
// ReportFrame.h.

// Adds "label" and the field as the next row of a two-column grid.
void AddField(QGridLayout *grid, const QString &label, QWidget *field);

// A password box that shows "*" for each character typed.
QLineEdit *MakePasswordBox(QWidget *parent, const QString &objectName);
