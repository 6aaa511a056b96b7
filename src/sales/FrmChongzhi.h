#pragma once

#include "CardRoutes.h"
#include "Recharge.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Tops up the balance of one member under the bonus rules. The opener calls
// SetID, shows the window modally and reads IsOK.
class FrmChongzhi : public QDialog {
    Q_OBJECT
public:
    explicit FrmChongzhi(QWidget *parent = nullptr);
    ~FrmChongzhi() override;

    // Loads the member; false when no member has that card number. Engine
    // failures go to the caller.
    bool SetID(const QString &theID);

    bool IsOK = false;
    QString CzID;

    QLabel *lblID;
    QLabel *lblName;
    QLabel *lblYe;
    QLineEdit *txtSsje;
    QLineEdit *txtCzje;
    QLabel *lblShow;
    QLineEdit *txtPs;
    QCheckBox *chkSd;
    QPushButton *cmdOK;
    QPushButton *cmdClose;

public Q_SLOTS:
    void txtSsje_Change();
    void chkSd_Click(bool ticked);
    void cmdOK_Click();

private:
    void sendNotice(const RechargePosted &posted) const;
    // A received or credited amount out of range: no credited amount, and the
    // range in the explanation.
    void showOutOfRange(const QString &what);

    CardRouteScope route_{RouteNone};
    bool RatioMode = false;
    bool PrintReceipt = false;
    QString LevelName;
    double LevelRatio = 0;
};
