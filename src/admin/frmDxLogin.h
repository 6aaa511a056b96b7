#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The SMS gateway account of the running program: log in, see the messages
// left, log out, open the password-change page. Opened while an account is
// logged in, it repeats that login at once to refresh the count.
class frmDxLogin : public QDialog {
    Q_OBJECT
public:
    explicit frmDxLogin(QWidget *parent = nullptr);

    QWidget *picLogin;
    QLineEdit *txtID;
    QLineEdit *txtPwd;
    QPushButton *cmdLogin;
    QPushButton *cmdCC;

    QWidget *picInfo;
    QLabel *lblID;
    QLabel *lblDx;
    QPushButton *cmdExit;
    QPushButton *cmdPwd;

public Q_SLOTS:
    void cmdLogin_Click();
    void cmdExit_Click();
    void cmdPwd_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setLoginEnabled(bool enabled);
    bool loginOnShow_ = false;
};
