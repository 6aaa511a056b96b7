#pragma once

#include "PayWindow.h"

class QCheckBox;
class QLineEdit;

// Payment partly from the member's balance and partly in cash; the card part
// asks the member's password.
class FrmApay : public PayWindow {
    Q_OBJECT
public:
    FrmApay(const GoodsSale &sale, const QString &memberName, QWidget *parent = nullptr);

    // The sum of the ticked tender amounts.
    double NowJe = 0;

    QCheckBox *chkCzk;
    QLineEdit *txtCzk;
    QCheckBox *chkXj;
    QLineEdit *txtXj;
    QLabel *lblZlje;

public Q_SLOTS:
    void cmdOK_Click();

private:
    void tick(QCheckBox *check, QLineEdit *box);
    void sumTender();
    // The card part typed, 0 when its box is not ticked.
    double cardPart() const;
    double cashPart() const;
};
