// Paying a goods sale from the balance, in cash or both, and what the posting
// writes: exactly the consumption, its lines, the stock, the balance and the
// points, or nothing at all.
#include "FrmApay.h"
#include "FrmCpay.h"
#include "FrmMpay.h"
#include "FrmPaychar.h"
#include "FrmSpxf.h"
#include "Numbers.h"
#include "SaleTestDesk.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

// Drives the payment windows through the real sale window and reads the outcome back from the
// database. A test fills a FrmSpxf cart and hands it to checkout, which queues a handler for the
// modal payment window and then clicks OK, so the handler runs inside that click. What was posted
// is checked after checkout returns, from con, xiangxi, mber, sp and the fs setting. init builds a
// new desk with the known starting values on which the verify helpers rely, and cleanup drops it.
class TstPayment : public QObject {
    Q_OBJECT

    std::unique_ptr<SaleTestDesk> desk;

    // A sale of E1 (70 yuan at full price) for M1, who has 100 yuan and 10 points.
    std::unique_ptr<FrmSpxf> saleOfE1()
    {
        // The line is priced from the E1 row that init stores, with the level label on the desk
        // empty, so the cart totals 70 x 1 = 70.
        auto w = std::make_unique<FrmSpxf>();
        w->AddSp("E1", 1);
        return w;
    }

    // Checks out the cart with the payment option; act fills in the payment
    // window and confirms it; a window left open by a refusal is cancelled.
    void checkout(FrmSpxf &w, QRadioButton *option, const std::function<void(PayWindow *)> &act)
    {
        // The checked option decides which payment window opens, so it has to be set before OK is
        // clicked.
        option->setChecked(true);
        // Queued before the click because the modal window runs inside it: nothing after the click
        // executes until that window has closed. A failing QVERIFY in here leaves just the lambda,
        // and the calling test goes on to its own checks.
        OnNextModal([act](QWidget *modal) {
            auto *pay = qobject_cast<PayWindow *>(modal);
            QVERIFY(pay);
            act(pay);
            // A posted payment has already closed its window. After a refusal, or a failed check
            // that returned early from act, the window is still open, and without this cancel the
            // click in checkout would never return.
            if (pay->isVisible()) pay->cmdCC->click();
        });
        w.cmdOK->click();
    }

    // Answers the mixed window's password prompt: a password, or cancel when null.
    static void answerPrompt(const QString &password)
    {
        // This prompt opens on top of the payment window, so the answer is queued from inside the
        // payment handler, right before the click that raises the prompt.
        OnNextModal([password](QWidget *modal) {
            auto *prompt = qobject_cast<FrmPaychar *>(modal);
            QVERIFY(prompt);
            // isNull and not isEmpty: QString() cancels the prompt, while "" would be typed in as
            // an empty password and confirmed.
            if (password.isNull()) {
                prompt->cmdCC->click();
                return;
            }
            prompt->txtPwd->setText(password);
            prompt->cmdOK->click();
        });
    }

    double ye() const { return desk->scalar("select ye from mber where id = 'M1'").toDouble(); }
    int jf() const { return desk->scalar("select jf from mber where id = 'M1'").toInt(); }
    // The stored payment kind. The tests below expect 0 after a card payment, 1 after cash and 2
    // after a mixed one.
    QString fs() const { return desk->scalar("select keyvalue from sysinfo where infokey = 'fs'").toString(); }

    // Compares with the starting values of init and the desk: balance 100, 10 points, stock 10 and
    // fs 9. A test that changes one of these beforehand has to do its own checks, as mixedPayment
    // does with its varying balance.
    void verifyNothingWritten()
    {
        QCOMPARE(desk->count("con"), 0);
        QCOMPARE(desk->count("xiangxi"), 0);
        QCOMPARE(ye(), 100.0);
        QCOMPARE(jf(), 10);
        QCOMPARE(desk->scalar("select kc from sp where spid = 'E1'").toDouble(), 10.0);
        QCOMPARE(fs(), QString("9"));
    }

    // The count comes first: with exactly one row in con, the queries after it need no where
    // clause. xjfk is the part of the total paid in cash, not the money handed over.
    void verifyConsumption(double czkfk, double xjfk, int points)
    {
        QCOMPARE(desk->count("con"), 1);
        QCOMPARE(desk->scalar("select czkfk from con").toDouble(), czkfk);
        QCOMPARE(desk->scalar("select xjfk from con").toDouble(), xjfk);
        QCOMPARE(desk->scalar("select jf from con").toInt(), points);
    }

private Q_SLOTS:
    void init()
    {
        desk = std::make_unique<SaleTestDesk>();
        // With jf at 0 the goods carry no fixed points, so points come from the amount: 70 yuan
        // give the 70 points that the tests expect.
        desk->db.exec("insert into sp (spid, name, sj, jf, zt, kc) values ('E1', 'eel', 70, 0, -1, 10)");
        // 9 is a value that none of the three payments writes, so an fs still at 9 shows that
        // nothing was posted.
        desk->db.exec("update sysinfo set keyvalue = '9' where infokey = 'fs'");
        // Full prices: no level on the desk.
        desk->main->lblLv->setText("");
    }
    // Dropping the desk here keeps two from existing at once: make_unique in init builds the new
    // desk before the assignment would release an old one.
    void cleanup() { desk.reset(); }

    void cardPayment_data()
    {
        QTest::addColumn<double>("balance");
        QTest::addColumn<QVariant>("stored");  // plain password, hashed; Null stays Null
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("balance equal to the total") << 70.0 << QVariant("123") << "123" << "";
        // One cent below the total of 70, while the row above has exactly 70 and is accepted: the
        // balance may be used up completely.
        QTest::newRow("balance short") << 69.99 << QVariant("123") << "123" << "余额不足！";
        QTest::newRow("wrong password") << 100.0 << QVariant("123") << "124" << "密码错误！";
        // Both the password and the balance are wrong here. Expecting the password message fixes
        // the order of the checks, so a balance is not judged for someone who failed the password.
        QTest::newRow("password before balance") << 1.0 << QVariant("123") << "" << "密码错误！";
        QTest::newRow("no password, none typed") << 100.0 << QVariant("") << "" << "";
        QTest::newRow("no password, one typed") << 100.0 << QVariant("") << "123" << "密码错误！";
        // A member without a stored password and one whose stored password is empty both pay with
        // an empty box. The row before shows that typing something is then refused.
        QTest::newRow("Null password, none typed") << 100.0 << QVariant() << "" << "";
    }
    void cardPayment()
    {
        QFETCH(double, balance);
        QFETCH(QVariant, stored);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // Null is bound as it is and not hashed, so the column really holds NULL. The empty string
        // does go through make, which keeps the two cases without a password apart.
        desk->db.exec("update mber set ye = ?, pwd = ? where id = 'M1'",
                      {balance, stored.isNull() ? QVariant() : QVariant(PasswordHash::make(stored.toString()))});
        auto w = saleOfE1();
        MsgRecorder rec;
        if (!message.isEmpty()) rec.answer();
        checkout(*w, w->optCPay, [&](PayWindow *pay) {
            auto *cpay = qobject_cast<FrmCpay *>(pay);
            QCOMPARE(cpay->lblKnye->text(), FormatNum(balance));
            QCOMPARE(cpay->lblXfje->text(), QString("70"));
            cpay->txtPwd->setText(typed);
            cpay->cmdOK->click();
            // Holds after a posting as well as after a refusal: the button has its caption back
            // and can be clicked again, which a corrected second attempt in the same window needs.
            QCOMPARE(cpay->cmdOK->text(), QString("确定(&O)"));
            QVERIFY(cpay->cmdOK->isEnabled());
            // The rejected password is left selected so that the next keystrokes replace it. For
            // the row that types nothing, the selection is empty too and the comparison still
            // holds.
            if (message == "密码错误！") QCOMPARE(cpay->txtPwd->selectedText(), typed);
        });
        QCOMPARE(rec.lastText(), message);
        if (!message.isEmpty()) {
            QCOMPARE(desk->count("con"), 0);
            QCOMPARE(ye(), balance);
            QVERIFY(isSpxfOpen);
            return;
        }
        verifyConsumption(70, 0, 70);
        // The expected balance is rounded like money, because a plain subtraction of doubles may
        // leave a tiny remainder.
        QCOMPARE(ye(), Money9(balance - 70));
        QCOMPARE(fs(), QString("0"));
    }

    void postingWritesEveryRow()
    {
        desk->db.exec("update sysinfo set keyvalue = 'yes' where infokey = 'kc'");
        desk->db.exec("insert into sp (spid, name, sj, jf, zt, kc) values ('G3', 'grape', 4, 3, -1, 2)");
        // Set before the lines are added, so that they are priced for the level at 90 percent: 4
        // becomes 3.6 and 25 becomes 22.5. The total is 3.6 x 2.5 + 22.5 = 31.5.
        desk->main->lblLv->setText("gold");
        FrmSpxf w;
        w.AddSp("G3", 2.5);
        w.AddSp("B1", 1);
        checkout(w, w.optCPay, [](PayWindow *pay) {
            // The handler receives the base class PayWindow, so the password box is looked up by
            // its object name. Renaming that object would make findChild return null here.
            pay->findChild<QLineEdit *>("txtPwd")->setText("123");
            pay->cmdOK->click();
        });
        // 9 + 22.5 yuan; Fix(2.5 x 3) fixed points and 22 by amount at 1 yuan a point.
        verifyConsumption(31.5, 0, 29);
        // In SQLite, joining with || gives NULL as soon as one part is NULL. The comparison
        // therefore also proves that ps was stored as an empty text and not left NULL.
        QCOMPARE(desk->scalar("select MberID || '/' || boolsp || '/' || czy || '/' || ps from con").toString(),
                 QString("M1/-1/op/"));
        QVERIFY(StoredDateTime(desk->scalar("select createtime from con").toString()).isValid());
        // The subselect takes the lines by the ID of the consumption, which proves the link, and
        // sorts them by rowid, which proves they were written in cart order. B1 earns its points
        // by amount, so its own line holds 0.
        QCOMPARE(desk->scalar("select group_concat(spid || ',' || spmc || ',' || dj || ',' || zk || ',' || zhdj || "
                              "',' || sl || ',' || jf || ',' || je, ';') from "
                              "(select * from xiangxi where conid = (select ID from con) order by rowid)")
                     .toString(),
                 QString("G3,grape,4.0,90.0,3.6,2.5,6,9.0;B1,bread,25.0,90.0,22.5,1.0,0,22.5"));
        // Stock 2 selling 2.5 stops at 0.
        QCOMPARE(desk->scalar("select kc from sp where spid = 'G3'").toDouble(), 0.0);
        QCOMPARE(desk->scalar("select kc from sp where spid = 'B1'").toDouble(), 9.0);
        // 100 - 31.5 = 68.5 for the balance, and 10 + 29 = 39 for the points.
        QCOMPARE(ye(), 68.5);
        QCOMPARE(jf(), 39);
    }

    void balancePaysWithoutResidue()
    {
        // In doubles 0.1 + 0.2 is 0.30000000000000004, slightly more than the stored 0.3. Without
        // rounding the total, this sale would be refused as short or would leave a remainder on
        // the balance.
        desk->db.exec("update mber set ye = 0.3 where id = 'M1'");
        desk->db.exec("insert into sp (spid, name, sj, zt, kc) values "
                      "('Z1', 'a', 0.1, -1, 9), ('Z2', 'b', 0.2, -1, 9)");
        FrmSpxf w;
        w.AddSp("Z1", 1);
        w.AddSp("Z2", 1);
        checkout(w, w.optCPay, [](PayWindow *pay) {
            pay->findChild<QLineEdit *>("txtPwd")->setText("123");
            pay->cmdOK->click();
        });
        QCOMPARE(desk->count("con"), 1);
        QCOMPARE(ye(), 0.0);
        // Read as text and not as a number, so any digits behind 0.3 would show.
        QCOMPARE(desk->scalar("select czkfk from con").toString(), QString("0.3"));
    }

    void cashPayment_data()
    {
        QTest::addColumn<QString>("cash");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("exact") << "70" << "0" << true;
        // Rounded to cents, 69.995 counts as 70 and is enough.
        QTest::newRow("exact after rounding") << "69.995" << "0" << true;
        QTest::newRow("more than the total") << "100" << "30" << true;
        // RoundMoney cuts -0.01 + 0.005 toward zero.
        QTest::newRow("short") << "69.99" << "0" << false;
    }
    void cashPayment()
    {
        QFETCH(QString, cash);
        QFETCH(QString, change);
        QFETCH(bool, accepted);
        auto w = saleOfE1();
        MsgRecorder rec;
        if (!accepted) rec.answer();
        checkout(*w, w->optXPay, [&](PayWindow *pay) {
            auto *mpay = qobject_cast<FrmMpay *>(pay);
            // The cash box opens filled with the total, so an exact payment needs no typing.
            QCOMPARE(mpay->txtXjfk->text(), QString("70"));
            mpay->txtXjfk->setText(cash);
            // The change follows the text at once, before any click. 100 gives 30, but 69.99 shows
            // 0 just like an exact payment, so the label cannot tell whether the cash is enough
            // and the refusal has to be checked separately.
            QCOMPARE(mpay->lblZlje->text(), change);
            mpay->cmdOK->click();
        });
        QCOMPARE(rec.lastText(), accepted ? QString() : QString("付款不足！"));
        if (!accepted) {
            verifyNothingWritten();
            return;
        }
        // The total is recorded, not the cash tendered; the balance stays.
        verifyConsumption(0, 70, 70);
        QCOMPARE(ye(), 100.0);
        // Cash earns points like a card payment: 10 + 70 = 80.
        QCOMPARE(jf(), 80);
        QCOMPARE(fs(), QString("1"));
    }

    void mixedPayment_data()
    {
        QTest::addColumn<double>("balance");
        QTest::addColumn<bool>("cardTicked");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("cash");
        QTest::addColumn<QString>("password");  // Null: the prompt is cancelled or not expected
        QTest::addColumn<QString>("message");
        QTest::addColumn<double>("czkfk");
        QTest::addColumn<QString>("change");
        // 30 + 50 - 70 leaves 10 in change. The card part is taken in full and the change comes
        // out of the cash.
        QTest::newRow("30 card and 50 cash for 70") << 100.0 << true << "30" << "50" << "123" << "" << 30.0 << "10";
        QTest::newRow("card unticked: no password") << 100.0 << false << "" << "70" << QString() << "" << 0.0 << "0";
        // A ticked card asks for the password even though nothing is taken from it.
        QTest::newRow("ticked card left empty") << 100.0 << true << "" << "70" << "123" << "" << 0.0 << "0";
        // The shortfall is 30 + 30 - 70 = -10, yet the label reads -9.99: the rounding adds 0.005
        // and cuts -9.995 toward zero.
        QTest::newRow("tender short") << 100.0 << true << "30" << "30" << QString() << "付费不足！" << 0.0 << "-9.99";
        QTest::newRow("card above the total")
            << 100.0 << true << "80" << "" << QString() << "储值卡付款金额不能大于消费金额！" << 0.0 << "10";
        // The password is right and the prompt is answered first: the balance of 20 is judged
        // after it, unlike the checks on the typed amounts.
        QTest::newRow("card above the balance") << 20.0 << true << "30" << "40" << "123" << "余额不足！" << 0.0 << "0";
        QTest::newRow("wrong password") << 100.0 << true << "30" << "40" << "12" << "密码错误！" << 0.0 << "0";
        QTest::newRow("negative card part")
            << 100.0 << true << "-10" << "100" << QString() << "付款金额不能为负数！" << 0.0 << "20";
        QTest::newRow("prompt cancelled") << 100.0 << true << "30" << "40" << QString() << "" << 0.0 << "0";
    }
    void mixedPayment()
    {
        QFETCH(double, balance);
        QFETCH(bool, cardTicked);
        QFETCH(QString, card);
        QFETCH(QString, cash);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(double, czkfk);
        QFETCH(QString, change);
        desk->db.exec("update mber set ye = ? where id = 'M1'", {balance});
        // Messages that begin with these two characters come from checks on the typed amounts,
        // before the prompt. Queuing an answer for them would leave a handler waiting for a prompt
        // that does not open.
        const bool prompted = cardTicked && !message.startsWith("付") && !message.startsWith("储");
        // An empty message alone does not mean a posting, since a cancelled prompt is silent too.
        // The row with the card unticked has a Null password but no prompt, so it does post.
        const bool posts = message.isEmpty() && !(prompted && password.isNull());
        auto w = saleOfE1();
        MsgRecorder rec;
        if (!message.isEmpty()) rec.answer();
        checkout(*w, w->optCxpay, [&](PayWindow *pay) {
            auto *apay = qobject_cast<FrmApay *>(pay);
            QVERIFY(apay->chkCzk->isChecked() && apay->chkXj->isChecked());
            apay->chkCzk->setChecked(cardTicked);
            // Unticking the card locks its amount box, and ticking it opens the box.
            QCOMPARE(apay->txtCzk->isEnabled(), cardTicked);
            apay->txtCzk->setText(card);
            apay->txtXj->setText(cash);
            QCOMPARE(apay->lblZlje->text(), change);
            if (prompted) answerPrompt(password);
            apay->cmdOK->click();
            if (!posts) QVERIFY(apay->cmdOK->isEnabled());
        });
        QCOMPARE(rec.lastText(), message);
        if (!posts) {
            QCOMPARE(desk->count("con"), 0);
            QCOMPARE(ye(), balance);
            QCOMPARE(jf(), 10);
            QCOMPARE(fs(), QString("9"));
            return;
        }
        // Cash is recorded as what the card leaves open: in the first row 50 is tendered, but 70 -
        // 30 = 40 is stored and 10 goes back.
        verifyConsumption(czkfk, 70 - czkfk, 70);
        QCOMPARE(ye(), balance - czkfk);
        QCOMPARE(jf(), 80);
        QCOMPARE(fs(), QString("2"));
    }

    // The stored row is checked again when the payment is confirmed.
    void refusedByTheStoredRow_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("message");
        QTest::newRow("balance lowered") << "update mber set ye = 5 where id = 'M1'" << "余额不足！";
        QTest::newRow("member removed") << "delete from mber where id = 'M1'" << "此会员已不存在！";
    }
    void refusedByTheStoredRow()
    {
        QFETCH(QString, meanwhile);
        QFETCH(QString, message);
        auto w = saleOfE1();
        MsgRecorder rec;
        rec.answer();
        checkout(*w, w->optCPay, [&](PayWindow *pay) {
            // Runs while the payment window is already open, after it was filled from a balance of
            // 100. Only a fresh look at the stored row can notice that 5 is now too little, or
            // that the member is gone.
            desk->db.exec(meanwhile);
            pay->findChild<QLineEdit *>("txtPwd")->setText("123");
            pay->cmdOK->click();
        });
        QCOMPARE(rec.lastText(), message);
        QCOMPARE(desk->count("con"), 0);
        QCOMPARE(desk->count("xiangxi"), 0);
        QCOMPARE(desk->scalar("select kc from sp where spid = 'E1'").toDouble(), 10.0);
    }

    void failedPostingWritesNothingAndRetriesOnce()
    {
        // Aborts the posting at its first goods line, so whatever was written before that has to
        // be rolled back as well.
        desk->db.exec("create trigger stop_lines before insert on xiangxi begin select raise(abort, 'disk full'); end");
        auto w = saleOfE1();
        MsgRecorder rec;
        rec.answer();
        checkout(*w, w->optCPay, [&](PayWindow *pay) {
            pay->findChild<QLineEdit *>("txtPwd")->setText("123");
            pay->cmdOK->click();
            QVERIFY(pay->isVisible());
            QVERIFY(rec.lastText().contains("disk full"));
            QCOMPARE(rec.shown.last().title, QString("错误提示"));
            // Checked while the window is still open, right after the failure and before the
            // second click could hide something left over.
            verifyNothingWritten();
            // The retry has to happen inside the handler, because checkout cancels a window that
            // is still visible once act returns. The password is still in its box and is not typed
            // again.
            desk->db.exec("drop trigger stop_lines");
            pay->cmdOK->click();
        });
        // One consumption, one line and 100 - 70 = 30 on the balance: the failed attempt added
        // nothing to the successful one.
        verifyConsumption(70, 0, 70);
        QCOMPARE(desk->count("xiangxi"), 1);
        QCOMPARE(ye(), 30.0);
        QCOMPARE(jf(), 80);
    }
};

// Supplies main for this test program. The moc file included after it holds the meta-object code
// of a Q_OBJECT class declared in a .cpp; without it the test slots would not link.
QTEST_MAIN(TstPayment)
#include "tst_payment.moc"
