#pragma once

#include <QDialog>
#include <QSize>

class QLabel;
class QPushButton;

// Shows a picture file in a box, scaled down to fit within limit; false (and
// the box emptied) when the file is missing or holds no picture.
bool ShowPictureFile(QLabel *box, const QString &path, const QSize &limit);

// The photo viewer.
class frmVP : public QDialog {
    Q_OBJECT
public:
    explicit frmVP(QWidget *parent = nullptr);

    // The picture of the file at path; false when it names no picture.
    bool LoadPicture(const QString &path);

    QLabel *Pic;
    QPushButton *cmdOK;
};

// Shows the photo at path in the viewer. An empty path, or one that names no
// picture, is reported instead.
void ShowPhoto(QWidget *parent, const QString &path);
