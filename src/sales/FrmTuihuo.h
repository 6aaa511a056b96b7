#pragma once

#include "CardRoutes.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// Return against the consumption selected on the desk, refunded to the
// balance or in cash. Shown modally by the desk; after a posting it closes
// itself and, after a refund to the balance, refreshes the desk.
class FrmTuihuo : public QDialog {
    Q_OBJECT
public:
    explicit FrmTuihuo(QWidget *parent = nullptr);

    // Reads the refundable amount; false (the error shown) when the database fails.
    bool load();

    QLabel *lblKtje;
    QLineEdit *txtThje;
    QRadioButton *Opt1;
    QRadioButton *Opt2;
    QPlainTextEdit *txtPs;
    QPushButton *cmdOK;
    QPushButton *cmdCC;

public Q_SLOTS:
    void cmdOK_Click();

private:
    void showRefundable(double amount);

    CardRouteScope route_{RouteNone};
    QString memberId_;
    qint64 conId_ = 0;
    double refundable_ = 0;
};
