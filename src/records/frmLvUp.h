#pragma once

#include <QDialog>

class ListView;
class QCheckBox;
class QPushButton;

// The switch of the automatic level upgrade and every level's threshold. The
// thresholds set here stay in the list until OK writes them.
class frmLvUp : public QDialog {
    Q_OBJECT
public:
    explicit frmLvUp(QWidget *parent = nullptr);

    QCheckBox *chkLvUp;
    ListView *lvTb;
    QPushButton *cmdSet;
    QPushButton *cmdOK;
    QPushButton *cmdCC;

public Q_SLOTS:
    void cmdSet_Click();
    void cmdOK_Click();

private:
    void load();
    void save();
};
