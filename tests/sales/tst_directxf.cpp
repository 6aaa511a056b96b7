// Direct consumption: a plain amount paid from the balance or in cash, with
// points, for the member on the desk.
#include "DirectConsumption.h"
#include "FrmMain.h"
#include "FrmZhijieXf.h"
#include "Globals.h"
#include "PasswordHash.h"
#include "PdfPrinters.h"
#include "RechargeWindows.h"
#include "TestSupport.h"
#include "WindowRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

// Posts direct amounts in two ways, through the window with pay() or straight through
// PostDirectXf(), then reads the member and consumption rows back and compares them as text.
// init() and cleanup() run around each test and each data row, so a case starts with M1 at balance
// 50 and 7 points.
class TstDirectXf : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> db;
    // Declared after db, so it is also destroyed first if cleanup() does not run.
    std::unique_ptr<FrmMain> main;

    void putOnDesk(const QString &id)
    {
        MsgRecorder rec;
        main->ShowMber(id);
        QCOMPARE(main->NowMberID, id);
    }

    // Fills the window and confirms it; the boxes shown go to rec.
    void pay(FrmZhijieXf &w, const QString &amount, bool fromBalance, const QString &password = {})
    {
        w.txtXfje->setText(amount);
        (fromBalance ? w.optYe : w.optXj)->click();
        // setText() works on a disabled box too, so a cash row can leave a wrong password in it.
        w.txtPwd->setText(password);
        // click() does nothing on a disabled button, so the confirmation also depends on cmdOK
        // being enabled.
        w.cmdOK->click();
    }

    QString member(const QString &id) const
    {
        // SQLite turns a real into text with its decimal point and an integer without, hence
        // "50.0/7". A missing member gives an empty string, which the "member gone" row expects.
        return db->scalar("select ye || '/' || jf from mber where id = ?", {id}).toString();
    }
    QString consumptions() const
    {
        // Rows are joined by commas, so a posting made twice shows up as a longer string. A null
        // in one of the columns would make its whole row null, and group_concat would skip it.
        return db->scalar("select group_concat(MberID || '|' || boolsp || '|' || czkfk || '|' || xjfk || '|' || jf "
                          "|| '|' || czy || '|' || ps, ',') from con")
            .toString();
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<TestFolder>();
        db->exec("insert into mber (id, name, st, ye, jf, pwd) values ('M1', '李四', 0, 50, 7, ?)",
                 {PasswordHash::make("123")});
        db->exec("insert into mber (id, name, st, ye, jf, pwd) values ('NOPWD', 'n', 0, 50, 0, '')");
        OperatorName = "op1";
        OperatorRights = "111111111111";
        // Set again for each case because the globals outlive it and postings() overwrites this
        // one with its rate column.
        YuanPerPoint = 10;
        main = std::make_unique<FrmMain>();
        putOnDesk("M1");
    }
    void cleanup()
    {
        // The window goes first, while the database it was built on still exists.
        main.reset();
        db.reset();
    }

    void postings_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("fromBalance");
        QTest::addColumn<QString>("password");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("memberAfter");   // ye/jf
        QTest::addColumn<QString>("consumption");   // MberID|boolsp|czkfk|xjfk|jf|czy|ps
        // 49.9 / 10 is 4.99, cut to 4 points: 7 + 4 = 11. The plain double 50 - 49.9 would read
        // 0.100000000000001, so the expected 0.1 needs a rounded balance.
        QTest::newRow("balance, points cut") << "49.9" << true << "123" << 10.0 << "0.1/11" << "M1|0|49.9|0.0|4|op1|备注";
        // The number is read up to the unit behind it, and an amount equal to the balance is still
        // covered: 50 - 50 = 0.
        QTest::newRow("balance equal to the amount") << "50元" << true << "123" << 10.0 << "0.0/12"
                                                     << "M1|0|50.0|0.0|5|op1|备注";
        // 5 / 10 is 0.5, cut to 0: the consumption is stored all the same, with no points.
        QTest::newRow("too little for a point") << "5" << true << "123" << 10.0 << "45.0/7" << "M1|0|5.0|0.0|0|op1|备注";
        // A rate of 0 means that no points are given; it must not be divided by.
        QTest::newRow("no points rate") << "20" << true << "123" << 0.0 << "30.0/7" << "M1|0|20.0|0.0|0|op1|备注";
        // Cash leaves the balance at 50 but still earns points: 99.9 / 10 is cut to 9, and 7 + 9 =
        // 16.
        QTest::newRow("cash ignores the password") << "99.9" << false << "wrong" << 10.0 << "50.0/16"
                                                   << "M1|0|0.0|99.9|9|op1|备注";
        QTest::newRow("cash beyond the balance") << "1000" << false << "" << 10.0 << "50.0/107"
                                                 << "M1|0|0.0|1000.0|100|op1|备注";
        // In doubles 0.3 / 0.1 is 2.9999999999999996, which a bare cut would turn into 2 points.
        // The expected 3 needs the quotient rounded before it is cut.
        QTest::newRow("rate below one yuan") << "0.3" << false << "" << 0.1 << "50.0/10" << "M1|0|0.0|0.3|3|op1|备注";
    }
    void postings()
    {
        QFETCH(QString, amount);
        QFETCH(bool, fromBalance);
        QFETCH(QString, password);
        QFETCH(double, rate);
        QFETCH(QString, memberAfter);
        QFETCH(QString, consumption);
        YuanPerPoint = rate;
        FrmZhijieXf w;
        w.txtPs->setPlainText("备注");
        MsgRecorder rec;
        pay(w, amount, fromBalance, password);
        // A successful posting shows no box; closing accepted is the only sign the window gives.
        QCOMPARE(rec.shown.size(), 0);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(member("M1"), memberAfter);
        QCOMPARE(consumptions(), consumption);
        // A direct amount names no goods, so con gets a row and xiangxi gets none.
        QCOMPARE(db->scalar("select count(*) from xiangxi").toInt(), 0);
        QVERIFY(QDateTime::fromString(db->scalar("select createtime from con").toString(), "yyyy-MM-dd HH:mm:ss")
                    .isValid());
    }

    void refusalsWriteNothing_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong password") << "M1" << "10" << "124" << "密码错误！";
        QTest::newRow("balance too small") << "M1" << "50.01" << "123" << "余额不足！";
        // Reading starts at the first character, so text that begins with the unit counts as 0,
        // unlike "50元" in postings_data().
        QTest::newRow("unit before the number") << "M1" << "元50" << "123" << "消费金额必须大于0元！";
        QTest::newRow("zero") << "M1" << "0" << "123" << "消费金额必须大于0元！";
        QTest::newRow("negative") << "M1" << "-5" << "123" << "消费金额必须大于0元！";
        // 400 nines lie beyond the largest double, about 1.8e308. The text must still be refused
        // as too large, not as zero or as no number.
        QTest::newRow("beyond any amount") << "M1" << QString(400, '9') << "123"
                                           << "消费金额超出允许的范围（须小于1000000000000元）！";
    }
    void refusalsWriteNothing()
    {
        QFETCH(QString, card);
        QFETCH(QString, amount);
        QFETCH(QString, password);
        QFETCH(QString, message);
        putOnDesk(card);
        const QString before = member(card);
        FrmZhijieXf w;
        MsgRecorder rec;
        rec.answer();
        pay(w, amount, true, password);
        QCOMPARE(rec.texts(), QStringList{message});
        QCOMPARE(rec.shown[0].title, QString("提示"));
        // A dialog that was never closed also has the result Rejected, so this proves only that
        // the window was not accepted. The enabled button below shows that the operator can try
        // again.
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QVERIFY(w.cmdOK->isEnabled());
        QCOMPARE(member(card), before);
        QCOMPARE(db->scalar("select count(*) from con").toInt(), 0);
    }

    // The posting itself, without the window: the password and the balance are
    // judged against the stored row, and a refusal writes nothing.
    void postedWithoutTheWindow_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<double>("amount");
        QTest::addColumn<bool>("fromBalance");
        QTest::addColumn<QString>("password");
        QTest::addColumn<PostOutcome>("outcome");
        QTest::addColumn<QString>("memberAfter");  // ye/jf
        QTest::newRow("posted") << "M1" << 10.0 << true << "123" << PostOutcome::Posted << "40.0/8";
        QTest::newRow("wrong password") << "M1" << 10.0 << true << "124" << PostOutcome::WrongPassword << "50.0/7";
        QTest::newRow("no password stored, one typed")
            << "NOPWD" << 10.0 << true << "x" << PostOutcome::WrongPassword << "50.0/0";
        QTest::newRow("no password stored, none typed") << "NOPWD" << 10.0 << true << "" << PostOutcome::Posted
                                                        << "40.0/1";
        // The balance is 50, so 50.01 is the smallest whole-cent amount it does not cover.
        QTest::newRow("a cent beyond the balance")
            << "M1" << 50.01 << true << "123" << PostOutcome::BalanceShort << "50.0/7";
        QTest::newRow("cash beyond the balance") << "M1" << 80.0 << false << "" << PostOutcome::Posted << "50.0/8";
        // Cash needs no balance, yet the member row must exist for the points, so nothing is
        // posted without it.
        QTest::newRow("member gone") << "GONE" << 10.0 << false << "" << PostOutcome::MemberMissing << "";
    }
    void postedWithoutTheWindow()
    {
        QFETCH(QString, card);
        QFETCH(double, amount);
        QFETCH(bool, fromBalance);
        QFETCH(QString, password);
        QFETCH(PostOutcome, outcome);
        QFETCH(QString, memberAfter);
        // The third value is the points to add, taken as given: cash of 80 brings 7 points to 8,
        // although the rate of 10 would give 8 more.
        const DirectXfResult r = PostDirectXf({card, amount, 1, "备注"}, fromBalance, password);
        QCOMPARE(r.outcome, outcome);
        QCOMPARE(member(card), memberAfter);
        const bool posted = outcome == PostOutcome::Posted;
        QCOMPARE(db->scalar("select count(*) from con").toInt(), posted ? 1 : 0);
        if (posted) {
            // The returned balance and points must equal the stored ones, because the receipt text
            // is made from them.
            QCOMPARE(r.balance, db->scalar("select ye from mber where id = ?", {card}).toDouble());
            QCOMPARE(r.points, db->scalar("select jf from mber where id = ?", {card}).toLongLong());
        }
    }

    // In doubles 0.3 - 0.1 is 0.19999999999999998, less than 0.2. Unless the balance is rounded,
    // the second payment would be refused as short.
    void balanceOfPointThreePaysPointOneThenPointTwo()
    {
        db->exec("update mber set ye = 0.3 where id = 'M1'");
        for (double amount : {0.1, 0.2})
            QCOMPARE(PostDirectXf({"M1", amount, 0, {}}, true, "123").outcome, PostOutcome::Posted);
        // QCOMPARE allows doubles a relative difference only, so against 0.0 even a tiny remainder
        // fails.
        QCOMPARE(db->scalar("select ye from mber where id = 'M1'").toDouble(), 0.0);
    }

    void walkInEarnsPoints()
    {
        putOnDesk(WalkInMemberId);
        FrmZhijieXf w;
        MsgRecorder rec;
        pay(w, "30", false);
        // This member starts with no points, so 30 / 10 gives exactly 3.
        QCOMPARE(member(WalkInMemberId), QString("0.0/3"));
    }

    void passwordBoxFollowsThePaymentMode()
    {
        FrmZhijieXf w;
        // Balance is the mode a new window starts in, so the password box must be enabled before a
        // click.
        QVERIFY(w.optYe->isChecked());
        QVERIFY(w.txtPwd->isEnabled());
        w.optXj->click();
        QVERIFY(!w.txtPwd->isEnabled());
        w.optYe->click();
        QVERIFY(w.txtPwd->isEnabled());
    }

    void failedPostingWritesNothingAndARetryPostsOnce()
    {
        // raise(abort) undoes only the failing statement. A balance change made earlier in the
        // same transaction stays unless the posting rolls back, which the member check below would
        // reveal.
        db->exec("create trigger fail_con before insert on con begin select raise(abort, 'disk says no'); end");
        // Lives outside the inner block so that the retry uses the same window, while the first
        // recorder is gone before the second is made.
        FrmZhijieXf w;
        {
            MsgRecorder rec;
            rec.answer();
            pay(w, "10", true, "123");
            QCOMPARE(rec.shown.size(), 1);
            QCOMPARE(rec.shown[0].title, QString("错误提示"));
            QVERIFY(rec.lastText().contains("disk says no"));
        }
        QCOMPARE(member("M1"), QString("50.0/7"));
        QVERIFY(w.cmdOK->isEnabled());
        db->exec("drop trigger fail_con");
        MsgRecorder rec;
        // Nothing is typed again: the retry relies on the window having kept the amount, the mode
        // and the password after the failure.
        w.cmdOK->click();
        QCOMPARE(member("M1"), QString("40.0/8"));
        QCOMPARE(db->scalar("select count(*) from con").toInt(), 1);
    }

    void deskShowsThePostingAndTheLevelRises()
    {
        // The posting adds 40 / 10 = 4 points to 7, and 11 passes the 10 this level asks for.
        db->exec("insert into lv (name, jf) values ('Silver', 10)");
        db->exec("update sysinfo set keyvalue = 'yes' where infokey = 'lvup'");
        FrmZhijieXf w;
        MsgRecorder rec;
        pay(w, "40", true, "123");
        QCOMPARE(main->lblKnye->text(), QString("10元"));
        QCOMPARE(db->scalar("select lv from mber where id = 'M1'").toString(), QString("Silver"));
        QCOMPARE(main->lvInfo->rowCount(), 1);
        // The desk list keys its row by the ID of the con row, so the new line leads back to the
        // posting.
        QCOMPARE(main->lvInfo->key(0).toLongLong(),
                 db->scalar("select ID from con").toLongLong());
    }

    void receiptText_data()
    {
        QTest::addColumn<bool>("fromBalance");
        QTest::addColumn<QString>("expected");
        const QString head = "会员卡号：M1\n会员姓名：李四\n消费金额：10元\n";
        QTest::newRow("balance") << true << head + "最新余额：40元\n最新积分：8\n";
        QTest::newRow("cash: balance unchanged") << false << head + "最新余额：50元\n最新积分：8\n";
    }
    void receiptText()
    {
        QFETCH(bool, fromBalance);
        QFETCH(QString, expected);
        // One point is passed in, so both rows end at 8; only the balance tells them apart, 50 -
        // 10 = 40 or an untouched 50.
        const DirectXfResult r = PostDirectXf({"M1", 10, 1, {}}, fromBalance, "123");
        QCOMPARE(r.outcome, PostOutcome::Posted);
        QCOMPARE(DirectXfReceiptText(main->lblID->text(), main->lblName->text(), 10, r.balance, r.points), expected);
    }

    void receiptPrintedOnlyWhenPrintingIsOn()
    {
        PdfPrinters printers({"Receipt"});
        PrinterName = "Receipt";
        TicketCopies = 1;
        for (const char *setting : {"no", "yes"}) {
            db->exec("update sysinfo set keyvalue = ? where infokey = 'boolprint'", {setting});
            FrmZhijieXf w;
            MsgRecorder rec;
            pay(w, "1", false);
        }
        // Counted after both rounds: two postings but one job, so the "no" round printed nothing.
        QCOMPARE(printers.jobs().size(), 1);
    }

    void openFlagAndRouteWhileOpen()
    {
        // A value other than 0, so that both the switch to 0 while the window is open and the
        // return to 1 can be seen.
        CardRouteMode = 1;
        RegisterRechargeWindows();
        // Must be set before the window opens, because the opening call returns only once the
        // window is closed, here by its cancel button.
        OnNextModal([](QWidget *w) {
            QVERIFY(isZhijieXfOpen);
            QCOMPARE(CardRouteMode, 0);
            qobject_cast<FrmZhijieXf *>(w)->cmdCC->click();
        });
        // Registration fills this function slot; calling it empty would throw or crash, so it is
        // checked first.
        QVERIFY(Open::FrmZhijieXf);
        Open::FrmZhijieXf(main.get());
        QVERIFY(!isZhijieXfOpen);
        QCOMPARE(CardRouteMode, 1);
        QCOMPARE(db->scalar("select count(*) from con").toInt(), 0);
    }
};

QTEST_MAIN(TstDirectXf)
#include "tst_directxf.moc"
