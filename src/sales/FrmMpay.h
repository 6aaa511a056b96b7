#pragma once

#include "PayWindow.h"

class QLineEdit;

// Payment of the whole total in cash, with the change shown.
class FrmMpay : public PayWindow {
    Q_OBJECT
public:
    FrmMpay(const GoodsSale &sale, const QString &memberName, QWidget *parent = nullptr);

    QLineEdit *txtXjfk;
    QLabel *lblZlje;

public Q_SLOTS:
    void cmdOK_Click();
};
