#pragma once

#include "CardRoutes.h"

#include <QDialog>
#include <QVariant>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

// The member editor: adds a member account, or edits the personal data of one
// after ReadInfo. Balance, points, state and totals are set only when a member
// is added, from the chosen level's initial amount and points.
class FrmAddmem : public QDialog {
    Q_OBJECT
public:
    explicit FrmAddmem(QWidget *parent = nullptr);

    // Switches the editor, before it is shown, to editing the member theID;
    // false when there is no such member. Engine failures go to the caller.
    bool ReadInfo(const QString &theID);

    QLineEdit *txtID;
    QLineEdit *txtName;
    QComboBox *comHylx;
    QLineEdit *txtTel;
    QComboBox *comZjlx;
    QLineEdit *txtZjhm;
    QLineEdit *txtPwd1;
    QLineEdit *txtPwd2;
    QComboBox *comSex;
    QDateEdit *dtCsny;
    QCheckBox *chkJzrq;
    QDateEdit *dtJzrq;
    QLineEdit *txtJsr;
    QPushButton *cmdAddJsr;
    QPushButton *cmdClJsr;
    QLineEdit *txtAddr;
    QLineEdit *txtQQ;
    QLineEdit *txtFx;
    QLineEdit *txtPs;
    QPushButton *cmdPz;
    QPushButton *cmdXzzp;
    QPushButton *cmdQczp;
    QPushButton *cmdVP;
    QCheckBox *chkCon;
    QPushButton *cmdSave;
    QPushButton *cmdClose;

    bool IsAdd = true;
    double LevelCsje = 0;
    int LevelCsjf = 0;
    QString OldLv;
    QString PhotoPath;

public Q_SLOTS:
    void cmdSave_Click();
    void cmdAddJsr_Click();
    void cmdPz_Click();
    void cmdXzzp_Click();
    void cmdVP_Click();
    void done(int result) override;

private:
    enum class Outcome { Saved, Duplicate, Vanished };
    struct Field {
        QString column;
        QVariant value;
    };

    void buildWindow();
    void fillLevels();
    void levelChosen();
    void resetEntries();
    void enableSave();
    QList<Field> personalFields() const;
    Outcome addMember();
    Outcome updateMember();

    std::optional<CardRouteScope> route_;
    // In an edit the password boxes start empty; untouched they keep the
    // stored password.
    bool pwdTouched_ = false;
    // In an edit a date the operator left alone is not written, so a member
    // stored without one keeps none.
    bool csnyTouched_ = false;
    bool jzrqTouched_ = false;
};
