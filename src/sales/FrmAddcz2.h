#pragma once

#include "RuleEntryDialog.h"

class QLabel;
class QLineEdit;

// The entry dialog of one level's recharge bonus percent.
class FrmAddcz2 : public RuleEntryDialog {
    Q_OBJECT
public:
    explicit FrmAddcz2(QWidget *parent = nullptr);

    QLabel *lblLv;
    QLineEdit *txtBl;
};
