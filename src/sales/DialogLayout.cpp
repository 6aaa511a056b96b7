/*
 * Stacks the given layouts in a dialog and ends with a right-aligned button row. The outer layout
 * installs itself on the dialog, which must not have one yet.
 */
#include "DialogLayout.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

void LayOutDialog(QDialog *dialog, std::initializer_list<QLayout *> parts,
                  std::initializer_list<QPushButton *> buttons)
{
    auto *layout = new QVBoxLayout(dialog);
    for (QLayout *part : parts) layout->addLayout(part);
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton *b : buttons) row->addWidget(b);
    layout->addLayout(row);
}
