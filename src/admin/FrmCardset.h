#pragma once

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class frmS;

// How member cards are read, and the reader's port, baud rate and card key.
// The values take effect at the next start.
class FrmCardset : public QDialog {
    Q_OBJECT
public:
    explicit FrmCardset(QWidget *parent = nullptr, frmS *busy = nullptr);

    QGroupBox *Frame1;
    QRadioButton *Op[2];  // contactless M1 card, magnetic stripe
    QComboBox *comPort;
    QComboBox *comBt;
    QLineEdit *txtPwd;
    QPushButton *cmdSave;
    QPushButton *cmdClose;

public Q_SLOTS:
    void Op_Click(int index);
    void cmdSave_Click();

private:
    void save();
};
