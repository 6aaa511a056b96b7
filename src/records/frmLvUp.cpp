#include "frmLvUp.h"

#include "DbWork.h"
#include "Forms.h"
#include "Globals.h"
#include "ListView.h"
#include "MsgBox.h"
#include "Numbers.h"
#include "Settings.h"
#include "frmSzjf.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmLvUp::frmLvUp(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmLvUp");
    setWindowTitle(QStringLiteral("会员等级自动升级设置"));

    chkLvUp = MakeCheck(this, "chkLvUp", QStringLiteral("启用会员等级自动升级功能(&A)"));
    lvTb = new ListView(this, "lvTb", {{QStringLiteral("等级名称")}, {QStringLiteral("升级所需积分"), CellFormat::Number}});
    cmdSet = MakeButton(this, "cmdSet", QStringLiteral("指定升级到选中等级所需积分"));
    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("确定(&O)"));
    cmdCC = MakeButton(this, "cmdCC", QStringLiteral("取消(&C)"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(chkLvUp);
    layout->addWidget(lvTb);
    layout->addWidget(new QLabel(QStringLiteral("提示：积分为0表示此等级不采用自动升级。"), this));
    layout->addLayout(ButtonRow({cmdSet}));
    layout->addLayout(ButtonRow({cmdOK, cmdCC}));

    connect(chkLvUp, &QCheckBox::toggled, this, [this](bool on) {
        lvTb->setEnabled(on);
        cmdSet->setEnabled(on);
    });
    connect(cmdSet, &QPushButton::clicked, this, &frmLvUp::cmdSet_Click);
    connect(lvTb, &QAbstractItemView::doubleClicked, this, &frmLvUp::cmdSet_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmLvUp::cmdOK_Click);
    connect(cmdCC, &QPushButton::clicked, this, &QDialog::reject);

    RunDbWork([&] { load(); });
    lvTb->setEnabled(chkLvUp->isChecked());
    cmdSet->setEnabled(chkLvUp->isChecked());
}

void frmLvUp::load()
{
    chkLvUp->setChecked(ReadSetting("lvup") == "yes");
    ListRows rows = lvTb->newRows();
    OpenDb();
    DbRs.open("select * from lv", DbConn);
    for (; !DbRs.eof(); DbRs.moveNext()) {
        rows.read(DbRs, "name");
        rows.read(DbRs, "jf");
    }
    CloseDb();
    lvTb->setRows(std::move(rows));
}

void frmLvUp::cmdSet_Click()
{
    const int row = lvTb->currentRow();
    if (row < 0) {
        ShowWarning(QStringLiteral("您还没有添加任何会员类别！"));
        return;
    }
    frmSzjf prompt(lvTb->text(row, 0), lvTb->text(row, 1), this);
    prompt.exec();
    if (prompt.IsOK) lvTb->setNumber(row, 1, prompt.points());
}

void frmLvUp::cmdOK_Click()
{
    if (!RunDbWork([&] { save(); })) return;
    accept();
}

void frmLvUp::save()
{
    // The switch and the thresholds are written together or not at all; the
    // settings store's own connection shares the physical handle and so takes
    // part in this transaction.
    Connection conn;
    conn.open(ConnStr);
    Transaction t(conn);
    WriteSetting("lvup", chkLvUp->isChecked() ? "yes" : "no");
    for (int i = 0; i < lvTb->rowCount(); ++i)
        conn.exec("update lv set jf = ? where name = ?", {TypedPoints(lvTb->text(i, 1)).value_or(0), lvTb->key(i)});
    t.commit();
    conn.close();
}
