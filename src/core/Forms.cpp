/*
 * Builds the small widgets that windows share and converts between typed text and numbers. The
 * makers hand ownership to the given parent and set the objectName, by which style sheets and
 * findChild can reach the widget. The Typed functions return an empty optional instead of a value
 * out of range, so callers must test the result before using it.
 */
#include "Forms.h"

#include "Money.h"
#include "Numbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <climits>
#include <cmath>

QPushButton *MakeButton(QWidget *parent, const QString &objectName, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    // In a dialog, auto-default buttons react to Enter; switched off, Enter in a text box does not
    // press one of these by accident.
    b->setAutoDefault(false);
    return b;
}

QLineEdit *MakeBox(QWidget *parent, const QString &objectName, const QString &text)
{
    auto *box = new QLineEdit(text, parent);
    box->setObjectName(objectName);
    return box;
}

QCheckBox *MakeCheck(QWidget *parent, const QString &objectName, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(objectName);
    return box;
}

QLabel *MakeLabel(QWidget *parent, const QString &objectName, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    return label;
}

void FitBoxToText(QLineEdit *box, const QString &shown)
{
    // The size hint makes room for 17 "x" inside the box's frame, padding and
    // margins; the text needs its own width and one more for the cursor.
    const QFontMetrics metrics = box->fontMetrics();
    // With a hint of 150 and an "x" 7 wide, 150 - 119 leaves 31 around the text; a text 200 wide
    // then needs 200 + 1 + 31 = 232.
    const int around = box->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
    // The larger width wins, so repeated calls only ever widen the box.
    box->setMinimumWidth(std::max(box->minimumWidth(), metrics.horizontalAdvance(shown) + 1 + around));
}

void MarkActiveTab(QPushButton *active, QPushButton *other)
{
    // On a light ground, so that the blue reads in the dark skins too.
    active->setStyleSheet(QStringLiteral("color: #0000ff; background-color: #ffffff;"));
    // An empty sheet drops the button's own colours, and those of the application's skin apply
    // again.
    other->setStyleSheet({});
}

QComboBox *MakeCombo(QWidget *parent, const QString &objectName, const QStringList &entries)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(objectName);
    combo->addItems(entries);
    return combo;
}

QBoxLayout *ButtonRow(std::initializer_list<QPushButton *> buttons)
{
    // Created without a parent: the caller has to add it to a layout or widget, which then owns
    // it.
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton *b : buttons) row->addWidget(b);
    return row;
}

std::optional<int> TypedPoints(const QString &text)
{
    // The int limits are checked before the cast below, which therefore cannot overflow.
    const auto whole = WholeChecked(ParseNum(text), INT_MIN, INT_MAX);
    if (!whole) return std::nullopt;
    return int(*whole);
}

std::optional<double> TypedAmount(const QString &text)
{
    const double x = ParseNum(text);
    if (!MoneyInRange(x)) return std::nullopt;
    return x;
}

QString YuanText(double amount)
{
    return FormatNum(amount) + QStringLiteral("元");
}
