/*
 * Builds the buttons, button rows and yuan texts of the sale windows.
 */
#include "SaleUi.h"

#include "Numbers.h"

#include <QHBoxLayout>
#include <QPushButton>

QPushButton *SaleButton(QWidget *parent, const QString &objectName, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    // Buttons in a QDialog are auto-default otherwise, and Enter in a field could press one.
    b->setAutoDefault(false);
    return b;
}

QBoxLayout *SaleButtonRow(std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout;
    // The leading stretch takes the spare width and pushes the buttons right.
    row->addStretch();
    for (QPushButton *b : buttons) row->addWidget(b);
    return row;
}

QString YuanText(double amount)
{
    return FormatNum(amount) + QStringLiteral("元");
}
