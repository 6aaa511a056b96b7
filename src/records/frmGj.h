#pragma once

#include "CardRoutes.h"
#include "MemberQuery.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// The advanced search: usable members whose ticked fields equal the typed
// values, shown in the main window's member list from its first page.
class frmGj : public QDialog {
    Q_OBJECT
public:
    explicit frmGj(QWidget *parent = nullptr);

    // The query of the ticked criteria, values bound.
    MemberQuery Query() const;

    // Card number, name, telephone and document number.
    QCheckBox *chkX[4];
    QLineEdit *txtX[4];
    QCheckBox *chkSex;
    QComboBox *comSex;
    QCheckBox *chkZjlx;
    QComboBox *comZjlx;
    QPushButton *cmdOK;
    QPushButton *cmdClose;

public Q_SLOTS:
    void cmdOK_Click();
    void done(int result) override;

private:
    std::optional<CardRouteScope> route_;
};
