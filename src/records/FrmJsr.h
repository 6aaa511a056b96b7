#pragma once

#include <QDialog>

class ListView;
class QLineEdit;
class QPushButton;

// Picks the introducing member. While it is open cards go to its search box;
// when it closes the route in force before it is back.
class FrmJsr : public QDialog {
    Q_OBJECT
public:
    explicit FrmJsr(QWidget *parent = nullptr);
    ~FrmJsr() override;

    // Card number of the chosen row; "" when the list is empty.
    QString chosenId() const;

    QLineEdit *txtIDName;
    QPushButton *cmdFind;
    QPushButton *cmdOK;
    QPushButton *cmdCC;
    ListView *lvJsr;
    bool IsOK = false;
    int EntryRoute = 0;

public Q_SLOTS:
    void cmdFind_Click();
    void cmdOK_Click();
    void done(int result) override;

private:
    void restoreRoute();
    bool routeRestored_ = false;
};
