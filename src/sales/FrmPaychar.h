#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// Asks the member's password for the card part of a mixed payment.
class FrmPaychar : public QDialog {
    Q_OBJECT
public:
    explicit FrmPaychar(QWidget *parent = nullptr);

    // True when the operator confirmed.
    bool IsOK = false;
    QLineEdit *txtPwd;
    QPushButton *cmdOK;
    QPushButton *cmdCC;
};
