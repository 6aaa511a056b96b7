// The member desk panel: its controls, tabs and the clear button.
#include "FrmMain.h"

#include "Forms.h"
#include "ListView.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout;
    for (QPushButton *b : buttons) row->addWidget(b);
    row->addStretch();
    return row;
}

} // namespace

QWidget *FrmMain::buildDesk()
{
    auto *desk = new QWidget(this);
    desk->setObjectName("PicXf");
    auto *column = new QVBoxLayout(desk);
    column->setContentsMargins(0, 4, 0, 0);
    column->addWidget(buildDeskSearchRow());
    picSel = buildPicker();
    column->addWidget(picSel);
    column->addWidget(buildDeskLabels());
    column->addWidget(buildDeskTabs(), 1);
    return desk;
}

QWidget *FrmMain::buildDeskSearchRow()
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    Label1 = new QLabel(QStringLiteral("请输入会员编号或姓名："), bar);
    Label1->setObjectName("Label1");
    txtMber = new QLineEdit(bar);
    txtMber->setObjectName("txtMber");
    txtMber->setMinimumWidth(160);
    cmdFind = MakeButton(bar, "cmdFind", QStringLiteral("查询"));
    cmdNotMber = MakeButton(bar, "cmdNotMber", QStringLiteral("非会员消费(&N)"));
    cmdCls = MakeButton(bar, "cmdCls", QStringLiteral("清除当前信息(&C)"));
    cmdShowPho = MakeButton(bar, "cmdShowPho", QStringLiteral("查看照片(&V)"));
    cmdShowPho->hide();
    cmdDxpt = MakeButton(bar, "cmdDxpt", QStringLiteral("短信平台(&S)"));
    cmdDxMoban = MakeButton(bar, "cmdDxMoban", QStringLiteral("短信模版(&M)"));
    for (QWidget *w : std::initializer_list<QWidget *>{Label1, txtMber, cmdFind, cmdNotMber, cmdCls, cmdShowPho})
        row->addWidget(w);
    row->addStretch();
    row->addWidget(cmdDxpt);
    row->addWidget(cmdDxMoban);

    connect(cmdFind, &QPushButton::clicked, this, &FrmMain::cmdFind_Click);
    // Enter searches only while no search is running.
    connect(txtMber, &QLineEdit::returnPressed, this, [this] {
        if (cmdFind->isEnabled()) cmdFind_Click();
    });
    connect(cmdNotMber, &QPushButton::clicked, this, &FrmMain::cmdNotMber_Click);
    connect(cmdCls, &QPushButton::clicked, this, &FrmMain::cmdCls_Click);
    return bar;
}

QFrame *FrmMain::buildPicker()
{
    auto *frame = new QFrame(this);
    frame->setObjectName("picSel");
    frame->setFrameShape(QFrame::StyledPanel);
    auto *column = new QVBoxLayout(frame);
    column->addWidget(new QLabel(QStringLiteral("找到多个会员，请选择："), frame));
    lvSel = new ListView(frame, "lvSel",
                         {{QStringLiteral("卡号")},
                          {QStringLiteral("姓名")},
                          {QStringLiteral("会员类型")}});
    lvSel->setMaximumHeight(180);
    column->addWidget(lvSel);
    cmdSelOK = MakeButton(frame, "cmdSelOK", QStringLiteral("确定"));
    cmdSelCC = MakeButton(frame, "cmdSelCC", QStringLiteral("取消"));
    column->addLayout(buttonRow({cmdSelOK, cmdSelCC}));
    frame->hide();

    connect(cmdSelOK, &QPushButton::clicked, this, &FrmMain::cmdSelOK_Click);
    // Double click and Enter on a row.
    connect(lvSel, &ListView::rowActivated, this, &FrmMain::cmdSelOK_Click);
    connect(cmdSelCC, &QPushButton::clicked, frame, &QWidget::hide);
    return frame;
}

QWidget *FrmMain::buildDeskLabels()
{
    auto *box = new QGroupBox(QStringLiteral("会员信息"), this);
    auto *grid = new QGridLayout(box);
    grid->setHorizontalSpacing(8);
    struct Field {
        QLabel **label;
        const char *name;
        const char *caption;
    };
    const Field fields[15] = {
        {&lblID, "lblID", "会员卡号："},         {&lblName, "lblName", "会员姓名："},
        {&lblSex, "lblSex", "会员性别："},       {&lblLv, "lblLv", "会员等级："},
        {&lblKnye, "lblKnye", "卡内余额："},     {&lblJf, "lblJf", "目前积分："},
        {&lblXfje, "lblXfje", "消费金额："},     {&lblXfcs, "lblXfcs", "消费次数："},
        {&lblCzje, "lblCzje", "累计充值金额："}, {&lblTel, "lblTel", "联系电话："},
        {&lblJrsj, "lblJrsj", "加入时间："},     {&lblDqsj, "lblDqsj", "到期时间："},
        {&lblLastJe, "lblLastJe", "最后一次消费金额："}, {&lblLastTime, "lblLastTime", "最后一次消费时间："},
        {&lblPs, "lblPs", "备注："},
    };
    for (int i = 0; i < 15; ++i) {
        const int row = i / 3;
        const int col = (i % 3) * 2;
        grid->addWidget(new QLabel(QString::fromUtf8(fields[i].caption), box), row, col, Qt::AlignRight);
        auto *value = new QLabel(box);
        value->setObjectName(fields[i].name);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setMinimumWidth(120);
        grid->addWidget(value, row, col + 1);
        *fields[i].label = value;
    }
    for (int col : {1, 3, 5}) grid->setColumnStretch(col, 1);
    return box;
}

QWidget *FrmMain::buildDeskTabs()
{
    auto *area = new QWidget(this);
    auto *column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    const char *captions[4] = {"会员消费记录", "会员充值", "会员事件记录", "商品兑换记录"};
    auto *tabRow = new QHBoxLayout;
    memTabs = new QStackedWidget(area);
    for (int i = 0; i < 4; ++i) {
        ButXf[i] = MakeButton(area, QStringLiteral("ButXf_%1").arg(i), QString::fromUtf8(captions[i]));
        ButXf[i]->setMinimumWidth(110);
        tabRow->addWidget(ButXf[i]);
        connect(ButXf[i], &QPushButton::clicked, this, [this, i] { ButXf_Click(i); });
        PicMem[i] = new QWidget(memTabs);
        PicMem[i]->setObjectName(QStringLiteral("PicMem_%1").arg(i));
        memTabs->addWidget(PicMem[i]);
    }
    tabRow->addStretch();
    column->addLayout(tabRow);
    column->addWidget(memTabs, 1);

    // Consumptions with the goods lines of the chosen one below them.
    auto *consumptions = new QVBoxLayout(PicMem[0]);
    lvInfo = new ListView(PicMem[0], "lvInfo",
                          {{QStringLiteral("编号"), CellFormat::Number},
                           {QStringLiteral("消费时间")},
                           {QStringLiteral("消费金额"), CellFormat::Yuan},
                           {QStringLiteral("积分"), CellFormat::Number},
                           {QStringLiteral("操作员"), CellFormat::Text, true},
                           {QStringLiteral("备注")}});
    consumptions->addWidget(lvInfo, 3);
    auto *lines = new QGridLayout;
    lvXiangxi = new ListView(PicMem[0], "lvXiangxi",
                             {{QStringLiteral("商品编码")},
                              {QStringLiteral("商品名称")},
                              {QStringLiteral("单价"), CellFormat::Yuan},
                              {QStringLiteral("折扣"), CellFormat::Percent},
                              {QStringLiteral("折后单价"), CellFormat::Yuan},
                              {QStringLiteral("数量"), CellFormat::Number},
                              {QStringLiteral("积分"), CellFormat::Number},
                              {QStringLiteral("金额"), CellFormat::Yuan}});
    lines->addWidget(lvXiangxi, 0, 0);
    picShowXX = new QLabel(QStringLiteral("正在载入所选消费记录的购买详细商品..."), PicMem[0]);
    picShowXX->setObjectName("picShowXX");
    picShowXX->setFrameShape(QFrame::Box);
    picShowXX->setAutoFillBackground(true);
    picShowXX->setMargin(8);
    picShowXX->hide();
    lines->addWidget(picShowXX, 0, 0, Qt::AlignCenter);
    consumptions->addLayout(lines, 2);
    dcButton11 = MakeButton(PicMem[0], "dcButton11", QStringLiteral("商品消费(F5)"));
    dcButton12 = MakeButton(PicMem[0], "dcButton12", QStringLiteral("直接消费(F6)"));
    cmdTuihuo = MakeButton(PicMem[0], "cmdTuihuo", QStringLiteral("退货"));
    consumptions->addLayout(buttonRow({dcButton11, dcButton12, cmdTuihuo}));
    connect(lvInfo, &ListView::rowClicked, this, &FrmMain::lvInfo_Click);

    auto *recharges = new QVBoxLayout(PicMem[1]);
    lvCz = new ListView(PicMem[1], "lvCz",
                        {{QStringLiteral("流水编号"), CellFormat::Number},
                         {QStringLiteral("充值时间")},
                         {QStringLiteral("实收金额"), CellFormat::Yuan},
                         {QStringLiteral("实际入账"), CellFormat::Yuan},
                         {QStringLiteral("优惠说明")},
                         {QStringLiteral("操作员"), CellFormat::Text, true},
                         {QStringLiteral("备注")}});
    recharges->addWidget(lvCz, 1);
    cmdChongzhi = MakeButton(PicMem[1], "cmdChongzhi", QStringLiteral("充值(F4)"));
    cmdPrintCz = MakeButton(PicMem[1], "cmdPrintCz", QStringLiteral("打印充值记录"));
    recharges->addLayout(buttonRow({cmdChongzhi, cmdPrintCz}));

    auto *events = new QVBoxLayout(PicMem[2]);
    lvTx = new ListView(PicMem[2], "lvTx",
                        {{QStringLiteral("编号"), CellFormat::Number},
                         {QStringLiteral("提醒时间")},
                         {QStringLiteral("事件类型")},
                         {QStringLiteral("事件内容")},
                         {QStringLiteral("操作员")}});
    events->addWidget(lvTx, 1);
    cmdAddsj = MakeButton(PicMem[2], "cmdAddsj", QStringLiteral("添加"));
    cmdEditsj = MakeButton(PicMem[2], "cmdEditsj", QStringLiteral("修改"));
    cmdDelsj = MakeButton(PicMem[2], "cmdDelsj", QStringLiteral("删除"));
    events->addLayout(buttonRow({cmdAddsj, cmdEditsj, cmdDelsj}));

    auto *exchanges = new QVBoxLayout(PicMem[3]);
    lvDh = new ListView(PicMem[3], "lvDh",
                        {{QStringLiteral("流水编号"), CellFormat::Number},
                         {QStringLiteral("兑换时间")},
                         {QStringLiteral("兑换积分"), CellFormat::Number},
                         {QStringLiteral("兑换说明")},
                         {QStringLiteral("操作员")}});
    exchanges->addWidget(lvDh, 1);
    cmdDhjf = MakeButton(PicMem[3], "cmdDhjf", QStringLiteral("兑换积分(F3)"));
    cmdDelDhjl = MakeButton(PicMem[3], "cmdDelDhjl", QStringLiteral("删除兑换记录"));
    exchanges->addLayout(buttonRow({cmdDhjf, cmdDelDhjl}));
    return area;
}

void FrmMain::ButXf_Click(int index)
{
    if (index < 0 || index >= 4) return;
    memTabs->setCurrentWidget(PicMem[index]);
    for (int i = 0; i < 4; ++i)
        if (i != index) MarkActiveTab(ButXf[index], ButXf[i]);
}

void FrmMain::cmdCls_Click()
{
    NowMberID.clear();
    NowMberSt = 0;
    balance_ = points_ = consumed_ = 0;
    consumptions_ = 0;
    for (QLabel *l : {lblID, lblName, lblSex, lblLv, lblXfje, lblXfcs, lblKnye, lblJf, lblTel, lblJrsj, lblDqsj,
                      lblCzje, lblLastJe, lblLastTime, lblPs})
        l->clear();
    cmdShowPho->hide();
    for (ListView *lv : {lvInfo, lvXiangxi, lvDh, lvTx, lvCz}) lv->clear();
}
