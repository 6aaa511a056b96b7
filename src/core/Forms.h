#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// A push button with its objectName.
QPushButton *MakeButton(QWidget *parent, const QString &objectName, const QString &caption);
// A text box with its objectName and initial text.
QLineEdit *MakeBox(QWidget *parent, const QString &objectName, const QString &text = {});
// A check box, a label and a combo box with their objectName.
QCheckBox *MakeCheck(QWidget *parent, const QString &objectName, const QString &caption);
QLabel *MakeLabel(QWidget *parent, const QString &objectName, const QString &text = {});
QComboBox *MakeCombo(QWidget *parent, const QString &objectName, const QStringList &entries = {});
// Widens a text box, in the skin in use, so that it shows the text whole.
void FitBoxToText(QLineEdit *box, const QString &shown);
// The caption of the active tab button blue, the other one's the button text colour.
void MarkActiveTab(QPushButton *active, QPushButton *other);
// A row of buttons aligned to the right.
QBoxLayout *ButtonRow(std::initializer_list<QPushButton *> buttons);

// An amount as shown with its unit: "12.5元".
QString YuanText(double amount);

// Points typed into a box: the leading number cut toward zero; empty when it
// lies beyond what a points value can hold.
std::optional<int> TypedPoints(const QString &text);
// An amount or percent typed into a box: the leading number; empty when it lies
// outside the money range (MoneyInRange).
std::optional<double> TypedAmount(const QString &text);
