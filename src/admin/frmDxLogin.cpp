/*
 * Logs in to the SMS gateway and swaps between two panels in one dialog: picLogin for the entry,
 * picInfo for the account and its remaining messages. SmsAccountId and SmsPassword hold the login
 * beyond the life of the dialog; an accepted login sets them and cmdExit_Click clears them. When
 * they are set at construction, the login is repeated after the first show event.
 */
#include "frmDxLogin.h"

#include "FieldRows.h"
#include "Forms.h"
#include "Globals.h"
#include "MsgBox.h"
#include "Sms.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

frmDxLogin::frmDxLogin(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmDxLogin");
    setWindowTitle(QStringLiteral("短信平台"));

    picLogin = new QWidget(this);
    picLogin->setObjectName("picLogin");
    txtID = new QLineEdit(picLogin);
    txtID->setObjectName("txtID");
    txtPwd = MakePasswordBox(picLogin, "txtPwd");
    cmdLogin = MakeButton(picLogin, "cmdLogin", QStringLiteral("登陆(&L)"));
    cmdLogin->setDefault(true);
    cmdCC = MakeButton(picLogin, "cmdCC", QStringLiteral("取消(&C)"));
    auto *fields = new QGridLayout;
    AddField(fields, QStringLiteral("账号："), txtID);
    AddField(fields, QStringLiteral("密码："), txtPwd);
    auto *loginLayout = new QVBoxLayout(picLogin);
    loginLayout->addLayout(fields);
    loginLayout->addLayout(ButtonRow({cmdLogin, cmdCC}));

    picInfo = new QWidget(this);
    picInfo->setObjectName("picInfo");
    lblID = new QLabel(QStringLiteral("账号："), picInfo);
    lblID->setObjectName("lblID");
    lblDx = new QLabel(QStringLiteral("短信剩余条数："), picInfo);
    lblDx->setObjectName("lblDx");
    cmdExit = MakeButton(picInfo, "cmdExit", QStringLiteral("退出登陆(&X)"));
    cmdPwd = MakeButton(picInfo, "cmdPwd", QStringLiteral("修改密码(&P)"));
    auto *infoLayout = new QVBoxLayout(picInfo);
    infoLayout->addWidget(lblID);
    infoLayout->addWidget(lblDx);
    infoLayout->addLayout(ButtonRow({cmdExit, cmdPwd}));
    // Even a known account starts on the login panel; only an accepted reply brings this one up.
    picInfo->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(picLogin);
    layout->addWidget(picInfo);

    connect(cmdLogin, &QPushButton::clicked, this, &frmDxLogin::cmdLogin_Click);
    connect(cmdCC, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdExit, &QPushButton::clicked, this, &frmDxLogin::cmdExit_Click);
    connect(cmdPwd, &QPushButton::clicked, this, &frmDxLogin::cmdPwd_Click);

    if (!SmsAccountId.isEmpty()) {
        txtID->setText(SmsAccountId);
        txtPwd->setText(SmsPassword);
        // Only noted here, since the window is not yet visible; showEvent starts the login.
        loginOnShow_ = true;
    }
}

void frmDxLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Once the window is on screen, so that the operator sees what is waiting.
    if (loginOnShow_) {
        // Cleared first, because a window can get several show events and only the first may log
        // in.
        loginOnShow_ = false;
        QTimer::singleShot(0, this, &frmDxLogin::cmdLogin_Click);
    }
}

void frmDxLogin::setLoginEnabled(bool enabled)
{
    txtID->setEnabled(enabled);
    txtPwd->setEnabled(enabled);
    cmdLogin->setEnabled(enabled);
}

void frmDxLogin::cmdLogin_Click()
{
    // The trimmed account is written back, so the text checked, sent and stored is the same. The
    // password is taken as typed, spaces included.
    txtID->setText(txtID->text().trimmed());
    if (txtID->text().isEmpty() || txtPwd->text().isEmpty()) {
        ShowWarning(QStringLiteral("请输入填写完整！"));
        return;
    }
    // With the fields locked, the texts stored after the reply are the ones that were sent.
    setLoginEnabled(false);
    const SmsLoginReply reply = SmsLogin(txtID->text(), txtPwd->text());
    switch (reply.outcome) {
    case SmsLoginReply::Refused:
        ShowWarning(QStringLiteral("账号或密码不正确！"));
        break;
    case SmsLoginReply::Accepted:
        // Stored only on acceptance. After a refusal or a failure the earlier values stay and the
        // login panel remains for another try.
        SmsAccountId = txtID->text();
        SmsPassword = txtPwd->text();
        picLogin->hide();
        picInfo->show();
        lblID->setText(QStringLiteral("账号：") + txtID->text());
        lblDx->setText(QStringLiteral("短信剩余条数：") + reply.messagesLeft + QStringLiteral("条"));
        break;
    case SmsLoginReply::Failed:
        ShowWarning(QStringLiteral("登陆失败！网络错误！"));
        break;
    }
    // Needed after an accepted login too, as cmdExit_Click shows this panel again.
    setLoginEnabled(true);
    if (!reply.error.isEmpty()) ShowMsg(reply.error, QStringLiteral("错误提示"), QMessageBox::Warning);
}

// Logging out is local: no request goes to the gateway. The entry fields keep their text, so the
// same account can log in again with one click.
void frmDxLogin::cmdExit_Click()
{
    SmsAccountId.clear();
    SmsPassword.clear();
    picInfo->hide();
    picLogin->show();
}

void frmDxLogin::cmdPwd_Click()
{
    // txtID still holds the logged-in account, because its panel is hidden while this button can
    // be clicked.
    SmsOpenPasswordPage(txtID->text());
}
