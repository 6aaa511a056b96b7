#pragma once

#include "ReportFrame.h"

class QComboBox;
class QLineEdit;

// Quantity, amount, profit and profit rate of each goods item sold in a range
// of days.
class FrmGoodsXf : public RecordReport {
    Q_OBJECT
public:
    explicit FrmGoodsXf(QWidget *parent = nullptr, frmS *busy = nullptr);

    QComboBox *comLb;
    QLineEdit *txtSpID;

private:
    // A goods item of the report: its texts, and its numbers as its cells show them.
    struct Item {
        QString code;
        QString category;
        QString name;
        QString unit;
        QString costCell;  // empty when no purchase price is stored
        double sold = 0;
        double amount = 0;
        double profit = 0;
    };
    void cmdSearch_Click();
    void sumLines(QList<Item> &items);
    void addCatalogue(QList<Item> &items);
    void applyFilters(QList<Item> &items) const;
};
