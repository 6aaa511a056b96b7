#pragma once

#include "PayWindow.h"

class QLineEdit;

// Payment of the whole total from the member's balance, with the member's password.
class FrmCpay : public PayWindow {
    Q_OBJECT
public:
    FrmCpay(const GoodsSale &sale, const QString &memberName, QWidget *parent = nullptr);

    QLabel *lblKnye;
    QLineEdit *txtPwd;

public Q_SLOTS:
    void cmdOK_Click();
};
