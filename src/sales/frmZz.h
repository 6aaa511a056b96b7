#pragma once

#include "CardRoutes.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Moves stored value from the member selected in the member list to a target
// found by card number or exact name. While it is open a card on the reader
// fills txtIDName and runs the search.
class frmZz : public QDialog {
    Q_OBJECT
public:
    explicit frmZz(QWidget *parent = nullptr);

    // Shows the source member; false (the error shown) when the database fails.
    bool load();

    QGroupBox *Frame1;
    QLabel *lblZcID;
    QLabel *lblZcName;
    QLabel *lblZcYe;
    QGroupBox *Frame2;
    QLineEdit *txtIDName;
    QPushButton *cmdFind;
    QLabel *lblZrID;
    QLabel *lblZrName;
    QLabel *lblZrYe;
    QLineEdit *txtJe;
    QLineEdit *txtPs;
    QPushButton *cmdOK;
    QPushButton *cmdCC;

public Q_SLOTS:
    // Looks the target up by the text of txtIDName.
    void cmdFind_Click();
    void cmdOK_Click();

private:
    CardRouteScope route_{RouteTransferTarget};
    QString sourceId_;
    QString targetId_;
};
