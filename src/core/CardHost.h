#pragma once

#include <QString>
#include <functional>
#include <memory>

class QPushButton;
class QWidget;

namespace ctl {
class HostedControl;
}

// The main window's side of the card reader control Kqic: connecting with the
// settings of the moment, the Card and Close events, and the polling switch.
class CardHost {
public:
    using StatusWriter = std::function<void(const QString &)>;

    // Creates the control by its ProgID; without it every connection fails.
    CardHost(QPushButton *cmdConnect, StatusWriter status);
    ~CardHost();

    // Empty when the control could be created; otherwise why not.
    QString createError() const { return createError_; }
    ctl::HostedControl *control() const { return kqic_.get(); }
    QWidget *widget() const;

    void connectReader();
    void disconnect();
    // ChTimer of the control.
    void setPolling(bool run);

    // The events of the control.
    void onCard(bool pwdIsOk, const QString &cardId);
    void onClose();

private:
    std::unique_ptr<ctl::HostedControl> kqic_;
    QString createError_;
    QPushButton *cmdConnect_;
    StatusWriter status_;
    bool inCard_ = false;
};

// A card key: exactly 12 hexadecimal digits.
bool IsValidCardKey(const QString &key);

// The card number of a card's block: its last 12 characters.
QString CardNumberOfBlock(const QString &cardId);
