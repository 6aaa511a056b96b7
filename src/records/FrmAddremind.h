#pragma once

#include "CardRoutes.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;

// Adds an event of the desk member, or edits one after SetMode(0, its ID).
class FrmAddremind : public QDialog {
    Q_OBJECT
public:
    explicit FrmAddremind(QWidget *parent = nullptr);

    // -1 keeps adding; 0 edits event eventId and fills the boxes from it.
    void SetMode(int vMode, qint64 eventId = 0);

    QDateTimeEdit *dtTime;
    QComboBox *comLx;
    QLineEdit *txtPs;
    QPushButton *cmdOK;
    QPushButton *cmdCC;

    bool IsOK = false;
    int theMode = -1;

public Q_SLOTS:
    void cmdOK_Click();
    void done(int result) override;

private:
    qint64 eventId_ = 0;
    std::optional<CardRouteScope> route_;
};
