#pragma once

#include "CardRoutes.h"
#include "GoodsSale.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// A plain amount charged without goods.
struct DirectXf {
    QString memberId;
    double amount = 0;  // yuan
    qint64 points = 0;  // earned
    QString remark;
};

struct DirectXfResult {
    PostOutcome outcome = PostOutcome::Posted;
    double balance = 0;  // the member's balance after the posting
    qint64 points = 0;   // the member's points after the posting
};


// Writes the consumption in one transaction: the member's balance (paid from
// it) and points, and the consumption record without goods lines. Password and
// balance are checked against the stored row inside it; a refusal writes
// nothing. Engine failures go to the caller with everything rolled back.
DirectXfResult PostDirectXf(const DirectXf &xf, bool fromBalance, const QString &password);

// The receipt of a direct consumption.
QString DirectXfReceiptText(const QString &idCaption, const QString &nameCaption, double amount, double balance,
                            qint64 points);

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
