/*
 * Gives tests a private program folder, scripted message boxes and helpers for modal windows,
 * skins and images. TestFolder saves the globals, points the program at its folder and restores
 * the globals on destruction. Message boxes go through one hook, which a MsgRecorder replaces and
 * later hands back.
 */
#include "TestSupport.h"

#include "DeployConfig.h"
#include "Globals.h"
#include "Skins.h"
#include "db/Engine.h"
#include "db/Schema.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <tuple>

namespace {

// A tuple of references: assigning to it writes the globals themselves. Only globals listed here
// are saved and restored.
auto deskGlobals()
{
    return std::tie(OperatorName, OperatorRights, LoginTime, DecimalPlaces, CardType, PrinterName, TicketTitle1,
                    TicketTitle2, TicketFoot1, TicketFoot2, TicketCopies, DrawerPort, YuanPerPoint, CardRouteMode,
                    SavedCardRouteMode, isChongzhiOpen, isSpxfOpen, isZhijieXfOpen, isDhjfOpen, isExitOK,
                    SmsAccountId, SmsPassword);
}

// Building the schema takes most of a test folder's time: build it once, copy it.
QString templateDatabase()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.path() + "/kqdb.zdb";
        createDatabase(file, TestFolder::password(), TestFolder::adminPassword());
        return file;
    }();
    return path;
}

} // namespace

TestFolder::TestFolder(bool withDatabase)
{
    // std::tuple(v...) copies the values; keeping the references would save nothing. This must
    // come before a global is changed below.
    restoreGlobals_ = [saved = std::apply([](const auto &...v) { return std::tuple(v...); }, deskGlobals())] {
        deskGlobals() = saved;
    };
    qputenv("MBRDESK_HOME", dir_.path().toLocal8Bit());
    {
        // The inner scope destroys the QSettings, which writes the file to disk before reload()
        // runs.
        QSettings ini(path() + "mbrdesk.ini", QSettings::IniFormat);
        ini.setValue("DbPassword", password());
        ini.setValue("AdminDefaultPassword", adminPassword());
    }
    DeployConfig::reload();
    if (withDatabase && !QFile::copy(templateDatabase(), dbPath()))
        qFatal("cannot copy the test database to %s", qPrintable(dbPath()));
    SetDatabasePath(path());
}

TestFolder::~TestFolder()
{
    // Closing happens here because dir_ removes the folder right after this body.
    CloseDb();
    Connection::closeForReal();
    restoreGlobals_();
}

QString TestFolder::path() const
{
    return dir_.path() + "/";
}

QString TestFolder::dbPath() const
{
    return path() + "kqdb.zdb";
}

void TestFolder::exec(const QString &sql, const QVariantList &params) const
{
    Connection conn;
    conn.open(dbPath(), password());
    conn.exec(sql, params);
}

QVariant TestFolder::scalar(const QString &sql, const QVariantList &params) const
{
    Connection conn;
    conn.open(dbPath(), password());
    return conn.scalar(sql, params);
}

namespace {

// Outside a recorder a box would wait for a person who is not there: fail instead.
const bool noUnscriptedBoxes = [] {
    // Runs during static initialisation, so this hook is in place before a test creates its first
    // recorder.
    SetMsgHook([](const MsgRequest &request) {
        QTest::qFail(qPrintable("message box outside a recorder: " + request.text), __FILE__, __LINE__);
        return QMessageBox::Cancel;
    });
    return true;
}();

} // namespace

MsgRecorder::MsgRecorder() : previous_(CurrentMsgHook())
{
    SetMsgHook([this](const MsgRequest &request) {
        shown << request;
        // The box is already in shown, so texts() lists even an unscripted one.
        if (script_.isEmpty()) {
            QTest::qFail(qPrintable("unexpected message box: " + request.text), __FILE__, __LINE__);
            return QMessageBox::Cancel;
        }
        return script_.takeFirst();
    });
}

MsgRecorder::~MsgRecorder()
{
    SetMsgHook(previous_);
}

MsgRecorder &MsgRecorder::answer(QMessageBox::StandardButton button)
{
    script_ << button;
    return *this;
}

QStringList MsgRecorder::texts() const
{
    QStringList t;
    for (const auto &r : shown) t << r.text;
    return t;
}

void OnNextModal(std::function<void(QWidget *)> action)
{
    // Polls every 10 ms: exec() of a modal window blocks its caller, but its event loop still runs
    // timers. Call this before opening the window.
    auto *timer = new QTimer;
    auto *clock = new QElapsedTimer;
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, clock, action] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            // Stopped before the action, which may run an event loop of its own where the timer
            // would fire again and use the deleted clock.
            timer->stop();
            timer->deleteLater();
            delete clock;
            action(modal);
        } else if (clock->elapsed() > 5000) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            QTest::qFail("no modal window opened", __FILE__, __LINE__);
        }
    });
    timer->start(10);
}

void AddSkinRows()
{
    QTest::addColumn<QString>("file");
    for (int i = 0; i < Skins::count(); ++i) QTest::newRow(qPrintable(Skins::fileName(i))) << Skins::fileName(i);
}

void AttachSkinFile(const QString &file)
{
    QFile f(QString(MBRDESK_RESOURCES_DIR) + "/skins/" + file);
    // On failure this returns from this function only; the calling test goes on.
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(file));
    qApp->setStyleSheet(QString::fromUtf8(f.readAll()));
}

QRgb MostFrequentColour(const QImage &image, const QRect &part)
{
    QHash<QRgb, int> counts;
    // bottom() and right() are inclusive: a part 3 wide and 2 high at 0,0 covers x 0 to 2 and y 0
    // to 1.
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x) ++counts[image.pixel(x, y)];
    QRgb frequent = 0;
    // value() gives 0 for a colour not counted, so the starting colour 0 wins only if it occurs or
    // the part is empty. Ties go to whichever the hash yields first.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(frequent)) frequent = it.key();
    return frequent;
}
