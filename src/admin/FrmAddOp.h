/*
 * Declares a dialog that accepts itself only after the insert, so the result of exec() tells
 * whether an operator was added.
 */
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// A new operator with the default rights "111011101000".
class FrmAddOp : public QDialog {
    Q_OBJECT
public:
    explicit FrmAddOp(QWidget *parent = nullptr);

    QLineEdit *txtName;
    QLineEdit *txtPwd1;
    QLineEdit *txtPwd2;
    QPushButton *cmdOK;
    QPushButton *cmdCC;

public Q_SLOTS:
    void cmdOK_Click();
};
