#pragma once

#include "ReportFrame.h"

class QComboBox;
class QDate;
class QWidget;

// The turnover per day over a range of days, or per month over a range of
// months: card part, cash part, their sum, and the returns apart.
class FrmYyqk : public ReportWindow {
    Q_OBJECT
public:
    explicit FrmYyqk(QWidget *parent = nullptr, frmS *busy = nullptr);

    QPushButton *dcButton1;
    QPushButton *dcButton2;
    QWidget *Pic2;  // days
    QDateEdit *dtStart;
    QDateEdit *dtEnd;
    QPushButton *cmdSearch1;
    QPushButton *cmdExcel1;
    QPushButton *cmdPrint1;
    QPushButton *cmdClose1;
    ListView *lvTb1;
    QWidget *Pic1;  // months
    QComboBox *comY1;
    QComboBox *comM1;
    QComboBox *comY2;
    QComboBox *comM2;
    QPushButton *cmdSearch2;
    QPushButton *cmdExcel2;
    QPushButton *cmdPrint2;
    QPushButton *cmdClose2;
    ListView *lvTb2;
    QLabel *picShow;

public Q_SLOTS:
    void dcButton1_Click();
    void dcButton2_Click();
    void cmdSearch1_Click();
    void cmdSearch2_Click();

private:
    QWidget *buildDays();
    QWidget *buildMonths();
    // The row of one period, from its first day through its last day.
    static void periodRow(ListRows &rows, const QString &period, const QDate &first, const QDate &last);
};
