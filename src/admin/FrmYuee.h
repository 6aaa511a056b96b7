#pragma once

#include "ReportFrame.h"

class QLineEdit;

// The balance of one member, or of every member.
class FrmYuee : public RecordReport {
    Q_OBJECT
public:
    explicit FrmYuee(QWidget *parent = nullptr, frmS *busy = nullptr);

    QLineEdit *txtID;
    QPushButton *cmdAll;

public Q_SLOTS:
    void cmdSearch_Click();
    void cmdAll_Click();
};
