/*
 * Asks for a name and a password typed twice, and inserts the new operator into czy. The confirm
 * button runs the checks in order: name, matching passwords, then a lookup for a duplicate name. A
 * failed check leaves the window open for correction, and only a successful insert accepts it.
 */
#include "FrmAddOp.h"

#include "DbWork.h"
#include "FieldRows.h"
#include "Forms.h"
#include "Globals.h"
#include "MsgBox.h"
#include "PasswordHash.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FrmAddOp::FrmAddOp(QWidget *parent) : QDialog(parent)
{
    setObjectName("FrmAddOp");
    setWindowTitle(QStringLiteral("增加操作员"));

    txtName = new QLineEdit(this);
    txtName->setObjectName("txtName");
    txtPwd1 = MakePasswordBox(this, "txtPwd1");
    txtPwd2 = MakePasswordBox(this, "txtPwd2");
    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("确定(&O)"));
    cmdCC = MakeButton(this, "cmdCC", QStringLiteral("取消(&C)"));

    auto *grid = new QGridLayout;
    AddField(grid, QStringLiteral("操作员用户名："), txtName);
    AddField(grid, QStringLiteral("操作员密码："), txtPwd1);
    AddField(grid, QStringLiteral("确认密码："), txtPwd2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(ButtonRow({cmdOK, cmdCC}));

    connect(cmdOK, &QPushButton::clicked, this, &FrmAddOp::cmdOK_Click);
    connect(cmdCC, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmAddOp::cmdOK_Click()
{
    // The trimmed name is written back to the box, so the operator sees exactly what is checked
    // and stored; a name of spaces only counts as empty.
    txtName->setText(txtName->text().trimmed());
    const QString name = txtName->text();
    if (name.isEmpty()) {
        ShowWarning(QStringLiteral("操作员用户名不能为空！"));
        txtName->setFocus();
        return;
    }
    if (txtPwd1->text() != txtPwd2->text()) {
        ShowWarning(QStringLiteral("两次密码输入不一致！"));
        return;
    }
    bool exists = false;
    // RunDbWork has already shown a database error, so the method just returns and keeps the
    // input. exists is meaningful only when the lookup succeeded.
    if (!RunDbWork([&] {
            OpenDb();
            exists = DbConn.scalar("select count(*) from czy where name = ?", {name}).toLongLong() > 0;
        }))
        return;
    if (exists) {
        ShowWarning(QStringLiteral("您输入的操作员用户名已经存在！"));
        txtName->selectAll();
        txtName->setFocus();
        return;
    }
    // The lookup's RunDbWork closed the shared objects, so the insert opens them again. The
    // password is stored only as the result of PasswordHash::make.
    if (!RunDbWork([&] {
            OpenDb();
            DbConn.exec("insert into czy (name, pwd, per) values (?, ?, ?)",
                        {name, PasswordHash::make(txtPwd1->text()), QStringLiteral("111011101000")});
        }))
        return;
    ShowInfo(QStringLiteral("操作员添加成功！"));
    accept();
}
