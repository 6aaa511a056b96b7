#pragma once

#include <QDialog>

class ListView;
class QGroupBox;
class QPushButton;
class QRadioButton;
class frmS;

// The recharge bonus rules: the mode, the amount bands and every level's
// percent. Edits touch the lists only; OK replaces the stored rules at once.
class FrmCzgz : public QDialog {
    Q_OBJECT
public:
    // busy: the opener's busy window, closed once the lists are filled.
    explicit FrmCzgz(QWidget *parent = nullptr, frmS *busy = nullptr);

    QRadioButton *Opt1;
    QRadioButton *Opt2;
    QGroupBox *Frame1;
    ListView *Lv1;
    QPushButton *cmdAdd1;
    QPushButton *cmdEdit1;
    QPushButton *cmdDel1;
    QGroupBox *Frame2;
    ListView *Lv2;
    QPushButton *cmdEdit2;
    QPushButton *cmdOK;
    QPushButton *cmdCC;

public Q_SLOTS:
    void cmdAdd1_Click();
    void cmdEdit1_Click();
    void cmdDel1_Click();
    void cmdEdit2_Click();
    void cmdOK_Click();

private:
    void load();
    // The frame of the chosen mode is enabled, the other one disabled.
    void showMode(bool byAmount);
    // Writes the bands in list order and every level's percent, all or nothing.
    void save();
};
