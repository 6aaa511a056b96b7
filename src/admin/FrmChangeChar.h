#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class frmS;

// The logged-in operator changes the password, knowing the old one.
class FrmChangeChar : public QDialog {
    Q_OBJECT
public:
    explicit FrmChangeChar(QWidget *parent = nullptr, frmS *busy = nullptr);

    QLineEdit *txtCzy;
    QLineEdit *txtOldPwd;
    QLineEdit *txtNewPwd1;
    QLineEdit *txtNewPwd2;
    QPushButton *cmdCh;
    QPushButton *cmdClose;

public Q_SLOTS:
    void cmdCh_Click();
};
