/*
 * Lists the handover records of jbjl whose login or handover time lies in a chosen period. Two
 * like frames hold the period fields, and one index ties everything together: it picks the widgets
 * out of the arrays and the column the search compares. Both frames feed the one list, which is
 * also what is printed and exported.
 */
#include "FrmJbgl.h"

#include "FieldRows.h"
#include "Forms.h"
#include "Globals.h"
#include "ListView.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

FrmJbgl::FrmJbgl(QWidget *parent, frmS *busy)
    : ReportWindow(parent, "FrmJbgl", QStringLiteral("交班历史查询"), RouteNone)
{
    // Both indexes have to be built before any search, since cmdSearch_Click passes both search
    // buttons whichever one was clicked.
    auto *frames = new QHBoxLayout;
    frames->addWidget(buildFrame(0, QStringLiteral("按照登录时间")));
    frames->addWidget(buildFrame(1, QStringLiteral("按照交班时间")));
    lvTb = new ListView(this, "lvTb",
                        {{QStringLiteral("操作员"), CellFormat::Text, true},
                         {QStringLiteral("登录时间")},
                         {QStringLiteral("交班时间")},
                         {QStringLiteral("消费金额"), CellFormat::Yuan},
                         {QStringLiteral("实收充值金额"), CellFormat::Yuan},
                         {QStringLiteral("退货返还现金"), CellFormat::Yuan},
                         {QStringLiteral("退货返还储值"), CellFormat::Yuan}});
    picShow = BusyPanel(this, "picShow");
    cmdPrint = MakeButton(this, "cmdPrint", QStringLiteral("打印(&P)"));
    cmdExcel = MakeButton(this, "cmdExcel", QStringLiteral("导出&Excel"));
    connectExport(cmdExcel, cmdPrint, lvTb, QStringLiteral("交班记录报表"));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(frames);
    layout->addWidget(picShow);
    layout->addWidget(lvTb, 1);
    layout->addLayout(ButtonRow({cmdPrint, cmdExcel}));
    resize(820, 520);
    load(busy);
}

// Both frames cover today up to the moment the window opened.
QWidget *FrmJbgl::buildFrame(int index, const QString &title)
{
    auto *frame = new QGroupBox(title, this);
    // Object names of the date and time fields count from 1, those of the search buttons from 0:
    // index 0 gives dtStart1 but cmdSearch_0.
    const QString n = QString::number(index + 1);
    const QTime now = QTime::currentTime();
    dtStart[index] = DatePicker(frame, "dtStart" + n);
    dtEnd[index] = DatePicker(frame, "dtEnd" + n);
    TimeStart[index] = new QTimeEdit(QTime(0, 0), frame);
    // Rebuilding the time from its parts drops the milliseconds: 14:05:09.730 becomes 14:05:09, as
    // displayed.
    TimeEnd[index] = new QTimeEdit(QTime(now.hour(), now.minute(), now.second()), frame);
    TimeStart[index]->setObjectName("TimeStart" + n);
    TimeEnd[index]->setObjectName("TimeEnd" + n);
    for (QTimeEdit *t : {TimeStart[index], TimeEnd[index]}) t->setDisplayFormat("HH:mm:ss");
    cmdSearch[index] = MakeButton(frame, QStringLiteral("cmdSearch_%1").arg(index), QStringLiteral("查询"));
    connect(cmdSearch[index], &QPushButton::clicked, this, [this, index] { cmdSearch_Click(index); });

    auto *grid = new QGridLayout(frame);
    AddField(grid, 0, 0, QStringLiteral("起始时间："), dtStart[index]);
    grid->addWidget(TimeStart[index], 0, 2);
    AddField(grid, 1, 0, QStringLiteral("截止时间："), dtEnd[index]);
    grid->addWidget(TimeEnd[index], 1, 2);
    grid->addWidget(cmdSearch[index], 0, 3, 2, 1);
    return frame;
}

void FrmJbgl::cmdSearch_Click(int index)
{
    // A column name cannot be bound as a parameter, so it is joined into the statement; it is one
    // of these two literals, while the times are bound.
    const QString column = index == 0 ? "logintime" : "jbtime";
    // Date and time form one moment at each end, both included. From day 1 at 08:00:00 to day 3 at
    // 14:00:00 is one unbroken span, not those hours on each day.
    const QVariantList period{DateTimeText(QDateTime(dtStart[index]->date(), TimeStart[index]->time())),
                              DateTimeText(QDateTime(dtEnd[index]->date(), TimeEnd[index]->time()))};
    fillBusy(lvTb, picShow, {cmdSearch[0], cmdSearch[1]}, [&](ListRows &rows) {
        DbRs.open("select * from jbjl where " + column + " between ? and ?", DbConn, period);
        // Reading by name makes the column order of the table irrelevant; the order of the names
        // must follow the headings of lvTb.
        for (; !DbRs.eof(); DbRs.moveNext())
            for (const char *c : {"czy", "logintime", "jbtime", "yyje", "ssxj", "thfhxj", "thfhcz"}) rows.read(DbRs, c);
        DbRs.close();
    });
}
