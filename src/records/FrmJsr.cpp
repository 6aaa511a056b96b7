#include "FrmJsr.h"

#include "CardRoutes.h"
#include "Globals.h"
#include "ListView.h"
#include "MsgBox.h"
#include "Forms.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

FrmJsr::FrmJsr(QWidget *parent) : QDialog(parent)
{
    setObjectName("FrmJsr");
    setWindowTitle(QStringLiteral("选择介绍人"));

    txtIDName = MakeBox(this, "txtIDName");
    cmdFind = MakeButton(this, "cmdFind", QStringLiteral("查找(&F)"));
    lvJsr = MakeListView(this, "lvJsr", {QStringLiteral("卡号"), QStringLiteral("姓名"), QStringLiteral("会员级别"),
                                         QStringLiteral("加入时间")});
    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("确定(&O)"));
    cmdCC = MakeButton(this, "cmdCC", QStringLiteral("取消(&C)"));

    auto *layout = new QVBoxLayout(this);
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("输入会员编号或名称："), this));
    search->addWidget(txtIDName, 1);
    search->addWidget(cmdFind);
    layout->addLayout(search);
    layout->addWidget(lvJsr);
    layout->addLayout(ButtonRow({cmdOK, cmdCC}));

    connect(cmdFind, &QPushButton::clicked, this, &FrmJsr::cmdFind_Click);
    connect(cmdOK, &QPushButton::clicked, this, &FrmJsr::cmdOK_Click);
    connect(lvJsr, &QTreeWidget::itemDoubleClicked, this, &FrmJsr::cmdOK_Click);
    connect(cmdCC, &QPushButton::clicked, this, &QDialog::reject);

    EntryRoute = CardRouteMode;
    CardRouteMode = RouteIntroducerSearch;
    RegisterCardTarget(RouteIntroducerSearch, txtIDName, [this] { cmdFind_Click(); });
}

FrmJsr::~FrmJsr()
{
    restoreRoute();
}

void FrmJsr::restoreRoute()
{
    if (routeRestored_) return;
    routeRestored_ = true;
    CardRouteMode = EntryRoute;
}

void FrmJsr::done(int result)
{
    restoreRoute();
    QDialog::done(result);
}

void FrmJsr::cmdFind_Click()
{
    ClearListView(lvJsr);
    const QString pattern = likeContains(txtIDName->text());
    QList<QTreeWidgetItem *> items;
    try {
        Connection conn;
        conn.open(ConnStr);
        Recordset rs;
        rs.open("select id, name, lv, createtime from mber where id like ? escape '\\' or name like ? escape '\\' "
                "limit 50",
                conn, {pattern, pattern});
        while (!rs.eof()) {
            auto *item = new QTreeWidgetItem({rs.text("id"), rs.text("name"), rs.text("lv"), rs.text("createtime")});
            item->setData(0, Qt::UserRole, rs.text("id"));
            items.append(item);
            rs.moveNext();
        }
        rs.close();
        conn.close();
    } catch (const DbError &e) {
        qDeleteAll(items);
        ShowError(e.description());
        return;
    }
    FillListView(lvJsr, items);
}

void FrmJsr::cmdOK_Click()
{
    if (lvJsr->topLevelItemCount() == 0) {
        ShowWarning(QStringLiteral("您还没有选择介绍人！"));
        return;
    }
    IsOK = true;
    accept();
}

QString FrmJsr::chosenId() const
{
    const QTreeWidgetItem *item = lvJsr->currentItem();
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}
