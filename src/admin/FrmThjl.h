#pragma once

#include "ReportFrame.h"

class QComboBox;
class QLineEdit;

// The returns of a range of days.
class FrmThjl : public RecordReport {
    Q_OBJECT
public:
    explicit FrmThjl(QWidget *parent = nullptr, frmS *busy = nullptr);

    QComboBox *comCzy;
    QComboBox *comLb;
    QLineEdit *txtID;

public Q_SLOTS:
    void cmdSearch_Click();
};
