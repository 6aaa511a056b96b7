// The picture buttons of the reports and settings panels.
#include "FrmMain.h"

#include "CardPause.h"
#include "MsgBox.h"
#include "ProgressWindows.h"
#include "Rights.h"
#include "WindowRegistry.h"

#include <QGridLayout>
#include <QPointer>
#include <QStyle>
#include <QToolButton>

namespace {

struct Picture {
    const char *caption;
    BusyWindowOpener *window;  // nullptr: the picture opens no window
    QStyle::StandardPixmap icon;
};

const Picture kReports[11] = {
    {"会员消费统计", &Open::FrmMemXf, QStyle::SP_FileDialogDetailedView},
    {"商品销售统计", &Open::FrmGoodsXf, QStyle::SP_FileDialogDetailedView},
    {"营业情况统计", &Open::FrmYyqk, QStyle::SP_FileDialogContentsView},
    {"会员充值记录", &Open::FrmCzjl, QStyle::SP_FileDialogListView},
    {"会员余额统计", &Open::FrmYuee, QStyle::SP_FileDialogContentsView},
    {"系统操作日志", &Open::FrmRizhi, QStyle::SP_FileDialogInfoView},
    {"积分兑换记录", &Open::FrmJfcx, QStyle::SP_FileDialogListView},
    {"会员转账记录", &Open::FrmZgjl, QStyle::SP_FileDialogListView},
    {"会员退货记录", &Open::FrmThjl, QStyle::SP_FileDialogListView},
    {"交班记录", &Open::FrmJbgl, QStyle::SP_FileDialogListView},
    {"其他报表", nullptr, QStyle::SP_FileIcon},
};

const Picture kSettings[9] = {
    {"商品管理", &Open::FrmGoods, QStyle::SP_DirIcon},
    {"会员等级", &Open::FrmMemLv, QStyle::SP_FileDialogDetailedView},
    {"操作员管理", &Open::FrmOp, QStyle::SP_DirHomeIcon},
    {"充值规则", &Open::FrmCzgz, QStyle::SP_FileDialogContentsView},
    {"IC卡设置", &Open::FrmCardset, QStyle::SP_FileDialogListView},
    {"系统设置", &Open::FrmOther, QStyle::SP_FileDialogInfoView},
    {"数据备份", &Open::FrmDateBak, QStyle::SP_DialogSaveButton},
    {"修改密码", &Open::FrmChangeChar, QStyle::SP_DialogApplyButton},
    {"系统初始化", nullptr, QStyle::SP_MessageBoxWarning},
};

template <std::size_t N>
QWidget *buildPicturePanel(QWidget *owner, const QString &name, const Picture (&pictures)[N], QToolButton **buttons,
                           const QString &buttonName, std::function<void(int)> onClick)
{
    auto *panel = new QWidget(owner);
    panel->setObjectName(name);
    auto *grid = new QGridLayout(panel);
    grid->setSpacing(16);
    for (int i = 0; i < int(N); ++i) {
        auto *b = new QToolButton(panel);
        b->setObjectName(QStringLiteral("%1_%2").arg(buttonName).arg(i));
        b->setText(QString::fromUtf8(pictures[i].caption));
        b->setIcon(panel->style()->standardIcon(pictures[i].icon));
        b->setIconSize(QSize(48, 48));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        b->setMinimumSize(130, 96);
        b->setCursor(Qt::PointingHandCursor);
        QObject::connect(b, &QToolButton::clicked, panel, [onClick, i] { onClick(i); });
        grid->addWidget(b, i / 4, i % 4);
        buttons[i] = b;
    }
    grid->setRowStretch(int(N + 3) / 4, 1);
    grid->setColumnStretch(4, 1);
    return panel;
}

// Shows the busy window and pauses the card polling, then opens the window.
// The window closes the busy window once it has loaded; whatever is left of it
// goes when the window has closed.
void openWithBusyWindow(QWidget *parent, const BusyWindowOpener *window)
{
    BusyWindow busy;
    QPointer<frmS> handed = busy.release();
    if (window) (*window)(parent, handed.data());
    if (handed) handed->close();
}

} // namespace

QWidget *FrmMain::buildReportsPanel()
{
    return buildPicturePanel(this, "PicTj", kReports, ImgReport, "ImgReport", [this](int i) { ImgReport_Click(i); });
}

QWidget *FrmMain::buildSettingsPanel()
{
    return buildPicturePanel(this, "PicSz", kSettings, Imgsz, "Imgsz", [this](int i) { Imgsz_Click(i); });
}

void FrmMain::ImgReport_Click(int index)
{
    if (index < 0 || index >= 11) return;
    openWithBusyWindow(this, kReports[index].window);
}

void FrmMain::Imgsz_Click(int index)
{
    if (index < 0 || index >= 9) return;
    if ((index == 2 || index == 6) && !HasRight(12)) {
        ShowNoRight();
        return;
    }
    if (index == 8) {
        PauseCardPolling();
        AskYesNo(QStringLiteral("是否初始化本系统"), QStringLiteral("提示信息"));
        return;
    }
    openWithBusyWindow(this, kSettings[index].window);
}
