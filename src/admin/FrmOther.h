#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class frmS;

// The shop-wide settings other than the card, recharge and SMS ones. Saving
// refreshes the cached settings and the main window's caption at once.
class FrmOther : public QDialog {
    Q_OBJECT
public:
    explicit FrmOther(QWidget *parent = nullptr, frmS *busy = nullptr);

    QPushButton *dcButton2;  // "基本设置" over Picture2
    QPushButton *dcButton1;  // "小票设置" over Picture1
    QWidget *Picture2;
    QWidget *Picture1;

    QCheckBox *chkXfSend;
    QCheckBox *chkCzSend;
    QCheckBox *chkKc;
    QComboBox *comQx;
    QLineEdit *txtShopName;
    QComboBox *comXiaoshu;
    QLineEdit *txtTian;
    QLineEdit *txtYuan;

    QCheckBox *chPrint;
    QComboBox *comPrinter;
    QLineEdit *txtBt1;
    QLineEdit *txtBt2;
    QLineEdit *txtJz1;
    QLineEdit *txtJz2;
    QLineEdit *txtNum;

    QPushButton *cmdSave;
    QPushButton *cmdClose;

public Q_SLOTS:
    void dcButton1_Click();
    void dcButton2_Click();
    void cmdSave_Click();

private:
    QWidget *buildBasicPanel();
    QWidget *buildTicketPanel();
    void load();
    void save(int copies);
};
