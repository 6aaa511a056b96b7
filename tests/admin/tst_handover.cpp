// Shift handover and exit: the operator's figures since the login, the
// handover row, the backup copy, and how the main window goes or stays.
#include "AdminWindows.h"
#include "FrmChangeOp.h"
#include "FrmJbgl.h"
#include "FrmLogin.h"
#include "FrmMain.h"
#include "Globals.h"
#include "ListView.h"
#include "Settings.h"
#include "ShellOpen.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <memory>

namespace {

// Test rows get their times from the same formatter the program offers, so they compare with the
// period's limits as text of one form.
QString at(const QDateTime &t)
{
    return DateTimeText(t);
}

// Labels 3 to 7 hold the five sums, in this order: cash, stored-value card, returns, turnover,
// cash received for top-ups.
QStringList summary(const FrmChangeOp &w)
{
    QStringList texts;
    for (int i = 3; i < 8; ++i) texts << w.Label2[i]->text();
    return texts;
}


} // namespace

// Each test starts with a fresh database and an operator who logged in an hour ago, puts in rows
// at chosen offsets from that login, and then drives FrmChangeOp directly or through the main
// window. The results are read from the labels and lists, from the row in jbjl and from the
// settings. The login globals have to be set before a window is created, since the figures are
// worked out when it opens.
class TstHandover : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestFolder> db;
    QDateTime login;

    // The cash part goes to xjfk and card_, the part paid from the stored value, to czkfk; card is
    // the member's id.
    void consumption(const QString &card, double cash, double card_, const QDateTime &when,
                     const QString &czy = "admin")
    {
        db->exec("insert into con (MberID, xjfk, czkfk, createtime, czy) values (?, ?, ?, ?, ?)",
                 {card, cash, card_, at(when), czy});
    }

    // Reads the first handover row through a connection of its own; an empty list means none was
    // written. Tests rely on the column order: index 2 is the handover time, and the five amounts
    // start at index 3.
    QVariantList handoverRow() const
    {
        Connection c;
        c.open(db->dbPath(), TestFolder::password());
        Recordset rs;
        rs.open("select * from jbjl", c);
        if (rs.eof()) return {};
        QVariantList row;
        for (const char *col : {"czy", "logintime", "jbtime", "yyje", "ssxj", "czje", "thfhxj", "thfhcz"})
            row << rs.value(col);
        return row;
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<TestFolder>();
        OperatorName = "admin";
        OperatorRights = "111111111111";
        CardType = 1;  // no reader control
        // An hour leaves room for records after the login that still lie before now; the latest
        // one used is 410 seconds after it.
        login = QDateTime::currentDateTime().addSecs(-3600);
        // Stored times go down to the second, so the milliseconds are dropped to make the login
        // equal to its stored text.
        login = login.addMSecs(-login.time().msec());
        LoginTime = login;
    }

    void cleanup() { db.reset(); }

    // Running sums are cut to 2 decimals after each addition; returns are
    // shown apart and lower nothing; only the operator's records since the
    // login count.
    void sumsOfTheOperatorSinceLogin()
    {
        db->exec("insert into mber (id, name) values ('C1', '张三')");
        consumption("C1", 0.015, 0, login.addSecs(60));
        consumption("C1", 0.015, 10.5, login.addSecs(120));
        // This card has no member row: its amount still counts, and its name cell stays empty.
        consumption("GONE", 0, 2.333, login.addSecs(180));
        // Another operator's record, then one from a minute before the login. Either would raise
        // the sums by 100 if it were counted.
        consumption("C1", 100, 100, login.addSecs(240), "bob");
        consumption("C1", 100, 100, login.addSecs(-60));
        // The value of thfs decides which column of the handover row a return goes to: the 5 with
        // -1 ends in thfhcz, the 3 with 0 in thfhxj. The window shows them together as 8.
        db->exec("insert into thjl (MberID, je, thfs, czy, createtime) values ('C1', 5, -1, 'admin', ?)",
                 {at(login.addSecs(300))});
        db->exec("insert into thjl (MberID, je, thfs, czy, createtime) values ('C1', 3, 0, 'admin', ?)",
                 {at(login.addSecs(310))});
        db->exec("insert into czjl (MberID, mbername, ssje, Czje, yhsm, czy, createtime)"
                 " values ('C1', '张三', 100, 120, '送20', 'admin', ?)",
                 {at(login.addSecs(400))});
        db->exec("insert into czjl (MberID, mbername, ssje, Czje, czy, createtime) values ('C1', '张三', 50.005, 50, 'admin', ?)",
                 {at(login.addSecs(410))});

        FrmChangeOp w;
        // Cash: 0.015 is cut to 0.01, then 0.025 to 0.02. Card: 10.5 + 2.333 = 12.833 is cut to
        // 12.83. Turnover is 0.02 + 12.83 = 12.85, with the returns not taken off. Top-ups: 100 +
        // 50.005 is cut to 150.
        QCOMPARE(summary(w), QStringList({"现金消费：0.02元", "储值卡消费：12.83元", "退货金额：8元", "营业金额：12.85元",
                                          "充值实收现金：150元"}));
        QCOMPARE(w.Label2[2]->text(), QString("操作员：admin"));
        QCOMPARE(w.lvXf->rowCount(), 3);
        QCOMPARE(w.lvXf->text(0, 2), QString("张三"));
        // A list row shows both parts of a payment together: 0.015 + 10.5 = 10.515, cut to 10.51.
        QCOMPARE(w.lvXf->text(1, 3), QString("10.51元"));
        QCOMPARE(w.lvXf->text(2, 2), QString());
        QCOMPARE(w.lvCz->rowCount(), 2);
        QCOMPARE(w.lvCz->text(0, 3), QString("120元"));
        QCOMPARE(w.lvCz->text(0, 4), QString("送20"));

        // Taken from the window before the click, as the row must carry the end shown there and
        // not the moment of confirming.
        const QString end = at(QDateTime(w.dtEnd->date(), w.TimeEnd->time()));
        w.cmdOK->click();
        QVERIFY(isExitOK);
        // The 170 is the credited total, 120 + 50, as against the 150 received.
        QCOMPARE(handoverRow(), QVariantList({"admin", at(login), end, 12.85, 150.0, 170.0, 3.0, 5.0}));
    }

    void noRecordsGiveZeroes()
    {
        FrmChangeOp w;
        QCOMPARE(summary(w), QStringList({"现金消费：0元", "储值卡消费：0元", "退货金额：0元", "营业金额：0元",
                                          "充值实收现金：0元"}));
        QCOMPARE(w.lvXf->rowCount(), 0);
        w.cmdOK->click();
        // The amounts are stored as zeroes, not as null.
        QCOMPARE(handoverRow().mid(3), QVariantList({0.0, 0.0, 0.0, 0.0, 0.0}));
    }

    // A wider period changes what is shown, not what the handover records;
    // the row's handover time is the end shown at confirmation.
    void figuresOfTheOpeningAreRecorded()
    {
        consumption("C1", 7, 0, login.addSecs(60));
        // Two hours before the login: outside the opening period, but inside the one that starts a
        // day earlier, which gives 7 + 100 = 107.
        consumption("C1", 100, 0, login.addSecs(-7200));
        FrmChangeOp w;
        QCOMPARE(w.Label2[3]->text(), QString("现金消费：7元"));
        w.dtStart->setDate(login.date().addDays(-1));
        w.dtEnd->setDate(login.date().addDays(1));
        w.TimeEnd->setTime(QTime(8, 30, 15));
        w.cmdSearch->click();
        QCOMPARE(w.Label2[3]->text(), QString("现金消费：107元"));
        w.cmdOK->click();
        const QVariantList row = handoverRow();
        QCOMPARE(row.value(2).toString(), login.date().addDays(1).toString("yyyy-MM-dd") + " 08:30:15");
        // Still the 7 of the opening, although the window showed 107 when it was confirmed.
        QCOMPARE(row.value(3).toDouble(), 7.0);
    }

    void confirmation_data()
    {
        QTest::addColumn<bool>("record");
        QTest::addColumn<bool>("backup");
        QTest::addColumn<QString>("bkpath");  // relative to the test folder; "-" none
        QTest::addColumn<bool>("copied");
        QTest::addColumn<QString>("exitbk");
        QTest::newRow("backup into a new folder") << true << true << "bak/new/" << true << "yes";
        QTest::newRow("backup without a folder") << true << true << "-" << false << "yes";
        // The path leads below the database file, so no folder can be created there. The choice is
        // saved as "yes" even though no copy is made.
        QTest::newRow("folder cannot be made") << true << true << "kqdb.zdb/sub/" << false << "yes";
        QTest::newRow("no backup, no record") << false << false << "bak/" << false << "no";
    }

    // No failure is reported and the handover goes on whatever happened.
    void confirmation()
    {
        QFETCH(bool, record);
        QFETCH(bool, backup);
        QFETCH(QString, bkpath);
        QFETCH(bool, copied);
        QFETCH(QString, exitbk);
        const QString folder = bkpath == "-" ? QString() : db->path() + bkpath;
        WriteSetting("bkpath", folder);
        MsgRecorder rec;
        FrmChangeOp w;
        w.chkJilu->setChecked(record);
        w.chkBk->setChecked(backup);
        w.cmdOK->click();
        QVERIFY(isExitOK);
        // No answer was prepared, because a box is not expected even in the rows where the backup
        // fails.
        QVERIFY(rec.shown.isEmpty());
        QCOMPARE(!handoverRow().isEmpty(), record);
        // With an empty folder setting this looks in the working directory, where no copy may turn
        // up either.
        QCOMPARE(QFile::exists(folder + "kqdbbak.zdb"), copied);
        QCOMPARE(ReadSetting("exitbk"), exitbk);
        if (copied) {
            // The copy is a database of its own, taken after the handover row was written.
            Connection copy;
            copy.open(folder + "kqdbbak.zdb", TestFolder::password());
            QCOMPARE(copy.scalar("select count(*) from jbjl").toInt(), 1);
            copy.close();
            Connection::closeForReal(folder + "kqdbbak.zdb");
        }
    }

    void backupChoiceIsRemembered()
    {
        WriteSetting("exitbk", "yes");
        FrmChangeOp w;
        QVERIFY(w.chkBk->isChecked());
        // The path is given only for the expected prompt; a different one would get an empty
        // answer and the check of bkpath below would fail.
        HookGuard browse(SetBrowseFolderHook, [](const QString &prompt) {
            return prompt == "请选择备份数据存放的文件夹：" ? QStringLiteral("/srv/bak") : QString();
        });
        w.cmdSelBkPath->click();
        // The slash at the end is added by the window, so a file name can be appended directly.
        QCOMPARE(ReadSetting("bkpath"), QString("/srv/bak/"));
        // An empty answer is a cancelled picker, which must leave the saved folder as it was.
        SetBrowseFolderHook([](const QString &) { return QString(); });
        w.cmdSelBkPath->click();
        QCOMPARE(ReadSetting("bkpath"), QString("/srv/bak/"));
    }

    // The handover removes the main window only after its own window has
    // gone, and brings the login window back.
    void handoverReplacesTheMainWindow()
    {
        RegisterAdminWindows();
        FrmLogin loginWindow;
        // The QPointer turns null when the window is deleted, which lets the test see the moment
        // of deletion.
        QPointer<FrmMain> main = new FrmMain;
        main->show();
        // Set up before the click, because the click does not return until the modal window has
        // closed.
        OnNextModal([](QWidget *w) {
            auto *h = qobject_cast<FrmChangeOp *>(w);
            QVERIFY(h);
            QCOMPARE(h->windowTitle(), QString("操作员交班"));
            h->cmdOK->click();
        });
        main->dcButton7->click();
        // At this point the main window is hidden but still exists, since its own click handler
        // has only just returned.
        QVERIFY(main);
        QVERIFY(main->isHidden());
        QVERIFY(main->isJiaoban);
        QVERIFY(loginWindow.isVisible());
        // Runs the pending deletion now; no event loop is active in the test to do it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!main);
        QVERIFY(!FrmMain::instance());
        QVERIFY(!handoverRow().isEmpty());
    }

    void handoverCancelledKeepsTheMainWindow()
    {
        RegisterAdminWindows();
        FrmMain main;
        main.show();
        OnNextModal([](QWidget *w) { qobject_cast<FrmChangeOp *>(w)->cmdCC->click(); });
        main.dcButton7->click();
        // Would carry out a deletion posted by mistake; after a cancel there must be none, as this
        // main window lives on the stack.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(main.isVisible());
        QVERIFY(!main.isJiaoban);
    }

    void exitMode_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("confirmed") << true;
        QTest::newRow("cancelled") << false;
    }

    // Cancelling the exit writes nothing, not even the backup choice.
    void exitMode()
    {
        QFETCH(bool, confirm);
        RegisterAdminWindows();
        FrmMain main;
        main.show();
        OnNextModal([confirm](QWidget *w) {
            auto *h = qobject_cast<FrmChangeOp *>(w);
            QVERIFY(h && h->isExit);
            QCOMPARE(h->windowTitle(), QString("退出系统"));
            QCOMPARE(h->Label2[1]->text(), QString("退出统计"));
            QCOMPARE(h->cmdOK->text(), QString("确认退出(&X)"));
            // Ticked in both cases, so the "no" expected after a cancel shows that the choice was
            // not saved.
            h->chkBk->setChecked(true);
            (confirm ? h->cmdOK : h->cmdCC)->click();
        });
        // Closing opens the modal window, and its outcome decides whether the close goes through.
        main.close();
        QCOMPARE(main.isVisible(), !confirm);
        QCOMPARE(handoverRow().isEmpty(), !confirm);
        QCOMPARE(ReadSetting("exitbk"), QString(confirm ? "yes" : "no"));
    }

    // The rows are placed against the period the window shows (today from
    // 00:00:00 up to the moment it opened), so the test holds at any hour.
    void historyListsTodaysHandovers()
    {
        FrmJbgl w;
        const QDateTime dayStart(w.dtStart[1]->date(), w.TimeStart[1]->time());
        QCOMPARE(w.TimeStart[1]->time(), QTime(0, 0));
        // Equality is allowed for a window opened exactly at midnight.
        QVERIFY(QDateTime(w.dtEnd[1]->date(), w.TimeEnd[1]->time()) >= dayStart);
        // The handover lies exactly on the start of the period, which must be included. Its login
        // was the day before, so the handover time is what the search goes by.
        db->exec("insert into jbjl (czy, logintime, jbtime, yyje, ssxj, czje, thfhxj, thfhcz)"
                 " values ('admin', ?, ?, 12.5, 100, 120, 0, null)",
                 {at(dayStart.addDays(-1)), at(dayStart)});
        // One second before the start, so it must be left out.
        db->exec("insert into jbjl (czy, logintime, jbtime) values ('bob', ?, ?)",
                 {at(dayStart.addDays(-2)), at(dayStart.addSecs(-1))});
        w.cmdSearch[1]->click();
        QCOMPARE(w.lvTb->rowCount(), 1);
        QStringList cells;
        for (int c = 0; c < 7; ++c) cells << w.lvTb->text(0, c);
        // A zero amount shows as 0元 but a null one as an empty cell. The 120 of czje does not
        // appear among these columns.
        QCOMPARE(cells, QStringList({"admin", at(dayStart.addDays(-1)), at(dayStart), "12.5元", "100元", "0元", ""}));
        // The other search finds nothing and must also clear the row left by the first one.
        w.cmdSearch[0]->click();
        QCOMPARE(w.lvTb->rowCount(), 0);
        // After a search the button is usable again and picShow is hidden, even when there was no
        // result.
        QVERIFY(w.cmdSearch[0]->isEnabled() && w.picShow->isHidden());
    }
};

QTEST_MAIN(TstHandover)
#include "tst_handover.moc"
