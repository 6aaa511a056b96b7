#include "frmVP.h"

#include "Forms.h"
#include "MsgBox.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QSize ViewerLimit(800, 600);

} // namespace

bool ShowPictureFile(QLabel *box, const QString &path, const QSize &limit)
{
    QPixmap picture;
    if (path.isEmpty() || !picture.load(path)) {
        box->clear();
        return false;
    }
    if (picture.width() > limit.width() || picture.height() > limit.height())
        picture = picture.scaled(limit, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    box->setPixmap(picture);
    return true;
}

frmVP::frmVP(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmVP");
    setWindowTitle(QStringLiteral("查看照片"));
    Pic = MakeLabel(this, "Pic");
    Pic->setAlignment(Qt::AlignCenter);
    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("确定(&O)"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Pic, 1);
    layout->addLayout(ButtonRow({cmdOK}));
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

bool frmVP::LoadPicture(const QString &path)
{
    return ShowPictureFile(Pic, path, ViewerLimit);
}

void ShowPhoto(QWidget *parent, const QString &path)
{
    if (path.isEmpty()) {
        ShowWarning(QStringLiteral("照片为空！"));
        return;
    }
    frmVP viewer(parent);
    if (!viewer.LoadPicture(path)) {
        ShowWarning(QStringLiteral("照片文件不存在或不是图片：") + path);
        return;
    }
    viewer.exec();
}
