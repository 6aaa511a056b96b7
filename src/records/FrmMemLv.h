#pragma once

#include <QDialog>

class ListView;
class QPushButton;
class frmS;

// The list of member levels with add, edit and delete.
class FrmMemLv : public QDialog {
    Q_OBJECT
public:
    // busy: the opener's busy window, closed once the list is filled.
    explicit FrmMemLv(QWidget *parent = nullptr, frmS *busy = nullptr);

    ListView *Lv;
    QPushButton *cmdAdd;
    QPushButton *cmdEdit;
    QPushButton *cmdDel;
    QPushButton *cmdLvUp;
    QPushButton *cmdClose;

public Q_SLOTS:
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdDel_Click();
    void cmdLvUp_Click();

private:
    void fillList();
    // True when another row than skip already has this name (exact text).
    bool nameListed(const QString &name, int skipRow = -1) const;
};
