#include "FrmAddremind.h"

#include "DbWork.h"
#include "DeskState.h"
#include "Forms.h"
#include "Globals.h"
#include "MsgBox.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FrmAddremind::FrmAddremind(QWidget *parent) : QDialog(parent)
{
    setObjectName("FrmAddremind");
    setWindowTitle(QStringLiteral("增加事件"));
    route_.emplace(RouteNone);

    dtTime = new QDateTimeEdit(QDateTime::currentDateTime(), this);
    dtTime->setObjectName("dtTime");
    dtTime->setCalendarPopup(true);
    dtTime->setDisplayFormat("yyyy-MM-dd HH:mm:ss");
    comLx = MakeCombo(this, "comLx",
                      {QStringLiteral("领取丢失物品"), QStringLiteral("欠款未付"), QStringLiteral("积分兑换提醒")});
    comLx->setEditable(true);
    comLx->setCurrentIndex(-1);
    txtPs = MakeBox(this, "txtPs");
    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("确定(&O)"));
    cmdCC = MakeButton(this, "cmdCC", QStringLiteral("取消(&C)"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("时间："), dtTime);
    form->addRow(QStringLiteral("类型："), comLx);
    form->addRow(QStringLiteral("说明："), txtPs);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(ButtonRow({cmdOK, cmdCC}));

    connect(cmdOK, &QPushButton::clicked, this, &FrmAddremind::cmdOK_Click);
    connect(cmdCC, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmAddremind::SetMode(int vMode, qint64 eventId)
{
    theMode = vMode;
    if (theMode != 0) return;
    eventId_ = eventId;
    setWindowTitle(QStringLiteral("修改事件"));
    RunDbWork([&] {
        Connection conn;
        conn.open(ConnStr);
        Recordset rs;
        rs.open("select txsj, lx, ps from sjtx where ID = ?", conn, {eventId_});
        if (!rs.eof()) {
            const QDateTime when = StoredDateTime(rs.text("txsj"));
            if (when.isValid()) dtTime->setDateTime(when);
            comLx->setEditText(rs.text("lx"));
            txtPs->setText(rs.text("ps"));
        }
    });
}

void FrmAddremind::cmdOK_Click()
{
    if (txtPs->text().isEmpty()) {
        ShowWarning(QStringLiteral("说明不能为空！"));
        return;
    }
    const QVariantList values{DateTimeText(dtTime->dateTime()), comLx->currentText(), OperatorName, txtPs->text()};
    int written = 0;
    if (!RunDbWork([&] {
            Connection conn;
            conn.open(ConnStr);
            if (theMode == -1) {
                written = conn.exec("insert into sjtx (MberID, txsj, lx, czy, ps) values (?, ?, ?, ?, ?)",
                                    QVariantList{CurrentDeskMember().id} + values);
            } else {
                written = conn.exec("update sjtx set txsj = ?, lx = ?, czy = ?, ps = ? where ID = ?",
                                    values + QVariantList{eventId_});
            }
        }))
        return;
    if (written == 0) {
        // The event was deleted since the desk listed it.
        ShowWarning(QStringLiteral("此事件已不存在！"));
        reject();
        return;
    }
    IsOK = true;
    accept();
}

void FrmAddremind::done(int result)
{
    route_.reset();
    QDialog::done(result);
}
