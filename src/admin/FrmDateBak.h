#pragma once

#include <QDialog>

class QPushButton;
class frmS;

// Copies the database file into a folder the operator picks, and puts such a
// copy back in place of the database.
class FrmDateBak : public QDialog {
    Q_OBJECT
public:
    explicit FrmDateBak(QWidget *parent = nullptr, frmS *busy = nullptr);

    QPushButton *cmdBak;
    QPushButton *cmdR;
    QPushButton *cmdClose;

public Q_SLOTS:
    void cmdBak_Click();
    void cmdR_Click();
};
