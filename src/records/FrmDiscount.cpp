#include "FrmDiscount.h"

#include "DbWork.h"
#include "Forms.h"
#include "Globals.h"
#include "ListView.h"
#include "Money.h"
#include "MsgBox.h"
#include "Numbers.h"
#include "frmAddDz.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct LevelRate {
    QString level;
    double zkl;
};

} // namespace

FrmDiscount::FrmDiscount(QWidget *parent) : QDialog(parent)
{
    setObjectName("FrmDiscount");
    setWindowTitle(QStringLiteral("单项打折"));

    lblID = MakeLabel(this, "lblID");
    lblName = MakeLabel(this, "lblName");
    lblSj = MakeLabel(this, "lblSj");
    auto *info = new QFormLayout;
    info->addRow(QStringLiteral("商品编号："), lblID);
    info->addRow(QStringLiteral("商品名称："), lblName);
    info->addRow(QStringLiteral("原价："), lblSj);
    Lv = new ListView(this, "Lv",
                      {{QStringLiteral("会员类别")},
                       {QStringLiteral("折扣率"), CellFormat::Percent},
                       {QStringLiteral("折后单价"), CellFormat::Yuan}});
    auto *note = new QLabel(QStringLiteral("说明：指定打折率后，系统将按照此处设定的打折率为指定的会员类别打折，"
                                           "和会员类别的默认打折率不会重合使用。"),
                            this);
    note->setWordWrap(true);

    cmdAdd = MakeButton(this, "cmdAdd", QStringLiteral("添加(&A)"));
    cmdDel = MakeButton(this, "cmdDel", QStringLiteral("删除(&D)"));
    cmdAllLb = MakeButton(this, "cmdAllLb", QStringLiteral("应用到所有同类别商品"));
    cmdClose = MakeButton(this, "cmdClose", QStringLiteral("关闭(&C)"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdAdd, cmdDel, cmdAllLb}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdClose);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(info);
    layout->addWidget(Lv, 1);
    layout->addWidget(note);
    layout->addLayout(buttons);

    connect(cmdAdd, &QPushButton::clicked, this, &FrmDiscount::cmdAdd_Click);
    connect(cmdDel, &QPushButton::clicked, this, &FrmDiscount::cmdDel_Click);
    connect(cmdAllLb, &QPushButton::clicked, this, &FrmDiscount::cmdAllLb_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmDiscount::appendRow(const QString &level, double zkl, double price)
{
    const int row = Lv->appendRow([&](ListRows &cells) {
        cells.text(level);
        cells.number(zkl);
        cells.number(price);
    });
    if (Lv->currentRow() < 0) Lv->setCurrentRow(row);
}

bool FrmDiscount::SetInfo(const QString &theSpID)
{
    NowSpID = theSpID;
    Connection conn;
    conn.open(ConnStr);
    Recordset rs;
    rs.open("select name, sj from sp where spid = ?", conn, {theSpID});
    if (rs.eof()) return false;
    lblID->setText(theSpID);
    lblName->setText(rs.text("name"));
    NowSpSj = rs.number("sj");
    lblSj->setText(FormatNum(NowSpSj) + QStringLiteral("元"));
    rs.close();
    Lv->clear();
    rs.open("select lv, zkl from spdz where spid = ?", conn, {theSpID});
    for (; !rs.eof(); rs.moveNext()) {
        const double zkl = rs.number("zkl");
        appendRow(rs.text("lv"), zkl, RoundMoney(NowSpSj * zkl / 100));
    }
    return true;
}

void FrmDiscount::cmdAdd_Click()
{
    QStringList levels;
    if (!RunDbWork([&] {
            Connection conn;
            conn.open(ConnStr);
            Recordset rs;
            rs.open("select name from lv", conn);
            for (; !rs.eof(); rs.moveNext()) {
                const QString name = rs.text("name");
                // The stored key ignores letter case, so a level listed in another case is taken.
                if (Lv->list()->match(Lv->list()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchFixedString).isEmpty())
                    levels << name;
            }
        }))
        return;
    if (levels.isEmpty()) {
        ShowWarning(QStringLiteral("没有会员类别项可添加！"));
        return;
    }
    frmAddDz dialog(this);
    dialog.comLb->addItems(levels);
    dialog.exec();
    if (!dialog.IsOK) return;
    const QString level = dialog.comLb->currentText();
    const double zkl = dialog.rate();
    if (!RunDbWork([&] {
            Connection conn;
            conn.open(ConnStr);
            conn.exec("insert into spdz (spid, lv, zkl) values (?, ?, ?)", {NowSpID, level, zkl});
        }))
        return;
    // No rate typed: the plain price, as it stands.
    appendRow(level, zkl, dialog.rateTyped() ? RoundMoney(zkl * NowSpSj / 100) : NowSpSj);
}

void FrmDiscount::cmdDel_Click()
{
    const int row = Lv->currentRow();
    if (row < 0) return;
    if (!AskYesNo(QStringLiteral("您确实要删除选定的项目吗？"))) return;
    if (!RunDbWork([&] {
            Connection conn;
            conn.open(ConnStr);
            conn.exec("delete from spdz where lv = ? and spid = ?", {Lv->key(row), NowSpID});
        }))
        return;
    Lv->removeRow(row);
    if (Lv->currentRow() < 0 && Lv->rowCount() > 0) Lv->setCurrentRow(0);
}

void FrmDiscount::cmdAllLb_Click()
{
    QString category;
    if (!RunDbWork([&] {
            Connection conn;
            conn.open(ConnStr);
            category = conn.scalar("select lb from sp where spid = ?", {NowSpID}).toString();
        }))
        return;
    if (category.isEmpty()) {
        ShowWarning(QStringLiteral("此商品没有类别！"));
        return;
    }
    if (!AskYesNo(QStringLiteral("您确实要把当前商品的打折设置应用到[%1]类下所有商品上吗？").arg(category))) return;

    QList<LevelRate> rates;
    for (int i = 0; i < Lv->rowCount(); ++i) rates.append({Lv->key(i).toString(), Lv->value(i, 1).toDouble()});
    QStringList codes;
    if (!RunDbWork([&] {
            Connection conn;
            conn.open(ConnStr);
            Transaction t(conn);
            Recordset rs;
            rs.open("select spid from sp where lb = ?", conn, {category});
            for (; !rs.eof(); rs.moveNext()) codes << rs.text("spid");
            rs.close();
            for (const QString &code : codes) {
                conn.exec("delete from spdz where spid = ?", {code});
                for (const LevelRate &r : rates)
                    conn.exec("insert into spdz (spid, lv, zkl) values (?, ?, ?)", {code, r.level, r.zkl});
            }
            t.commit();
        }))
        return;
    if (codes.isEmpty()) return;
    ShowInfo(QStringLiteral("共有%1件商品应用了此打折设置！").arg(codes.size()), QStringLiteral("设置成功"));
}
