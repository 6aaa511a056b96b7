#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// Edits the recharge (czmoban) and consumption (xfmoban) notice templates.
// Reads both settings when built; a database failure goes to the caller.
class frmDxMoban : public QDialog {
    Q_OBJECT
public:
    explicit frmDxMoban(QWidget *parent = nullptr);

    QPlainTextEdit *txtCz;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Command3;
    QPushButton *Command4;

    QPlainTextEdit *txtXf;
    QPushButton *Command9;
    QPushButton *Command5;
    QPushButton *Command6;
    QPushButton *Command7;
    QPushButton *Command8;

    QPushButton *cmdOK;
    QPushButton *cmdCC;

public Q_SLOTS:
    void cmdOK_Click();
};
