#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// The entry of one level's discount for a goods item; the opener fills the
// levels. Add only hides it with IsOK set.
class frmAddDz : public QDialog {
    Q_OBJECT
public:
    explicit frmAddDz(QWidget *parent = nullptr);

    // The typed rate; a rate of 0, or a text without a number, means no discount (100).
    double rate() const;
    // Whether a rate other than 0 was typed.
    bool rateTyped() const;

    QComboBox *comLb;
    QLineEdit *txtZk;
    QPushButton *cmdAdd;
    QPushButton *cmdCC;
    bool IsOK = false;

public Q_SLOTS:
    void cmdAdd_Click();
};
