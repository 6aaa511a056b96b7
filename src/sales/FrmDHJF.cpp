#include "FrmDHJF.h"

#include "DialogLayout.h"
#include "FrmMain.h"
#include "Globals.h"
#include "MsgBox.h"
#include "Numbers.h"
#include "Forms.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <limits>

namespace {

const QString kNotEnough = QStringLiteral("积分不足！");
const QString kMemberGone = QStringLiteral("您查找的会员不存在！");

} // namespace

FrmDHJF::FrmDHJF(QWidget *parent) : QDialog(parent)
{
    isDhjfOpen = true;
    setObjectName("FrmDHJF");
    setWindowTitle(QStringLiteral("兑换积分"));
    const FrmMain *main = FrmMain::instance();
    memberId_ = main ? main->NowMberID : QString();

    lblJf = new QLabel(QStringLiteral("现有积分：") + (main ? main->lblJf->text() : QString()), this);
    lblJf->setObjectName("lblJf");
    txtJf = new QLineEdit(this);
    txtJf->setObjectName("txtJf");
    txtPs = new QPlainTextEdit(this);
    txtPs->setObjectName("txtPs");
    txtPs->setTabChangesFocus(true);
    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("确定(&O)"));
    cmdCC = MakeButton(this, "cmdCC", QStringLiteral("取消(&C)"));

    auto *form = new QFormLayout;
    form->addRow(lblJf);
    form->addRow(QStringLiteral("兑换积分："), txtJf);
    form->addRow(QStringLiteral("说    明："), txtPs);
    LayOutDialog(this, {form}, {cmdOK, cmdCC});
    txtJf->setFocus();

    connect(cmdOK, &QPushButton::clicked, this, &FrmDHJF::cmdOK_Click);
    connect(cmdCC, &QPushButton::clicked, this, [this] {
        IsOK = false;
        reject();
    });
}

FrmDHJF::~FrmDHJF()
{
    isDhjfOpen = false;
}

void FrmDHJF::cmdOK_Click()
{
    const double typed = ParseNum(txtJf->text());
    if (!(typed >= 1)) {
        ShowWarning(QStringLiteral("兑换的积分必须大于0！"));
        return;
    }
    // Beyond the range of a points value nobody holds that many.
    const auto points = WholeChecked(typed, 1, std::numeric_limits<qint64>::max() / 2);
    QString refusal = kNotEnough;
    if (points) {
        try {
            refusal = post(*points);
        } catch (const DbError &e) {
            ShowError(e.description());
            return;
        }
    }
    if (!refusal.isEmpty()) {
        ShowWarning(refusal);
        return;
    }
    IsOK = true;
    accept();
}

QString FrmDHJF::post(qint64 points)
{
    Connection conn;
    conn.open(ConnStr);
    Transaction t(conn);
    Recordset rs;
    rs.open("select name, lv, jf from mber where id = ?", conn, {memberId_});
    if (rs.eof()) return kMemberGone;
    if (rs.whole("jf") < points) return kNotEnough;
    const QString name = rs.text("name");
    const QString level = rs.text("lv");
    rs.close();
    if (conn.exec("update mber set jf = jf - ? where id = ?", {points, memberId_}) != 1)
        return kMemberGone;
    conn.exec("insert into dhjl (MberID, mbername, mberlb, jf, czy, createtime, ps) values (?, ?, ?, ?, ?, ?, ?)",
              {memberId_, name, level, points, OperatorName, DateTimeText(QDateTime::currentDateTime()),
               txtPs->toPlainText()});
    t.commit();
    return {};
}
