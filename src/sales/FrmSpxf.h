#pragma once

#include "CardRoutes.h"
#include "GoodsSale.h"

#include <QDialog>
#include <optional>

class ListView;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class PayWindow;

// The goods sale of the desk member: the cart, the choice of payment and the
// checkout. The payment window posts the sale; this window then prints the
// receipt, upgrades the member's level and refreshes the desk.
class FrmSpxf : public QDialog {
    Q_OBJECT
public:
    explicit FrmSpxf(QWidget *parent = nullptr);
    ~FrmSpxf() override;

    // The cart total (yuan) and the points of the last checkout.
    double Je = 0;
    int Jf = 0;
    // The receipt body of the last checkout, its balance line added once paid.
    QString Receipt;

    // Adds one goods line, with the stock check and the member level's discount.
    void AddSp(const QString &code, double quantity);

    // The cart lines: the numbers each line of lvSp holds beside its cells.
    QList<SaleLine> CartLines() const;

    QLabel *lblID;
    QLabel *lblName;
    QLabel *lblLv;
    QLabel *lblYe;
    QLabel *lblLjcs;
    QLabel *lblLjje;
    QLineEdit *txtIDName;
    QPushButton *cmdTianjia;
    QPushButton *cmdSpll;
    ListView *lvSp;
    QPushButton *cmdDel;
    QLineEdit *txtNum;
    QPushButton *cmdEdit;
    QLabel *lblJe;
    QRadioButton *optCPay;
    QRadioButton *optXPay;
    QRadioButton *optCxpay;
    QPushButton *cmdOK;
    QPushButton *cmdCC;
    QFrame *picShowList;
    ListView *lvShowList;
    QPushButton *cmdSelOK;
    QPushButton *cmdSelCC;

public Q_SLOTS:
    void cmdTianjia_Click();
    void cmdSelOK_Click();
    void cmdEdit_Click();
    void cmdDel_Click();
    void cmdSpll_Click();
    void cmdOK_Click();

protected:
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildMemberFrame();
    QWidget *buildSearchRow();
    QWidget *buildPickPanel();
    QWidget *buildEditRow();
    QWidget *buildPaymentFrame();
    void loadMember();
    void SumJe();
    // The sale of the cart with its points, and the receipt body so far;
    // false (with the message shown) when the points are out of range.
    bool prepareSale(GoodsSale &sale);
    PayWindow *makePayWindow(const GoodsSale &sale);
    QString paymentMode() const;
    void finishSale(double balance);
    // Quantity of code in the cart, the line skip aside.
    double quantityInCart(const QString &code, int skipRow = -1) const;

    QString memberId_;
    QString memberLevel_;
    QString memberName_;
    bool PrintReceipt = false;
    bool busy_ = false;
    std::optional<CardRouteScope> route_;
};
