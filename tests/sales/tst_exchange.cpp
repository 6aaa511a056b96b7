// Points exchange of the desk member: the points checks and the record.
#include "FrmDHJF.h"
#include "FrmMain.h"
#include "Globals.h"
#include "ReturnWindows.h"
#include "TestSupport.h"
#include "WindowRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

// Redeems points of M1, who starts each case with 120, by confirming the window directly or by
// opening it from the desk. Each outcome is checked in three places that must agree: the member's
// points, the number of dhjl records and the window's IsOK.
class TstExchange : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> db;
    std::unique_ptr<FrmMain> main;

    int points() { return db->scalar("select jf from mber where id = 'M1'").toInt(); }
    int records() { return db->scalar("select count(*) from dhjl").toInt(); }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<TestFolder>();
        db->exec("insert into mber (id, name, lv, st, ye, jf) values ('M1', '李四', '银卡', 0, 0, 120)");
        OperatorName = "admin";
        OperatorRights = "111111111111";
        main = std::make_unique<FrmMain>();
        MsgRecorder rec;
        main->ShowMber("M1");
    }
    void cleanup()
    {
        // Some tests register the real window here. The slot is global, so it is emptied to keep
        // one test from depending on another.
        Open::FrmDHJF = nullptr;
        main.reset();
        db.reset();
    }

    void redeem_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");  // "" = redeemed
        QTest::addColumn<int>("left");
        const QString notPositive = "兑换的积分必须大于0！";
        QTest::newRow("all of them") << "120" << "" << 0;
        // The fraction is dropped before posting: 50.9 takes 50 points, which leaves 70, and the
        // record holds 50 as well.
        QTest::newRow("fraction cut") << "50.9" << "" << 70;
        QTest::newRow("one more than held") << "121" << "积分不足！" << 120;
        // The number does not fit a 64-bit integer. It must count as more than is held; wrapped to
        // a negative value it would bring the other message.
        QTest::newRow("beyond any points value") << "99999999999999999999999" << "积分不足！" << 120;
        // The cut comes before the check, so 0.9 is refused as 0 even though the typed number is
        // above zero.
        QTest::newRow("below one after cutting") << "0.9" << notPositive << 120;
        QTest::newRow("zero") << "0" << notPositive << 120;
        QTest::newRow("negative") << "-5" << notPositive << 120;
        QTest::newRow("not a number") << "abc" << notPositive << 120;
        QTest::newRow("empty") << "" << notPositive << 120;
    }
    void redeem()
    {
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(int, left);
        FrmDHJF w;
        QCOMPARE(w.lblJf->text(), QString("现有积分：120"));
        MsgRecorder rec;
        if (!refusal.isEmpty()) rec.answer();
        w.txtJf->setText(typed);
        // Calls the handler directly, so these rows do not depend on the button's connection or
        // enabled state.
        w.cmdOK_Click();
        QCOMPARE(rec.texts(), refusal.isEmpty() ? QStringList{} : QStringList{refusal});
        QCOMPARE(points(), left);
        QCOMPARE(records(), refusal.isEmpty() ? 1 : 0);
        QCOMPARE(w.IsOK, refusal.isEmpty());
        // What the record says was taken must match what left the member: 120 - 70 = 50 for
        // "50.9".
        if (refusal.isEmpty())
            QCOMPARE(db->scalar("select jf from dhjl").toInt(), 120 - left);
    }

    // The check is made on the points stored when the exchange is posted.
    void pointsLoweredMeanwhile()
    {
        // Built while 120 points are stored, so 50 looks affordable to the window; only a fresh
        // read at posting finds the 10.
        FrmDHJF w;
        db->exec("update mber set jf = 10 where id = 'M1'");
        MsgRecorder rec;
        rec.answer();
        w.txtJf->setText("50");
        w.cmdOK_Click();
        QCOMPARE(rec.texts(), QStringList{"积分不足！"});
        QCOMPARE(points(), 10);
        QCOMPARE(records(), 0);
    }

    // Points stored with a fraction count their whole points only.
    void fractionOfAPointIsNotEnough()
    {
        FrmDHJF w;
        // Rounding 120.6 would give 121 and let the exchange through; cutting it to 120 refuses
        // it.
        db->exec("update mber set jf = 120.6 where id = 'M1'");
        MsgRecorder rec;
        rec.answer();
        w.txtJf->setText("121");
        w.cmdOK_Click();
        QCOMPARE(rec.texts(), QStringList{"积分不足！"});
        QCOMPARE(records(), 0);
    }

    void memberGone()
    {
        // The window needs the member when it opens, so the row is deleted only afterwards.
        FrmDHJF w;
        db->exec("delete from mber where id = 'M1'");
        MsgRecorder rec;
        rec.answer();
        w.txtJf->setText("5");
        w.cmdOK_Click();
        QCOMPARE(rec.texts(), QStringList{"您查找的会员不存在！"});
        QCOMPARE(records(), 0);
        QVERIFY(!w.IsOK);
    }

    // From the desk button: the flag and the route while it is open, the record
    // as the member was named at posting time, and the desk's refreshed list.
    void fromTheDesk()
    {
        RegisterReturnWindows();
        CardRouteMode = RouteDeskSearch;
        // Changed after init() put the member on the desk, so the desk still has the old name and
        // lv; the record must show the stored ones.
        db->exec("update mber set name = '李四四', lv = '金卡' where id = 'M1'");
        bool flagWhileOpen = false;
        bool routeWhileOpen = false;
        // The locals captured by reference are still alive, since cmdDhjf_Click() returns only
        // after the window closes. A failed QVERIFY in here leaves the lambda only, so the flags
        // are carried out and checked below.
        OnNextModal([&](QWidget *w) {
            auto *window = qobject_cast<FrmDHJF *>(w);
            QVERIFY(window);
            flagWhileOpen = isDhjfOpen;
            routeWhileOpen = CardRouteMode == RouteNone;
            window->txtJf->setText("20");
            window->txtPs->setPlainText("毛巾一条");
            window->cmdOK->click();
        });
        main->cmdDhjf_Click();
        QVERIFY(flagWhileOpen);
        QVERIFY(routeWhileOpen);
        QVERIFY(!isDhjfOpen);
        QCOMPARE(CardRouteMode, int(RouteDeskSearch));
        QCOMPARE(db->scalar("select MberID || '|' || mbername || '|' || mberlb || '|' || jf || '|' || czy || '|' || ps "
                            "from dhjl")
                     .toString(),
                 QString("M1|李四四|金卡|20|admin|毛巾一条"));
        // 120 - 20 = 100: the desk has read the member again after the window closed.
        QCOMPARE(main->lblJf->text(), QString("100"));
        QCOMPARE(main->lvDh->rowCount(), 1);
    }

    void cancelWritesNothing()
    {
        RegisterReturnWindows();
        OnNextModal([](QWidget *w) {
            // The controls are found by object name, so renaming them in the window breaks this
            // test at run time, not when it is compiled.
            w->findChild<QLineEdit *>("txtJf")->setText("20");
            w->findChild<QPushButton *>("cmdCC")->click();
        });
        QVERIFY(Open::FrmDHJF);
        // The opener reports whether points were redeemed; false stands for a cancelled window.
        QCOMPARE(Open::FrmDHJF(main.get()), false);
        QCOMPARE(points(), 120);
        QCOMPARE(records(), 0);
    }

    // The points are taken first; the record fails after them.
    void failureAfterTheFirstWriteLeavesNothingAndARetryPostsOnce()
    {
        db->exec("create trigger stop_record before insert on dhjl begin select raise(abort, 'disk full'); end");
        FrmDHJF w;
        w.txtJf->setText("20");
        MsgRecorder rec;
        rec.answer();
        w.cmdOK->click();
        QVERIFY(rec.lastText().contains("disk full"));
        QCOMPARE(rec.shown.last().title, QString("错误提示"));
        QVERIFY(!w.IsOK);
        QCOMPARE(w.result(), int(QDialog::Rejected));
        // The 20 points already taken must come back with the rollback, because the trigger's
        // abort undoes only the insert.
        QCOMPARE(points(), 120);
        QCOMPARE(records(), 0);
        db->exec("drop trigger stop_record");
        // The same window still holds "20" and an enabled button. Points of 100 and one record
        // show a single exchange; a second deduction would leave 80.
        w.cmdOK->click();
        QVERIFY(w.IsOK);
        QCOMPARE(points(), 100);
        QCOMPARE(records(), 1);
    }
};

QTEST_MAIN(TstExchange)
#include "tst_exchange.moc"
