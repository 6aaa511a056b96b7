#pragma once

#include "ReportFrame.h"

class QTimeEdit;

// The handover history: the rows of jbjl by login time or by handover time.
class FrmJbgl : public ReportWindow {
    Q_OBJECT
public:
    explicit FrmJbgl(QWidget *parent = nullptr, frmS *busy = nullptr);

    // Frame 0 "按照登录时间" and frame 1 "按照交班时间".
    QDateEdit *dtStart[2];
    QTimeEdit *TimeStart[2];
    QDateEdit *dtEnd[2];
    QTimeEdit *TimeEnd[2];
    QPushButton *cmdSearch[2];
    ListView *lvTb;
    QLabel *picShow;
    QPushButton *cmdPrint;
    QPushButton *cmdExcel;

public Q_SLOTS:
    void cmdSearch_Click(int index);

private:
    QWidget *buildFrame(int index, const QString &title);
};
