#pragma once

#include <QDialog>
#include <QImage>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;

// Takes a member's photo with the first camera: the live picture, a grabbed
// frame saved as "<card number>.bmp" in the photo folder (setting ppath) and
// the saved picture. Without a camera it says so and takes no photo.
class frmP : public QDialog {
    Q_OBJECT
public:
    explicit frmP(QWidget *parent = nullptr);
    ~frmP() override;

    // Prepares the window for card number theID before it is shown: starts the
    // camera and reads the photo folder.
    void SetID(const QString &theID);

    // Whether a card number can name a photo file inside the photo folder (no
    // separator and no ".."); says so when it cannot.
    static bool CheckPhotoId(const QString &id);
    // The file a photo of this card number is saved in: PSave + number + ".bmp".
    QString PhotoFile() const;

    // The photo folder, ending in "/".
    QString PSave;
    // True once the operator confirmed a photo taken in this window.
    bool clOK = false;

    QWidget *P1;
    QLabel *P2;
    QLabel *lblPath;
    QPushButton *cmdPz;
    QPushButton *cmdB;
    QPushButton *cmdOK;
    QPushButton *cmdCC;

    // The frame a photo is taken from: the camera's latest picture, null when
    // there is none. Tests put a source of their own in its place.
    std::function<QImage()> GrabFrame;

public Q_SLOTS:
    void cmdPz_Click();
    void cmdB_Click();
    void cmdOK_Click();

private:
    struct Capture;
    void openCapture();
    void readFolder();
    void showFolder();

    QString id_;
    bool taken_ = false;
    std::unique_ptr<Capture> capture_;
};
