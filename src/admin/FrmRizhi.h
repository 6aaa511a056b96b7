#pragma once

#include "ReportFrame.h"

class QComboBox;

// The operation log of a range of days; no export and no print.
class FrmRizhi : public RecordReport {
    Q_OBJECT
public:
    explicit FrmRizhi(QWidget *parent = nullptr, frmS *busy = nullptr);

    QComboBox *comCzy;

public Q_SLOTS:
    void cmdSearch_Click();
};
