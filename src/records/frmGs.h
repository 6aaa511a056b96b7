#pragma once

#include "CardRoutes.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// Card loss: moves a member and its history to a new card number once the
// operator has typed the member's identity document number. The old number
// stops existing. While it is open cards only fill the new number.
class frmGs : public QDialog {
    Q_OBJECT
public:
    // oldId: the card number reported lost, as the member list holds it.
    explicit frmGs(const QString &oldId, QWidget *parent = nullptr);

    QLabel *lblID;
    QLabel *lblName;
    QLabel *lblZjlx;
    QLineEdit *txtZjhm;
    QLineEdit *txtNewID;
    QPushButton *cmdOK;
    QPushButton *cmdCC;

    bool IsOK = false;

public Q_SLOTS:
    void cmdOK_Click();
    void done(int result) override;

private:
    QString oldId_;
    std::optional<CardRouteScope> route_;
};
