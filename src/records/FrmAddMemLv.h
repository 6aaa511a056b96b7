#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// One level's values as the entry dialog accepted them.
struct LevelEntry {
    QString name;
    double csje = 0;
    int csjf = 0;
    double zk = 100;
};

// The entry dialog for one member level; OK only hides it with IsOK set.
class FrmAddMemLv : public QDialog {
    Q_OBJECT
public:
    explicit FrmAddMemLv(QWidget *parent = nullptr);

    // The entries read as numbers; valid once IsOK is true.
    LevelEntry entry() const;

    QLineEdit *txtName;
    QLineEdit *txtZk;
    QLineEdit *txtCsje;
    QLineEdit *txtCsjf;
    QPushButton *cmdOK;
    QPushButton *cmdCC;
    bool IsOK = false;

public Q_SLOTS:
    void cmdOK_Click();
};
