#pragma once

#include <QDialog>

class QPushButton;
class QVBoxLayout;

// The frame of the recharge rules' entry dialogs: OK and cancel only hide the
// dialog with IsOK set, and the rules window reads the boxes.
class RuleEntryDialog : public QDialog {
    Q_OBJECT
public:
    explicit RuleEntryDialog(QWidget *parent, const QString &objectName, const QString &caption);

    QPushButton *cmdOK;
    QPushButton *cmdCC;
    bool IsOK = false;

protected:
    // The dialog's rows go here, above the buttons.
    QVBoxLayout *rows;
};
