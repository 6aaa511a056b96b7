#pragma once

#include <QDialog>

class ListView;
class QLabel;
class QPushButton;

// The per-level discounts of one goods item, which replace the level's default
// discount when the item is sold to a member of that level.
class FrmDiscount : public QDialog {
    Q_OBJECT
public:
    explicit FrmDiscount(QWidget *parent = nullptr);

    // Shows the goods item and its discounts; false when there is no such item.
    // Engine failures go to the caller.
    bool SetInfo(const QString &theSpID);

    QLabel *lblID;
    QLabel *lblName;
    QLabel *lblSj;
    ListView *Lv;
    QPushButton *cmdAdd;
    QPushButton *cmdDel;
    QPushButton *cmdAllLb;
    QPushButton *cmdClose;

public Q_SLOTS:
    void cmdAdd_Click();
    void cmdDel_Click();
    void cmdAllLb_Click();

private:
    void appendRow(const QString &level, double zkl, double price);

    QString NowSpID;
    double NowSpSj = 0;
};
