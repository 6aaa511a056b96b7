#pragma once

#include "CardRoutes.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Redeems whole points of the desk member and records the exchange. The opener
// reads IsOK and refreshes the desk. isDhjfOpen is true while it exists.
class FrmDHJF : public QDialog {
    Q_OBJECT
public:
    explicit FrmDHJF(QWidget *parent = nullptr);
    ~FrmDHJF() override;

    bool IsOK = false;

    QLabel *lblJf;
    QLineEdit *txtJf;
    QPlainTextEdit *txtPs;
    QPushButton *cmdOK;
    QPushButton *cmdCC;

public Q_SLOTS:
    void cmdOK_Click();

private:
    CardRouteScope route_{RouteNone};
    QString memberId_;
};
