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
    using Row = QStringList;
    void cmdSearch_Click();
    void sumLines(QList<Row> &rows);
    void addCatalogue(QList<Row> &rows);
    void applyFilters(QList<Row> &rows) const;
};
