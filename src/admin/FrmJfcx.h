#pragma once

#include "ReportFrame.h"

class QComboBox;
class QLineEdit;

// The points exchanges of a range of days.
class FrmJfcx : public RecordReport {
    Q_OBJECT
public:
    explicit FrmJfcx(QWidget *parent = nullptr, frmS *busy = nullptr);

    QLineEdit *txtID;
    QComboBox *comCzy;
    QComboBox *comLv;

public Q_SLOTS:
    void cmdSearch_Click();
};
