/*
 * Keeps a fixed table of skins and loads one as the application's style sheet. An index is a
 * position in kSkins, and attach() relies on fileName() to turn an index outside it into an empty
 * name.
 */
#include "Skins.h"

#include "ProgramFolder.h"

#include <QApplication>
#include <QFile>

namespace {

struct Skin {
    const char *caption;
    const char *file;
};

// Callers select by position, so inserting or moving a row changes which skin an index means.
const Skin kSkins[] = {
    {"默认皮肤", "default.qss"},     {"蓝色经典", "blue-classic.qss"}, {"蓝色世界", "blue-world.qss"},
    {"橘银绕体", "orange-silver.qss"}, {"灰色享受", "grey-comfort.qss"}, {"酷酷灰色", "cool-grey.qss"},
    {"XP绿色", "xp-green.qss"},       {"灰银世界", "grey-silver.qss"},  {"Longhorn", "longhorn.qss"},
    {"浅蓝地带", "light-blue.qss"},   {"Pixos界面", "pixos.qss"},       {"Royale", "royale.qss"},
    {"Storm", "storm.qss"},           {"Aero", "aero.qss"},             {"灰蓝界面", "grey-blue.qss"},
    {"灰黑界面", "grey-black.qss"},   {"Compact", "compact.qss"},       {"Dark Royale", "dark-royale.qss"},
    {"Dogmax", "dogmax.qss"},         {"淡灰蓝", "pale-grey-blue.qss"},
};

} // namespace

namespace Skins {

int count()
{
    return int(std::size(kSkins));
}

QString caption(int index)
{
    return index >= 0 && index < count() ? QString::fromUtf8(kSkins[index].caption) : QString();
}

QString fileName(int index)
{
    return index >= 0 && index < count() ? QString::fromLatin1(kSkins[index].file) : QString();
}

void attach(int index)
{
    const QString name = fileName(index);
    if (name.isEmpty()) return;
    QFile f(ProgramFolder::resource("skins/" + name));
    if (!f.open(QIODevice::ReadOnly)) return;
    // This replaces the sheet set before, so skins do not add up. It needs a QApplication to
    // exist.
    qApp->setStyleSheet(QString::fromUtf8(f.readAll()));
}

} // namespace Skins
