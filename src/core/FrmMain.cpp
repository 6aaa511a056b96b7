#include "FrmMain.h"

#include "CardHost.h"
#include "CardRoutes.h"
#include "DbWork.h"
#include "DeployConfig.h"
#include "Drawer.h"
#include "Forms.h"
#include "FrmAbout.h"
#include "FrmLogin.h"
#include "Globals.h"
#include "HotKeys.h"
#include "MsgBox.h"
#include "ProgramFolder.h"
#include "Rights.h"
#include "Settings.h"
#include "ShellOpen.h"
#include "WindowRegistry.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QPointer<FrmMain> &currentMainWindow()
{
    static QPointer<FrmMain> w;
    return w;
}

QToolButton *makeShortcut(QWidget *parent, const QString &name, QStyle::StandardPixmap icon, const QString &tip)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setIconSize(QSize(28, 28));
    b->setAutoRaise(true);
    b->setToolTip(tip);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

FrmMain::FrmMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName("FrmMain");
    currentMainWindow() = this;
    isChongzhiOpen = isSpxfOpen = isZhijieXfOpen = isDhjfOpen = false;
    NowMberID.clear();
    NowMberSt = 0;

    auto *central = new QWidget(this);
    auto *outer = new QVBoxLayout(central);
    outer->setContentsMargins(6, 6, 6, 2);
    outer->addWidget(buildPanelBar());
    panels = new QStackedWidget(central);
    panels->setObjectName("panels");
    PicXf = buildDesk();
    PicGl = new MemberListPanel;
    PicTj = buildReportsPanel();
    PicSz = buildSettingsPanel();
    for (QWidget *panel : std::initializer_list<QWidget *>{PicXf, PicGl, PicTj, PicSz}) panels->addWidget(panel);
    outer->addWidget(panels, 1);
    outer->addWidget(buildShortcutBar());
    setCentralWidget(central);
    buildStatusBar();
    buildSkinMenu();

    LoadCaption();
    if (CardType != 0) {
        cmdConnect->hide();
    } else {
        Kqic = std::make_unique<CardHost>(cmdConnect, [this](const QString &text) { StatusPanel(3)->setText(text); });
        if (QWidget *control = Kqic->widget()) {
            control->setParent(this);
            control->hide();
        }
    }
    connectDeskOperations();
    RegisterCardTarget(RouteDeskSearch, txtMber, [this] { cmdFind_Click(); });
    cmdMemxf_Click();
    ButXf_Click(0);
    loadSkinMark();
    fitToScreen();
}

FrmMain::~FrmMain() = default;

// The status bar is the only place that shows the reader's state, so the
// whole window, frame included, must be on the screen.
void FrmMain::fitToScreen()
{
    const QSize designed(1024, 768);
    const int frameAllowance = 48;  // title bar and borders of a usual desktop
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen) {
        resize(designed);
        return;
    }
    const QRect area = screen->availableGeometry();
    if (area.width() < designed.width() + frameAllowance || area.height() < designed.height() + frameAllowance) {
        // Without a window manager nobody maximises: the area itself is the size.
        setGeometry(area);
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    resize(designed);
    move(area.center() - QPoint(designed.width() / 2, designed.height() / 2));
}

FrmMain *FrmMain::instance()
{
    return currentMainWindow();
}

void FrmMain::LoadCaption()
{
    QString shop;
    RunDbWork([&] { shop = ReadSettingByPath("fdmc"); });
    setWindowTitle(QStringLiteral("Velmora会员管理系统专业版 - [") + shop + "]");
}

QWidget *FrmMain::buildPanelBar()
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    cmdMemxf = MakeButton(bar, "cmdMemxf", QStringLiteral("会员消费"));
    cmdMemgl = MakeButton(bar, "cmdMemgl", QStringLiteral("会员管理"));
    cmdMemtj = MakeButton(bar, "cmdMemtj", QStringLiteral("统计报表"));
    cmdSysz = MakeButton(bar, "cmdSysz", QStringLiteral("系统设置"));
    for (QPushButton *b : {cmdMemxf, cmdMemgl, cmdMemtj, cmdSysz}) {
        b->setCheckable(true);
        b->setMinimumSize(110, 36);
        row->addWidget(b);
    }
    row->addStretch();
    Image1 = makeShortcut(bar, "Image1", QStyle::SP_MessageBoxInformation, QStringLiteral("关于本软件"));
    Image2 = makeShortcut(bar, "Image2", QStyle::SP_FileDialogInfoView, QStringLiteral("会员提醒"));
    Image3 = makeShortcut(bar, "Image3", QStyle::SP_FileDialogNewFolder, QStringLiteral("新增会员"));
    Image4 = makeShortcut(bar, "Image4", QStyle::SP_BrowserReload, QStringLiteral("更改操作员"));
    Image5 = makeShortcut(bar, "Image5", QStyle::SP_DialogHelpButton, QStringLiteral("软件帮助"));
    Image6 = makeShortcut(bar, "Image6", QStyle::SP_DialogCloseButton, QStringLiteral("退出系统"));
    for (QToolButton *b : {Image1, Image2, Image3, Image4, Image5, Image6}) row->addWidget(b);

    connect(cmdMemxf, &QPushButton::clicked, this, &FrmMain::cmdMemxf_Click);
    connect(cmdMemgl, &QPushButton::clicked, this, &FrmMain::cmdMemgl_Click);
    connect(cmdMemtj, &QPushButton::clicked, this, &FrmMain::cmdMemtj_Click);
    connect(cmdSysz, &QPushButton::clicked, this, &FrmMain::cmdSysz_Click);
    connect(Image1, &QToolButton::clicked, this, &FrmMain::cmdAbout_Click);
    connect(Image2, &QToolButton::clicked, this, &FrmMain::dcButton5_Click);
    connect(Image3, &QToolButton::clicked, this, &FrmMain::dcButton6_Click);
    connect(Image4, &QToolButton::clicked, this, &FrmMain::dcButton7_Click);
    connect(Image5, &QToolButton::clicked, this, &FrmMain::cmdHelp_Click);
    connect(Image6, &QToolButton::clicked, this, &QWidget::close);
    return bar;
}

QWidget *FrmMain::buildShortcutBar()
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    cmdSkin = MakeButton(bar, "cmdSkin", QStringLiteral("操作界面(&U)"));
    cmdConnect = MakeButton(bar, "cmdConnect", QStringLiteral("连接IC卡刷卡器(&C)"));
    dcButton5 = MakeButton(bar, "dcButton5", QStringLiteral("会员提醒"));
    dcButton6 = MakeButton(bar, "dcButton6", QStringLiteral("新增会员"));
    dcButton7 = MakeButton(bar, "dcButton7", QStringLiteral("更改操作员"));
    cmdAbout = MakeButton(bar, "cmdAbout", QStringLiteral("关于本软件"));
    cmdHelp = MakeButton(bar, "cmdHelp", QStringLiteral("软件帮助"));
    cmdExit = MakeButton(bar, "cmdExit", QStringLiteral("退出系统"));
    row->addWidget(cmdSkin);
    row->addWidget(cmdConnect);
    row->addStretch();
    for (QPushButton *b : {dcButton5, dcButton6, dcButton7, cmdAbout, cmdHelp, cmdExit}) row->addWidget(b);

    connect(cmdConnect, &QPushButton::clicked, this, &FrmMain::cmdConnect_Click);
    connect(dcButton5, &QPushButton::clicked, this, &FrmMain::dcButton5_Click);
    connect(dcButton6, &QPushButton::clicked, this, &FrmMain::dcButton6_Click);
    connect(dcButton7, &QPushButton::clicked, this, &FrmMain::dcButton7_Click);
    connect(cmdAbout, &QPushButton::clicked, this, &FrmMain::cmdAbout_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &FrmMain::cmdHelp_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    return bar;
}

void FrmMain::buildStatusBar()
{
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    setStatusBar(StatusBar1);
    const QString texts[6] = {
        QStringLiteral("欢迎使用"),
        QStringLiteral("操作员：") + OperatorName,
        CardType == 0 ? QStringLiteral("读卡器状态：未连接") : QStringLiteral("磁条卡模式"),
        DateTimeText(QDateTime::currentDateTime()),
        QStringLiteral("按下Home键打开钱箱"),
        DeployConfig::aboutWebsite(),
    };
    for (int i = 0; i < 6; ++i) {
        statusPanels_[i] = new QLabel(texts[i], StatusBar1);
        statusPanels_[i]->setObjectName(QStringLiteral("StatusPanel_%1").arg(i + 1));
        statusPanels_[i]->setFrameShape(QFrame::StyledPanel);
        StatusBar1->addPermanentWidget(statusPanels_[i], i == 5 ? 1 : 0);
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this,
            [this] { StatusPanel(4)->setText(DateTimeText(QDateTime::currentDateTime())); });
    Timer1->start();
}

QLabel *FrmMain::StatusPanel(int n) const
{
    return n >= 1 && n <= 6 ? statusPanels_[n - 1] : nullptr;
}

void FrmMain::showPanel(QWidget *panel, QPushButton *button)
{
    panels->setCurrentWidget(panel);
    for (QPushButton *b : {cmdMemxf, cmdMemgl, cmdMemtj, cmdSysz}) b->setChecked(b == button);
}

void FrmMain::cmdMemxf_Click()
{
    showPanel(PicXf, cmdMemxf);
    if (CardType != 0) return;
    CardRouteMode = RouteDeskSearch;
    txtMber->hide();
    cmdFind->hide();
    Label1->setText(QStringLiteral("请刷会员IC卡"));
}

void FrmMain::cmdMemgl_Click()
{
    showPanel(PicGl, cmdMemgl);
    PicGl->LoadLevels();
    CardRouteMode = RouteMemberQuery;
    PicGl->txtIDName->selectAll();
    PicGl->txtIDName->setFocus();
}

void FrmMain::cmdMemtj_Click()
{
    showCardlessPanel(11, PicTj, cmdMemtj);
}

void FrmMain::cmdSysz_Click()
{
    showCardlessPanel(4, PicSz, cmdSysz);
}

// The reports and settings panels take no card; a refused right changes nothing.
void FrmMain::showCardlessPanel(int right, QWidget *panel, QPushButton *button)
{
    if (!HasRight(right)) {
        ShowNoRight();
        button->setChecked(panels->currentWidget() == panel);
        return;
    }
    showPanel(panel, button);
    CardRouteMode = RouteNone;
}

void FrmMain::cmdAbout_Click()
{
    OpenDrawer();
    frmAbout about(this);
    about.exec();
}

void FrmMain::cmdHelp_Click()
{
    ShellOpen(ProgramFolder::resource("help/index.html"));
}

void FrmMain::dcButton5_Click()
{
    Open::FrmRemind(this, {});
}

void FrmMain::dcButton6_Click()
{
    if (!HasRight(1)) {
        ShowNoRight();
        return;
    }
    Open::FrmAddmem(this, {});
}

// A confirmed handover leaves the desk to the next operator: the login window
// comes back and this window goes once the handover window's handler is over.
void FrmMain::dcButton7_Click()
{
    if (!Open::FrmChangeOp(this, {.isExit = false})) return;
    isJiaoban = true;
    hide();
    ShowLoginAgain();
    deleteLater();
}

void FrmMain::cmdConnect_Click()
{
    if (Kqic) Kqic->connectReader();
}

void FrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (remindersOffered_) return;
    remindersOffered_ = true;
    // The reminders window decides itself whether it has anything to show; the
    // hot keys go live only once it has closed.
    QTimer::singleShot(0, this, [this] {
        Open::FrmRemind(this, {.atStartup = true});
        installHotKeys();
    });
}

void FrmMain::closeEvent(QCloseEvent *event)
{
    if (isJiaoban) {
        event->accept();
        return;
    }
    isExitOK = false;
    if (!Open::FrmChangeOp) {
        event->accept();
        return;
    }
    Open::FrmChangeOp(this, {.isExit = true});
    if (isExitOK)
        event->accept();
    else
        event->ignore();
}
