#pragma once

#include "GoodsSale.h"

#include <QDialog>
#include <optional>

class QFormLayout;
class QLabel;
class QPushButton;

// What the three payment windows of a goods sale share: the total shown, the
// buttons, and the posting with its refusals and the consumption notice.
// The change shown for what is tendered against the total; empty while the
// tender lies outside the money range.
QString ChangeText(double tendered, double total);

class PayWindow : public QDialog {
    Q_OBJECT
public:
    // True once the whole sale has been posted.
    bool IsOK = false;
    // The member's balance after the posted sale.
    double NewBalance = 0;

    QLabel *lblXfje;
    QPushButton *cmdOK;
    QPushButton *cmdCC;

protected:
    // memberName: the desk's name caption, for the notice.
    PayWindow(const GoodsSale &sale, const QString &memberName, const QString &caption, QWidget *parent);

    // The field rows go here, after the total.
    QFormLayout *form;
    // A label for an amount with the unit "元" after it.
    QWidget *withYuan(QWidget *field);

    // Posts the sale with cmdOK disabled (showing busyCaption when given) and,
    // once posted, sends the notice and closes. A refusal or failure is shown
    // and cmdOK restored; empty for a failure of the engine.
    std::optional<PostOutcome> post(const SaleTender &tender, const QString &busyCaption = {});

    const GoodsSale &sale;

private:
    QString memberName_;
};
