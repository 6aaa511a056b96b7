#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the points threshold of one level; OK only hides it with IsOK set.
class frmSzjf : public QDialog {
    Q_OBJECT
public:
    frmSzjf(const QString &levelName, const QString &threshold, QWidget *parent = nullptr);

    // The typed threshold cut to whole points; valid once IsOK is true.
    int points() const;

    QLabel *lblLv;
    QLineEdit *txtJf;
    QPushButton *cmdOK;
    QPushButton *cmdCC;
    bool IsOK = false;

public Q_SLOTS:
    void cmdOK_Click();
};
