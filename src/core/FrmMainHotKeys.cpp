#include "FrmMain.h"

#include "Drawer.h"
#include "Globals.h"
#include "HotKeys.h"

#include <QLabel>
#include <X11/keysym.h>

enum HotKeyId {
    HotKeyRecharge = 1,
    HotKeyGoodsSale = 2,
    HotKeyDirectSale = 3,
    HotKeyCashDrawer = 4,
    HotKeyPointsExchange = 5,
};

void FrmMain::installHotKeys()
{
    hotKeys_ = std::make_unique<HotKeys>(QList<HotKeys::Key>{{HotKeyRecharge, Qt::Key_F4, XK_F4},
                                                             {HotKeyGoodsSale, Qt::Key_F5, XK_F5},
                                                             {HotKeyDirectSale, Qt::Key_F6, XK_F6},
                                                             {HotKeyCashDrawer, Qt::Key_Home, XK_Home},
                                                             {HotKeyPointsExchange, Qt::Key_F3, XK_F3}},
                                         [this](int id) { HotKeyPressed(id); });
}

void FrmMain::HotKeyPressed(int id)
{
    switch (id) {
    case HotKeyRecharge:
        if (!isChongzhiOpen) cmdChongzhi_Click();
        break;
    case HotKeyGoodsSale:
        if (!isSpxfOpen) dcButton11_Click();
        break;
    case HotKeyDirectSale:
        if (!isZhijieXfOpen) dcButton12_Click();
        break;
    case HotKeyPointsExchange:
        if (!isDhjfOpen) cmdDhjf_Click();
        break;
    case HotKeyCashDrawer:
        StatusPanel(5)->setText(QStringLiteral("正在打开钱箱..."));
        StatusPanel(5)->repaint();
        OpenDrawer();
        StatusPanel(5)->setText(QStringLiteral("按下Home键打开钱箱"));
        break;
    }
}
