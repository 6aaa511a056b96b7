#pragma once

#include "CardRoutes.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The bonus proposed for a received amount and the explanation stored with it.
struct RechargeBonus {
    double bonus = 0;
    QString explanation;
};

// Amount mode: the first band, in the order the rules window stored them, whose
// bounds (both inclusive) hold the amount.
RechargeBonus BandBonus(double received);
// Ratio mode: the level's percent of the amount, rounded as money.
RechargeBonus RatioBonus(double received, const QString &levelName, double levelRatio);

// What a posted recharge leaves behind for the receipt and the notice.
struct RechargePosted {
    QString name;
    QString phone;
    double balance = 0;
};

// Credits a member's balance and recharged total and writes the recharge
// record, in one transaction. Empty when the member no longer exists (nothing
// written); engine failures go to the caller with everything rolled back.
std::optional<RechargePosted> PostRecharge(const QString &memberId, double received, double credited,
                                           const QString &explanation, const QString &remark);

// The recharge notice: template czmoban with its placeholders filled.
QString RechargeSmsText(const QString &templ, const QString &name, const QString &cardNumber,
                        const QString &credited, double balance);

// The receipt of a recharge; the card line only for magnetic-stripe cards.
QString RechargeReceiptText(const QString &nameLine, const QString &idLine, const QString &received,
                            const QString &credited, double balance, int cardType);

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
