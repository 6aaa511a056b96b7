#include "frmP.h"

#include "DbWork.h"
#include "DeployConfig.h"
#include "Forms.h"
#include "Globals.h"
#include "MsgBox.h"
#include "ShellOpen.h"
#include "frmVP.h"

#include <QCamera>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

namespace {

const QSize PreviewSize(320, 240);
const QString PathCaption = QStringLiteral("照片保存路径：");
const QString DefaultFolderValue = QStringLiteral("defpath");

QString defaultFolder()
{
    return DeployConfig::programFolder() + "photo/";
}

QString withSlash(const QString &folder)
{
    return folder.endsWith('/') ? folder : folder + '/';
}

} // namespace

// The camera feeding the preview; the latest frame is kept for a grab.
struct frmP::Capture {
    QCamera camera;
    QMediaCaptureSession session;
    QVideoFrame lastFrame;
    explicit Capture(const QCameraDevice &device) : camera(device) {}
};

frmP::frmP(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmP");
    setWindowTitle(QStringLiteral("会员拍照"));

    P1 = new QWidget(this);
    P1->setObjectName("P1");
    P1->setMinimumSize(PreviewSize);
    new QVBoxLayout(P1);
    P2 = MakeLabel(this, "P2");
    P2->setMinimumSize(PreviewSize);
    P2->setAlignment(Qt::AlignCenter);
    P2->setFrameShape(QFrame::Box);
    lblPath = MakeLabel(this, "lblPath", PathCaption);
    cmdPz = MakeButton(this, "cmdPz", QStringLiteral("拍照(&P)"));
    cmdB = MakeButton(this, "cmdB", QStringLiteral("更改(&B)..."));
    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("确定(&O)"));
    cmdCC = MakeButton(this, "cmdCC", QStringLiteral("取消(&C)"));

    auto *pictures = new QHBoxLayout;
    pictures->addWidget(P1);
    pictures->addWidget(P2);
    auto *folder = new QHBoxLayout;
    folder->addWidget(lblPath, 1);
    folder->addWidget(cmdB);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(pictures);
    layout->addLayout(folder);
    layout->addLayout(ButtonRow({cmdPz, cmdOK, cmdCC}));

    connect(cmdPz, &QPushButton::clicked, this, &frmP::cmdPz_Click);
    connect(cmdB, &QPushButton::clicked, this, &frmP::cmdB_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmP::cmdOK_Click);
    connect(cmdCC, &QPushButton::clicked, this, &QDialog::reject);

    GrabFrame = [this] { return capture_ ? capture_->lastFrame.toImage() : QImage(); };
}

frmP::~frmP()
{
    if (capture_) capture_->camera.stop();
}

bool frmP::CheckPhotoId(const QString &id)
{
    if (!id.contains('/') && !id.contains('\\') && !id.contains(QStringLiteral(".."))) return true;
    ShowWarning(QStringLiteral("卡号中含有“/”、“\\”或“..”，不能用作照片文件名！"));
    return false;
}

QString frmP::PhotoFile() const
{
    return PSave + id_ + ".bmp";
}

void frmP::SetID(const QString &theID)
{
    id_ = theID;
    clOK = false;
    taken_ = false;
    openCapture();
    readFolder();
    showFolder();
}

void frmP::openCapture()
{
    if (capture_) return;
    // Asking for the cameras first: a capture session without one only
    // complains on the console.
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull()) {
        auto *none = new QLabel(QStringLiteral("没有可用的摄像头"), P1);
        none->setObjectName("lblNoCamera");
        none->setAlignment(Qt::AlignCenter);
        P1->layout()->addWidget(none);
        return;
    }
    capture_ = std::make_unique<Capture>(device);
    auto *preview = new QVideoWidget(P1);
    P1->layout()->addWidget(preview);
    capture_->session.setCamera(&capture_->camera);
    capture_->session.setVideoOutput(preview);
    connect(preview->videoSink(), &QVideoSink::videoFrameChanged, this,
            [this](const QVideoFrame &frame) { capture_->lastFrame = frame; });
    capture_->camera.start();
}

void frmP::readFolder()
{
    PSave = defaultFolder();
    RunDbWork([&] {
        Connection conn;
        conn.open(ConnStr);
        Recordset rs;
        rs.open("select keyvalue from sysinfo where infokey = 'ppath'", conn);
        if (rs.eof()) return;
        const QString stored = rs.text("keyvalue");
        rs.close();
        if (stored == DefaultFolderValue)
            conn.exec("update sysinfo set keyvalue = ? where infokey = 'ppath'", {PSave});
        else if (!stored.isEmpty())
            PSave = withSlash(stored);
    });
}

void frmP::showFolder()
{
    lblPath->setText(PathCaption + PSave);
}

void frmP::cmdPz_Click()
{
    if (!CheckPhotoId(id_)) return;
    QDir().mkpath(PSave);
    const QImage frame = GrabFrame();
    if (frame.isNull()) {
        ShowWarning(capture_ ? QStringLiteral("摄像头还没有画面，请稍后再拍！")
                             : QStringLiteral("没有可用的摄像头，无法拍照！"));
        return;
    }
    const QString file = PhotoFile();
    if (!frame.save(file, "BMP") || !ShowPictureFile(P2, file, PreviewSize)) {
        ShowError(QStringLiteral("照片无法保存到：") + file);
        return;
    }
    taken_ = true;
}

void frmP::cmdB_Click()
{
    const QString chosen = BrowseFolder(this, QStringLiteral("请选择会员照片保存路径："));
    if (chosen.isEmpty()) return;
    const QString folder = withSlash(chosen);
    if (!RunDbWork([&] {
            Connection conn;
            conn.open(ConnStr);
            conn.exec("update sysinfo set keyvalue = ? where infokey = 'ppath'", {folder});
        }))
        return;
    PSave = folder;
    showFolder();
}

void frmP::cmdOK_Click()
{
    if (!taken_) {
        ShowWarning(QStringLiteral("请先拍照！"));
        return;
    }
    clOK = true;
    accept();
}
