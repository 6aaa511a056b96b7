#pragma once

#include <initializer_list>

class QDialog;
class QLayout;
class QPushButton;

// Lays a dialog out: its parts from top to bottom, then its buttons in a row
// aligned to the right.
void LayOutDialog(QDialog *dialog, std::initializer_list<QLayout *> parts,
                  std::initializer_list<QPushButton *> buttons);
