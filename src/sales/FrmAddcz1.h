#pragma once

#include "RuleEntryDialog.h"

class QLineEdit;

// The entry dialog of one recharge band.
class FrmAddcz1 : public RuleEntryDialog {
    Q_OBJECT
public:
    explicit FrmAddcz1(QWidget *parent = nullptr);

    QLineEdit *txt1;
    QLineEdit *txt2;
    QLineEdit *txtJe;
};
