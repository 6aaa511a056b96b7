/*
 * Changes the password of the logged-in operator after checking the old one against the hash in
 * czy. The database work only records an outcome; the messages follow once RunDbWork has closed
 * the shared objects. Unequal new passwords keep the window open, while every path past that check
 * closes it.
 */
#include "FrmChangeChar.h"

#include "DbWork.h"
#include "FieldRows.h"
#include "Forms.h"
#include "Globals.h"
#include "MsgBox.h"
#include "PasswordHash.h"
#include "ProgressWindows.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FrmChangeChar::FrmChangeChar(QWidget *parent, frmS *busy) : QDialog(parent)
{
    setObjectName("FrmChangeChar");
    setWindowTitle(QStringLiteral("修改密码"));

    // The name comes from the login and is read-only; the queries below take it from this box.
    txtCzy = new QLineEdit(OperatorName, this);
    txtCzy->setObjectName("txtCzy");
    txtCzy->setReadOnly(true);
    txtOldPwd = MakePasswordBox(this, "txtOldPwd");
    txtNewPwd1 = MakePasswordBox(this, "txtNewPwd1");
    txtNewPwd2 = MakePasswordBox(this, "txtNewPwd2");
    cmdCh = MakeButton(this, "cmdCh", QStringLiteral("修改(&P)"));
    cmdClose = MakeButton(this, "cmdClose", QStringLiteral("关闭(&C)"));

    auto *grid = new QGridLayout;
    AddField(grid, QStringLiteral("当前操作员："), txtCzy);
    AddField(grid, QStringLiteral("输入旧密码："), txtOldPwd);
    AddField(grid, QStringLiteral("输入新密码："), txtNewPwd1);
    AddField(grid, QStringLiteral("确认新密码："), txtNewPwd2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(ButtonRow({cmdCh, cmdClose}));

    connect(cmdCh, &QPushButton::clicked, this, &FrmChangeChar::cmdCh_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    txtOldPwd->setFocus();
    if (busy) busy->close();
}

// The window closes after a wrong old password too; the operator starts over.
void FrmChangeChar::cmdCh_Click()
{
    if (txtNewPwd1->text() != txtNewPwd2->text()) {
        ShowWarning(QStringLiteral("新密码两次输入的不一致！"));
        return;
    }
    // Starts as NoOperator and keeps that value when czy has no row for the name; the window then
    // closes without a message.
    enum { NoOperator, WrongPassword, Changed } outcome = NoOperator;
    const bool done = RunDbWork([&] {
        OpenDb();
        DbRs.open("select pwd from czy where name = ?", DbConn, {txtCzy->text()});
        // Leaves only the lambda; RunDbWork still closes the open result.
        if (DbRs.eof()) return;
        // Kept in a local variable because it is needed after the result is closed, for the check
        // of the old password and again as a condition of the update.
        const QString stored = DbRs.text("pwd");
        DbRs.close();
        // The typed password is checked through PasswordHash and never compared as text with the
        // stored value. For the update that follows, 1 changed row means success; 0 rows mean that
        // the stored hash is no longer the one just verified, which is reported like a wrong
        // password.
        if (!PasswordHash::verify(stored, txtOldPwd->text())) {
            outcome = WrongPassword;
            return;
        }
        // The stored hash is checked again, so a change made meanwhile is not overwritten.
        if (DbConn.exec("update czy set pwd = ? where name = ? and ifnull(pwd, '') = ?",
                        {PasswordHash::make(txtNewPwd1->text()), txtCzy->text(), stored}) == 1)
            outcome = Changed;
        else
            outcome = WrongPassword;
    });
    // When done is false RunDbWork has already shown the error, so neither message may follow it.
    if (done && outcome == Changed) ShowInfo(QStringLiteral("密码修改成功！"));
    if (done && outcome == WrongPassword) ShowWarning(QStringLiteral("您输入的旧密码错误！"));
    accept();
}
