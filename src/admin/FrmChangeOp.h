#pragma once

#include "CardRoutes.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTimeEdit;
class ListView;

// Shift handover and exit: what the logged-in operator took since the login,
// the handover row of jbjl, the backup copy and the reader's disconnection.
// The window itself never removes the main window: its result (isExitOK) tells
// the opener to hand over or to let its close go on.
class FrmChangeOp : public QDialog {
    Q_OBJECT
public:
    explicit FrmChangeOp(QWidget *parent = nullptr);

    // True in exit mode; setExitMode() sets it with the exit captions.
    bool isExit = false;
    void setExitMode();

    QDateEdit *dtStart;
    QTimeEdit *TimeStart;
    QDateEdit *dtEnd;
    QTimeEdit *TimeEnd;
    QPushButton *cmdSearch;
    QPushButton *cmdOp[3];
    QWidget *picOp[3];
    QLabel *Label2[8];
    ListView *lvXf;
    ListView *lvCz;
    QCheckBox *chkJilu;
    QCheckBox *chkBk;
    QPushButton *cmdSelBkPath;
    QPushButton *cmdOK;
    QPushButton *cmdCC;
    QPushButton *cmdPrint;

public Q_SLOTS:
    void cmdSearch_Click();
    void cmdOp_Click(int index);
    void cmdSelBkPath_Click();
    void cmdOK_Click();

private:
    // The figures of the handover row: those of the first statistics run.
    struct Recorded {
        double cash = 0;
        double card = 0;
        double returns = 0;  // kept, written nowhere
        double rechargeCash = 0;
        double rechargeCredited = 0;
        double returnsCash = 0;
        double returnsBalance = 0;
    };

    QWidget *buildSummary();
    void runStatistics();
    void writeHandoverRow();
    void backUp();

    CardRouteScope route_{RouteNone};
    Recorded recorded_;
    bool frozen_ = false;
};
