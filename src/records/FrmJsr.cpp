/*
 * Finds members by part of a card number or name and gives the caller the chosen row's card number
 * through chosenId. While open it points the global CardRouteMode at its own search box, with
 * cmdFind_Click as the registered action, so a card and the button run the same search. Both done
 * and the destructor go through restoreRoute to put the earlier route back.
 */
#include "FrmJsr.h"

#include "CardRoutes.h"
#include "Forms.h"
#include "Globals.h"
#include "ListView.h"
#include "MsgBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FrmJsr::FrmJsr(QWidget *parent) : QDialog(parent)
{
    setObjectName("FrmJsr");
    setWindowTitle(QStringLiteral("选择介绍人"));

    txtIDName = MakeBox(this, "txtIDName");
    cmdFind = MakeButton(this, "cmdFind", QStringLiteral("查找(&F)"));
    lvJsr = new ListView(this, "lvJsr",
                         {{QStringLiteral("卡号")},
                          {QStringLiteral("姓名")},
                          {QStringLiteral("会员级别"), CellFormat::Text, true},
                          {QStringLiteral("加入时间")}});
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
    connect(lvJsr, &QAbstractItemView::doubleClicked, this, &FrmJsr::cmdOK_Click);
    connect(cmdCC, &QPushButton::clicked, this, &QDialog::reject);

    // The old route has to be saved before the next line replaces it; restoreRoute has no other
    // copy.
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
    // A closed dialog gets here twice, from done and from the destructor. The flag keeps the
    // second call from overwriting a route set in between.
    if (routeRestored_) return;
    routeRestored_ = true;
    CardRouteMode = EntryRoute;
}

void FrmJsr::done(int result)
{
    // accept and reject both end in done, so the route is back before the base class emits its
    // closing signals.
    restoreRoute();
    QDialog::done(result);
}

void FrmJsr::cmdFind_Click()
{
    // Emptied before the query, so after a failed search the list has no rows and cmdOK_Click
    // refuses.
    lvJsr->clear();
    const QString pattern = likeContains(txtIDName->text());
    ListRows rows = lvJsr->newRows();
    try {
        Connection conn;
        conn.open(ConnStr);
        Recordset rs;
        rs.open("select id, name, lv, createtime from mber where id like ? escape '\\' or name like ? escape '\\' "
                "limit 50",
                conn, {pattern, pattern});
        for (; !rs.eof(); rs.moveNext())
            for (int c = 0; c < 4; ++c) rows.read(rs, c);
        rs.close();
        conn.close();
    } catch (const DbError &e) {
        ShowError(e.description());
        return;
    }
    lvJsr->setRows(std::move(rows));
}

void FrmJsr::cmdOK_Click()
{
    if (lvJsr->rowCount() == 0) {
        ShowWarning(QStringLiteral("您还没有选择介绍人！"));
        return;
    }
    IsOK = true;
    accept();
}

QString FrmJsr::chosenId() const
{
    return lvJsr->currentKey().toString();
}
