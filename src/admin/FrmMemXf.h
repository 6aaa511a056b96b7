#pragma once

#include "ReportFrame.h"

class QComboBox;
class QLineEdit;

// The members' consumptions: tab 0 one row per consumption with the goods
// lines of the current one (mouse or keyboard), tab 1 one row per goods line. Each tab takes a
// card into its card box.
class FrmMemXf : public ReportWindow {
    Q_OBJECT
public:
    explicit FrmMemXf(QWidget *parent = nullptr, frmS *busy = nullptr);

    QPushButton *cmdTab[2];
    // tab 0
    QWidget *Pic1;
    QLineEdit *txtID;
    QComboBox *comCzy;
    QDateEdit *dtStart;
    QDateEdit *dtEnd;
    QPushButton *cmdSearch;
    QPushButton *cmdExcel;
    QPushButton *cmdPrint;
    QPushButton *cmdClose;
    ListView *lvXfjl;
    QLabel *picShow1;
    ListView *lvXfxx;
    QLabel *picShow2;
    // tab 1
    QWidget *Pic2;
    QLineEdit *txtID2;
    QComboBox *comCzy2;
    QDateEdit *dtStart2;
    QDateEdit *dtEnd2;
    QPushButton *cmdSearch2;
    QPushButton *dcButton11;
    QPushButton *dcButton12;
    QPushButton *cmdClose2;
    ListView *lvXfmx;
    QLabel *picShow3;

public Q_SLOTS:
    void cmdTab_Click(int index);
    void cmdSearch_Click();
    void cmdSearch2_Click();
    // The goods lines of the consumption in row, which became current.
    void lvXfjl_ItemClick(int row);

private:
    QWidget *buildSummary();
    QWidget *buildDetail();
};
