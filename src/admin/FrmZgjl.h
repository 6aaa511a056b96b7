#pragma once

#include "ReportFrame.h"

class QComboBox;
class QLineEdit;

// The balance transfers of a range of days. A card is taken only into the
// card box that has the focus, and it only fills that box.
class FrmZgjl : public RecordReport {
    Q_OBJECT
public:
    explicit FrmZgjl(QWidget *parent = nullptr, frmS *busy = nullptr);

    QComboBox *comCzy;
    QComboBox *comZclb;
    QComboBox *comZrlb;
    QLineEdit *txtZcID;
    QLineEdit *txtZrID;

public Q_SLOTS:
    void cmdSearch_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
