// The skin menu of the main window.
#include "FrmMain.h"

#include "DbWork.h"
#include "MsgBox.h"
#include "Numbers.h"
#include "Settings.h"
#include "Skins.h"
#include "db/DbError.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPushButton>

namespace {

// Skins 1 and 2 go with a light blue window, every other skin with grey.
QColor backColourOf(int skin)
{
    return skin == 1 || skin == 2 ? QColor(153, 204, 245) : QColor(224, 224, 224);
}

} // namespace

void FrmMain::buildSkinMenu()
{
    mnuSkinList = new QMenu(QStringLiteral("换肤"), this);
    mnuSkinList->setObjectName("mnuSkinList");
    for (int i = 0; i < 20; ++i) {
        mnuSkin[i] = mnuSkinList->addAction(Skins::caption(i));
        mnuSkin[i]->setObjectName(QStringLiteral("mnuSkin_%1").arg(i));
        mnuSkin[i]->setCheckable(true);
        connect(mnuSkin[i], &QAction::triggered, this, [this, i] { mnuSkin_Click(i); });
    }
    connect(cmdSkin, &QPushButton::clicked, this, [this] { mnuSkinList->popup(QCursor::pos()); });
}

void FrmMain::markSkin(int index)
{
    markedSkin_ = index;
    for (int i = 0; i < 20; ++i) mnuSkin[i]->setChecked(i == index);
}

void FrmMain::setBackColour(const QColor &colour)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colour);
    setPalette(pal);
    setAutoFillBackground(true);
}

// The skin itself was attached at start-up; here the menu gets its mark.
void FrmMain::loadSkinMark()
{
    QString text;
    if (!RunDbWork([&] { text = ReadSettingByPath("skin"); })) return;
    const auto number = ParseNumStrict(text);
    const auto skin = number ? WholeRoundedEven(*number, 0, 19) : std::nullopt;
    if (!skin) {
        markSkin(-1);
        ShowWarning(QStringLiteral("设置“skin”的值“%1”不是有效的皮肤编号，请从“操作界面”菜单重新选择皮肤。").arg(text));
        return;
    }
    markSkin(int(*skin));
    if (*skin == 1 || *skin == 2) setBackColour(backColourOf(int(*skin)));
}

void FrmMain::mnuSkin_Click(int index)
{
    if (index < 0 || index >= 20) return;
    try {
        WriteSettingByPath("skin", QString::number(index));
    } catch (const DbError &e) {
        markSkin(markedSkin_);
        ShowError(e.description());
        return;
    }
    markSkin(index);
    Skins::attach(index);
    setBackColour(backColourOf(index));
}
