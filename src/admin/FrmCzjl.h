#pragma once

#include "ReportFrame.h"

class QComboBox;
class QLineEdit;

// The recharges of a range of days.
class FrmCzjl : public RecordReport {
    Q_OBJECT
public:
    explicit FrmCzjl(QWidget *parent = nullptr, frmS *busy = nullptr);

    QComboBox *comCzy;
    QComboBox *comLb;
    QLineEdit *txtID;

public Q_SLOTS:
    void cmdSearch_Click();
};
