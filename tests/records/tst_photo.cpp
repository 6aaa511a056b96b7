// Member photos: the capture window's folder and files, the viewer and the
// member editor's photo buttons.
#include "FrmAddmem.h"
#include "Globals.h"
#include "MemberToolWindows.h"
#include "OpenFile.h"
#include "ShellOpen.h"
#include "TestSupport.h"
#include "WindowRegistry.h"
#include "frmP.h"
#include "frmVP.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Reads the setting straight from the database, so a test sees what was stored and not what a
// window holds in memory.
QString ppath(const TestFolder &folder)
{
    return folder.scalar("select keyvalue from sysinfo where infokey = 'ppath'").toString();
}

// One plain colour per frame, so a single pixel of the saved file tells which frame it came from.
QImage filled(Qt::GlobalColor colour)
{
    QImage image(32, 24, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Joins the name directly to folder.path(), which relies on that path ending in a slash. The
// format is passed by name, so the content is PNG whatever the extension says.
QString writePicture(const TestFolder &folder, const QString &name)
{
    const QString path = folder.path() + name;
    filled(Qt::green).save(path, "PNG");
    return path;
}

} // namespace

class TstPhoto : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        RegisterMemberToolWindows();
    }

    void photoFolderSetting()
    {
        TestFolder folder;
        const QString photoFolder = folder.path() + "photo/";
        {
            // SetID alone is enough to settle the folder: without a click, PSave, the label and
            // the stored setting have to agree on photo/ under the data folder.
            frmP w;
            w.SetID("C1");
            QCOMPARE(w.PSave, photoFolder);
            QCOMPARE(w.lblPath->text(), "照片保存路径：" + photoFolder);
        }
        QCOMPARE(ppath(folder), photoFolder);

        const QString chosen = folder.path() + "pics";
        // Answers only the exact prompt. Any other prompt gets an empty string, which the window
        // takes as a cancelled choice, so a changed prompt text fails the PSave check below. The
        // hook returns the folder without a final slash, and the window has to add it.
        HookGuard browse(SetBrowseFolderHook, [&](const QString &prompt) {
            return prompt == "请选择会员照片保存路径：" ? chosen : QString();
        });
        frmP w;
        w.SetID("C1");
        w.cmdB->click();
        QCOMPARE(w.PSave, chosen + "/");
        QCOMPARE(w.lblPath->text(), "照片保存路径：" + chosen + "/");
        QCOMPARE(ppath(folder), chosen + "/");
        // An empty answer stands for a cancelled choice. The folder chosen before must stay in
        // sysinfo.
        SetBrowseFolderHook([](const QString &) { return QString(); });
        w.cmdB->click();
        QCOMPARE(ppath(folder), chosen + "/");

        // A new window for another card starts with the chosen folder: the setting belongs to the
        // installation, not to one card.
        frmP later;
        later.SetID("C2");
        QCOMPARE(later.PSave, chosen + "/");
    }

    void takingPhotos()
    {
        TestFolder folder;
        MsgRecorder rec;
        frmP w;
        w.SetID("C1");
        const QString file = w.PSave + "C1.bmp";
        QColor colour;
        // The lambda holds colour by reference. On the first click colour is still an invalid
        // QColor, not equal to red, so a red frame is returned. Once it is set to red, the second
        // click gets a blue one.
        w.GrabFrame = [&colour] { return filled(colour == Qt::red ? Qt::blue : Qt::red); };
        w.cmdPz->click();
        colour = Qt::red;
        w.cmdPz->click();
        QVERIFY(rec.shown.isEmpty());
        QVERIFY(QFile::exists(file));
        // Blue is the second frame: taking another photo overwrites the card's file without a
        // question, as the empty recorder shows. BMP keeps pixels unchanged, so an exact
        // comparison holds.
        QCOMPARE(QImage(file).pixelColor(0, 0), QColor(Qt::blue));
        QVERIFY(!w.P2->pixmap().isNull());
        w.cmdOK->click();
        QVERIFY(w.clOK);
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }

    void noPhotoTaken_data()
    {
        QTest::addColumn<bool>("frame");      // the camera gives a picture
        QTest::addColumn<bool>("writable");   // the folder can be written
        QTest::newRow("no camera picture") << false << true;
        QTest::newRow("folder cannot be written") << true << false;
    }
    void noPhotoTaken()
    {
        QFETCH(bool, frame);
        QFETCH(bool, writable);
        TestFolder folder;
        if (!writable) {
            // A plain file takes the name that the photo path needs as a folder. Nothing can then
            // be created at blocked/sub/, without depending on the access rights of the account
            // that runs the test.
            QFile blocker(folder.path() + "blocked");
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            folder.exec("update sysinfo set keyvalue = ? where infokey = 'ppath'", {folder.path() + "blocked/sub/"});
        }
        MsgRecorder rec;
        // Two boxes are expected, so two answers are queued: one for the failed shot and one for
        // OK being refused.
        rec.answer().answer();
        frmP w;
        w.SetID("C1");
        // A null QImage stands for a camera that delivers nothing.
        w.GrabFrame = [frame] { return frame ? filled(Qt::red) : QImage(); };
        w.cmdPz->click();
        QCOMPARE(rec.shown.size(), 1);
        QCOMPARE(rec.shown[0].icon, frame ? QMessageBox::Critical : QMessageBox::Warning);
        // The text is compared only when P1 holds the lblNoCamera label. Without that label the
        // icon alone is checked, so the row does not depend on the cameras of the machine.
        if (!frame && w.P1->findChild<QLabel *>("lblNoCamera"))
            QCOMPARE(rec.shown[0].text, QString("没有可用的摄像头，无法拍照！"));
        // A failed shot must not count as a photo: OK is refused, and neither clOK nor the dialog
        // result reports success.
        w.cmdOK->click();
        QCOMPARE(rec.lastText(), QString("请先拍照！"));
        QVERIFY(!w.clOK);
        QVERIFY(w.result() != int(QDialog::Accepted));
        QVERIFY(!QFile::exists(w.PSave + "C1.bmp"));
    }

    // Every photo file stays inside the photo folder.
    void cardNumbersThatCannotNameAFile_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("refused");
        QTest::newRow("parent folder") << "../x" << true;
        QTest::newRow("separator") << "a/b" << true;
        QTest::newRow("other separator") << "a\\b" << true;
        QTest::newRow("two dots") << ".." << true;
        // A single dot is harmless in a file name, so the refusal has to look for two dots in a
        // row.
        QTest::newRow("one dot") << "1.5" << false;
    }
    void cardNumbersThatCannotNameAFile()
    {
        QFETCH(QString, id);
        QFETCH(bool, refused);
        const QString refusal = "卡号中含有“/”、“\\”或“..”，不能用作照片文件名！";
        TestFolder folder;
        FrmAddmem editor;
        editor.txtID->setText(id);
        {
            MsgRecorder rec;
            if (refused) {
                rec.answer();
            } else {
                // An accepted card number opens the capture window, and the click does not return
                // until that window closes. The handler therefore has to be in place before the
                // click.
                OnNextModal([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
            }
            editor.cmdPz->click();
            QCOMPARE(rec.texts(), refused ? QStringList{refusal} : QStringList{});
        }
        // The capture window refuses it as well.
        MsgRecorder rec;
        if (refused) rec.answer();
        frmP w;
        w.SetID(id);
        w.GrabFrame = [] { return filled(Qt::red); };
        w.cmdPz->click();
        QCOMPARE(rec.texts(), refused ? QStringList{refusal} : QStringList{});
        // PhotoFile() is asked for the path in both cases: a refused number must leave nothing
        // there, while 1.5 must have its file.
        QCOMPARE(QFile::exists(w.PhotoFile()), !refused);
        // This is where "../x" would land: photo/ plus ../x.bmp resolves to x.bmp in the data
        // folder, one level above the photos.
        QVERIFY(!QFile::exists(folder.path() + "x.bmp"));
    }

    void editorTakesACapturedPhoto()
    {
        TestFolder folder;
        FrmAddmem editor;
        {
            MsgRecorder rec;
            rec.answer();
            // No handler for a modal window is set here, because an empty card number has to be
            // refused before the capture window opens.
            editor.cmdPz->click();
            QCOMPARE(rec.texts(), QStringList{"请先输入卡号！"});
        }
        // The blanks around the number must not reach the file name: " C9 " gives C9.bmp.
        editor.txtID->setText(" C9 ");
        OnNextModal([](QWidget *modal) {
            auto *camera = qobject_cast<frmP *>(modal);
            QVERIFY(camera);
            camera->GrabFrame = [] { return filled(Qt::red); };
            camera->cmdPz->click();
            camera->cmdOK->click();
        });
        editor.cmdPz->click();
        QCOMPARE(editor.PhotoPath, folder.path() + "photo/C9.bmp");
        QVERIFY(QFile::exists(editor.PhotoPath));

        // Cancelled after a photo: the file stays, the path does not change.
        editor.PhotoPath = "kept";
        OnNextModal([](QWidget *modal) {
            auto *camera = qobject_cast<frmP *>(modal);
            camera->GrabFrame = [] { return filled(Qt::blue); };
            camera->cmdPz->click();
            camera->cmdCC->click();
        });
        editor.cmdPz->click();
        QCOMPARE(editor.PhotoPath, QString("kept"));
        // The file is blue, so the second shot replaced the red one at the moment it was taken,
        // before the window was cancelled.
        QCOMPARE(QImage(folder.path() + "photo/C9.bmp").pixelColor(0, 0), QColor(Qt::blue));
    }

    void editorStoresAChosenFile()
    {
        TestFolder folder;
        const QString picture = writePicture(folder, "face.png");
        FrmAddmem editor;
        editor.txtID->setText("P1");
        editor.txtName->setText("n");
        // Gives the picture only for the expected title. Under another title the hook acts like a
        // cancelled dialog, and PhotoPath would not match.
        HookGuard openFile(SetOpenFileHook, [&](const QString &title) { return title == "选择照片" ? picture : QString(); });
        editor.cmdXzzp->click();
        QCOMPARE(editor.PhotoPath, picture);
        MsgRecorder rec;
        editor.cmdSave_Click();
        QVERIFY(rec.shown.isEmpty());
        // The member row holds the path of the picture exactly as it was chosen.
        QCOMPARE(folder.scalar("select photo from mber where id = 'P1'").toString(), picture);

        // Cancelling the file dialog empties PhotoPath, unlike cancelling the capture window,
        // which keeps it. PhotoPath is filled again before each of the two clicks so that the
        // clearing can be seen.
        SetOpenFileHook([](const QString &) { return QString(); });
        editor.PhotoPath = picture;
        editor.cmdXzzp->click();
        QVERIFY(editor.PhotoPath.isEmpty());
        editor.PhotoPath = picture;
        editor.cmdQczp->click();
        QVERIFY(editor.PhotoPath.isEmpty());
    }

    void viewer_data()
    {
        QTest::addColumn<QString>("file");     // "" = no photo path
        // True means that a real picture is written. For notes.png it is false although a file of
        // that name exists, because the test body fills it with text.
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("message");  // "" = the viewer opens
        QTest::newRow("picture") << "face.png" << true << "";
        QTest::newRow("no path") << "" << false << "照片为空！";
        QTest::newRow("missing file") << "gone.png" << false << "照片文件不存在或不是图片：";
        QTest::newRow("not a picture") << "notes.png" << false << "照片文件不存在或不是图片：";
    }
    void viewer()
    {
        QFETCH(QString, file);
        QFETCH(bool, exists);
        QFETCH(QString, message);
        TestFolder folder;
        const QString path = file.isEmpty() ? QString() : folder.path() + file;
        if (exists) writePicture(folder, file);
        if (file == "notes.png") {
            QFile notes(path);
            QVERIFY(notes.open(QIODevice::WriteOnly));
            notes.write("not a picture");
        }
        folder.exec("insert into mber (id, photo) values ('V1', ?)", {path});
        // Each row runs through two entries. From the desk the path comes from the member's row in
        // mber; in the editor it comes from PhotoPath, which has not been saved.
        for (const bool fromDesk : {true, false}) {
            MsgRecorder rec;
            bool opened = false;
            if (message.isEmpty()) {
                OnNextModal([&opened](QWidget *modal) {
                    auto *viewer = qobject_cast<frmVP *>(modal);
                    QVERIFY(viewer);
                    // A window without a loaded picture does not count as opened, and if no viewer
                    // appears the flag stays false and the comparison below fails.
                    opened = !viewer->Pic->pixmap().isNull();
                    viewer->cmdOK->click();
                });
            } else {
                rec.answer();
            }
            if (fromDesk) {
                Open::frmVP(nullptr, "V1");
            } else {
                FrmAddmem editor;
                editor.PhotoPath = path;
                editor.cmdVP->click();
            }
            QCOMPARE(opened, message.isEmpty());
            // Only the start is compared, since the message about the file ends in a colon here
            // and may go on after it.
            if (!message.isEmpty()) QVERIFY(rec.lastText().startsWith(message));
        }
    }
};

QTEST_MAIN(TstPhoto)
#include "tst_photo.moc"
