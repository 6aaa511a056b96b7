#pragma once

#include <QString>

class QBoxLayout;
class QPushButton;
class QWidget;

// Small shapes shared by the sale windows.

// A push button with its objectName that does not take Enter as default.
QPushButton *SaleButton(QWidget *parent, const QString &objectName, const QString &caption);

// A row of buttons aligned to the right.
QBoxLayout *SaleButtonRow(std::initializer_list<QPushButton *> buttons);

// An amount as shown with its unit: "12.5元".
QString YuanText(double amount);
