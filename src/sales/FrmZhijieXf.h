#pragma once

#include "CardRoutes.h"
#include "DirectConsumption.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// Charges the desk member a plain amount from the balance or in cash. Shown
// modally by the desk; after a posting it closes itself, upgrades the member's
// level and refreshes the desk.
class FrmZhijieXf : public QDialog {
    Q_OBJECT
public:
    explicit FrmZhijieXf(QWidget *parent = nullptr);
    ~FrmZhijieXf() override;

    QLineEdit *txtXfje;
    QRadioButton *optYe;
    QRadioButton *optXj;
    QLineEdit *txtPwd;
    QPlainTextEdit *txtPs;
    QPushButton *cmdOK;
    QPushButton *cmdCC;

public Q_SLOTS:
    void cmdOK_Click();

private:
    // Posts; false (the refusal or error shown) when nothing was written.
    bool post(const DirectXf &xf, DirectXfResult &result);
    void afterPosting(const DirectXf &xf, const DirectXfResult &result);

    CardRouteScope route_{RouteNone};
    bool PrintReceipt = false;
};
