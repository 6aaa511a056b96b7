/*
 * Runs CardHost against a simulated card reader: connecting with the stored settings, sending a
 * card's number to the right input box, and losing the reader. A card passes from the simulator
 * through one poll of the control to the host, which looks up the target registered for
 * CardRouteMode. The route, the simulated reader and the connect button outlive a single test, so
 * init() puts them back to a known state, next to a fresh folder, a newly registered control and
 * the key the test cards carry. Outcomes are read from the status text, the button and the
 * simulator's recorded calls.
 */
#include "CardHost.h"
#include "CardRoutes.h"
#include "ControlTimers.h"
#include "Globals.h"
#include "TestSupport.h"
#include "ctlabi.h"
#include "ctlhost.h"
#include "rfsim.h"
#include "tarnwickicrw.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

extern "C" ctl::HResult DllRegisterServer();

namespace {

// The same digits that init() stores under icpwd; a card with another key is refused.
const QByteArray kKey = QByteArray::fromHex("A0A1A2A3A4A5");

// Builds a card whose block 8, the first of sector 2 at four blocks to a sector, holds the number.
// The number is padded on the left to 32 hex digits, the 16 bytes of a block: "0000A1B2C3D4" gets
// 20 more zeros in front. The key has to go to the same sector, 2, which the host selects.
rfsim::Card memberCard(const QByteArray &number12, const QByteArray &key)
{
    rfsim::Card card = rfsim::Card::blank(0x11223344);
    card.setBlock(8, QByteArray::fromHex(number12.rightJustified(32, '0')));
    card.setKeyA(2, key);
    return card;
}

// Counts successful calls only, as the records end in " ok". The bracket in the prefix keeps a
// name from matching a longer one that starts with it.
int countCalls(const QStringList &calls, const QString &name)
{
    int n = 0;
    for (const QString &c : calls) n += c.startsWith(name + "(") && c.endsWith(" ok");
    return n;
}

} // namespace

class TstCardHost : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder_;
    QPushButton cmdConnect_;
    QString status_;

    // Returns the host even when the connection failed, so a test can examine the failure or try
    // again. The host uses the button and a callback that captures this; both belong to the test
    // object and so outlive the hosts, which are local to the tests.
    std::unique_ptr<CardHost> connectedHost()
    {
        auto host = std::make_unique<CardHost>(&cmdConnect_, [this](const QString &s) { status_ = s; });
        host->connectReader();
        return host;
    }

    // Lays a card on the reader and runs one poll of the control.
    void present(const CardHost &host, const rfsim::Card &card)
    {
        // A failing QVERIFY leaves only this helper; the calling test goes on and is still
        // reported as failed.
        QVERIFY(rfsim::placeCard(card));
        QVERIFY(PollOnce(*host.control()));
    }

private Q_SLOTS:
    void init()
    {
        folder_ = std::make_unique<TestFolder>();
        // Has to come before DllRegisterServer(), which writes to the registry named at that
        // moment.
        qputenv("MBRDESK_REGISTRY", (folder_->path() + "registry.ini").toLocal8Bit());
        QCOMPARE(DllRegisterServer(), ctl::S_OK);
        folder_->exec("update sysinfo set keyvalue = 'A0A1A2A3A4A5' where infokey = 'icpwd'");
        rfsim::setPlugged(true);
        rfsim::removeCard();
        cmdConnect_.show();
        CardRouteMode = RouteNone;
    }
    void cleanup()
    {
        folder_.reset();
        qunsetenv("MBRDESK_REGISTRY");
    }

    void connectsWithTheSettingsOfTheMoment()
    {
        // Recording starts before the host exists, so that opening the reader is caught as the
        // first call.
        rfsim::startRecording();
        auto host = connectedHost();
        QCOMPARE(status_, QString("IC卡刷卡器连接成功。"));
        QVERIFY(cmdConnect_.isHidden());
        const QStringList calls = rfsim::takeCalls();
        QCOMPARE(countCalls(calls, "RfBeep"), 1);
        QCOMPARE(calls.first(), QString("RfOpenReader(1,9600) ok"));
        QCOMPARE(host->control()->property(tarnwick::DispSector).toInt(), 2);
    }

    // Each setting that stands in the way of a connection is named.
    void badReaderSettings_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        const QString badKey = "IC卡设置中的IC卡密码不是12位十六进制数字（0-9、A-F），请先在IC卡设置中设置IC卡密码！";
        QTest::newRow("port not a number") << "ckh" << "COM1" << "IC卡设置中的串口号不是有效的数字，请先在IC卡设置中设置串口号！";
        QTest::newRow("baud empty") << "bt" << "" << "IC卡设置中的波特率不是有效的数字，请先在IC卡设置中设置波特率！";
        QTest::newRow("card key of 6 digits") << "icpwd" << "A0A1A2" << badKey;
        // Twelve characters, but G is no hex digit, so checking the length is not enough; the row
        // above has valid digits and fails on length.
        QTest::newRow("card key with a letter past F") << "icpwd" << "A0A1A2A3A4AG" << badKey;
    }
    void badReaderSettings()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, message);
        folder_->exec("update sysinfo set keyvalue = ? where infokey = ?", {value, key});
        MsgRecorder rec;
        rec.answer();
        auto host = connectedHost();
        QCOMPARE(status_, QString("IC卡刷卡器连接失败！"));
        QVERIFY(!cmdConnect_.isHidden());
        QCOMPARE(rec.texts(), QStringList{message});
        QCOMPARE(rfsim::openHandleCount(), 0);
    }

    void unpluggedReaderFailsAndCanRetry()
    {
        rfsim::setPlugged(false);
        auto host = connectedHost();
        QCOMPARE(status_, QString("IC卡刷卡器连接失败！"));
        QVERIFY(!cmdConnect_.isHidden());
        QCOMPARE(rfsim::openHandleCount(), 0);
        rfsim::setPlugged(true);
        // The retry uses the same host, so a failed attempt must not leave it in a state that
        // blocks the next one.
        host->connectReader();
        QCOMPARE(status_, QString("IC卡刷卡器连接成功。"));
    }

    void unregisteredControl()
    {
        // Switches to a registry file without entries after init() has registered the control
        // elsewhere. The control cannot be created, so control() stays null.
        qputenv("MBRDESK_REGISTRY", (folder_->path() + "empty-registry.ini").toLocal8Bit());
        MsgRecorder rec;
        rec.answer();
        auto host = connectedHost();
        QVERIFY(!host->control());
        QCOMPARE(status_, QString("IC卡刷卡器连接失败！"));
        QVERIFY(rec.lastText().startsWith("无法载入IC卡读写控件："));
    }

    void routes_data()
    {
        QTest::addColumn<int>("route");
        QTest::addColumn<QString>("target");  // "search", "fill", "gone" or "none"
        QTest::newRow("0 ignores cards") << 0 << "none";
        QTest::newRow("1 desk search") << 1 << "search";
        QTest::newRow("2 member query") << 2 << "search";
        QTest::newRow("3 new member card") << 3 << "fill";
        QTest::newRow("4 transfer target") << 4 << "search";
        for (int r = 5; r <= 7; ++r) QTest::newRow(qPrintable(QString("%1 report search").arg(r))) << r << "search";
        QTest::newRow("8 transfer out box") << 8 << "fill";
        QTest::newRow("9 transfer in box") << 9 << "fill";
        for (int r = 10; r <= 13; ++r) QTest::newRow(qPrintable(QString("%1 search").arg(r))) << r << "search";
        QTest::newRow("14 lost card new id") << 14 << "fill";
        QTest::newRow("window closed: dropped") << 4 << "gone";
        QTest::newRow("outside the table") << 15 << "none";
    }
    void routes()
    {
        QFETCH(int, route);
        QFETCH(QString, target);
        auto host = connectedHost();
        auto box = std::make_unique<QLineEdit>("old text");
        int searches = 0;
        // A "fill" target gets an empty function: its box receives the number and no search
        // follows. A "none" route has no target registered at all.
        if (target != "none")
            RegisterCardTarget(route, box.get(), target == "fill" ? std::function<void()>() : [&searches] { ++searches; });
        // The target stays registered while its box is destroyed, as when a window closes. The
        // card must then be dropped without a search.
        if (target == "gone") box.reset();
        CardRouteMode = route;
        // Started after connecting, so the beep of the connection is not counted.
        rfsim::startRecording();
        present(*host, memberCard("0000A1B2C3D4", kKey));
        const QStringList calls = rfsim::takeCalls();
        // Every route but 0 beeps once, even 15, which has no target, and the one whose box is
        // gone: the beep tells that a card was read, not that its number was used.
        QCOMPARE(countCalls(calls, "RfBeep"), route >= 1 ? 1 : 0);
        if (box) QCOMPARE(box->text(), target == "none" ? QString("old text") : QString("0000A1B2C3D4"));
        QCOMPARE(searches, target == "search" ? 1 : 0);
        // The card lying on the reader is not reported again.
        QVERIFY(PollOnce(*host->control()));
        QCOMPARE(searches, target == "search" ? 1 : 0);
        CardRouteMode = RouteNone;
    }

    // One saved value, not a stack: a dialog over a report overwrites the saved
    // route, so after both have closed the report's route is still in force.
    void oneSavedRouteNotAStack()
    {
        // The report scope saves RouteDeskSearch; the dialog scope then saves RouteExchangeReport
        // over it. Both destructors restore RouteExchangeReport, so the desk route does not come
        // back.
        CardRouteMode = RouteDeskSearch;
        {
            CardRouteScope report(RouteExchangeReport);
            {
                CardRouteScope dialog(RouteNone);
                QCOMPARE(CardRouteMode, int(RouteNone));
            }
            QCOMPARE(CardRouteMode, int(RouteExchangeReport));
        }
        QCOMPARE(CardRouteMode, int(RouteExchangeReport));
        QCOMPARE(SavedCardRouteMode, int(RouteExchangeReport));
    }

    void refusedKeyIsIgnored()
    {
        auto host = connectedHost();
        QLineEdit box("desk");
        int searches = 0;
        RegisterCardTarget(RouteDeskSearch, &box, [&searches] { ++searches; });
        CardRouteMode = RouteDeskSearch;
        rfsim::startRecording();
        present(*host, memberCard("0000A1B2C3D4", QByteArray(6, '\x11')));
        QCOMPARE(countCalls(rfsim::takeCalls(), "RfBeep"), 0);
        QCOMPARE(box.text(), QString("desk"));
        QCOMPARE(searches, 0);
    }

    // Here the control's own timer runs: it polls once the reader is connected,
    // and again after the host has handled a card.
    void runningPollReadsEachPresentation()
    {
        auto host = connectedHost();
        QLineEdit box;
        int searches = 0;
        RegisterCardTarget(RouteDeskSearch, &box, [&searches] { ++searches; });
        CardRouteMode = RouteDeskSearch;
        QVERIFY(rfsim::placeCard(memberCard("0000A1B2C3D4", kKey)));
        QTRY_COMPARE(searches, 1);
        // The second card replaces the first without the reader being empty in between, and its
        // different number must still count as a new presentation.
        QVERIFY(rfsim::placeCard(memberCard("0000A1B2C3D5", kKey)));
        QTRY_COMPARE(searches, 2);
        QCOMPARE(box.text(), QString("0000A1B2C3D5"));
    }

    void readerLostShowsTheButton()
    {
        auto host = connectedHost();
        QVERIFY(cmdConnect_.isHidden());
        rfsim::setPlugged(false);
        QVERIFY(CheckReaderOnce(*host->control()));
        QCOMPARE(status_, QString("IC卡刷卡器连接已断开。"));
        QVERIFY(!cmdConnect_.isHidden());
        QCOMPARE(rfsim::openHandleCount(), 0);
    }

    void hostLeavesNoReaderOpen()
    {
        {
            auto host = connectedHost();
            QCOMPARE(rfsim::openHandleCount(), 1);
        }
        QCOMPARE(rfsim::openHandleCount(), 0);
    }

    void cardNumberIsTheLast12()
    {
        // right(12) cuts the expected text to the last 12 digits too, so the second line expects
        // "AABBCCDDEEFF". Text shorter than 12 comes back whole.
        QCOMPARE(CardNumberOfBlock("000000000000000000000000A1B2C3D4"), QString("0000A1B2C3D4").right(12));
        QCOMPARE(CardNumberOfBlock("00112233445566778899AABBCCDDEEFF"), QString("8899AABBCCDDEEFF").right(12));
        QCOMPARE(CardNumberOfBlock("ABC"), QString("ABC"));
    }
};

QTEST_MAIN(TstCardHost)
#include "tst_cardhost.moc"
