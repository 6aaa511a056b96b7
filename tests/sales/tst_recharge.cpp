// The recharge window: the proposed bonus, the posting and what follows it.
#include "FrmChongzhi.h"
#include "Globals.h"
#include "PdfPrinters.h"
#include "Recharge.h"
#include "RechargeWindows.h"
#include "TestSupport.h"
#include "WindowRegistry.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

// Opens the recharge window on a new test database, types amounts and checks both the proposed
// credit and the rows a confirmed recharge leaves. Typing the received amount recalculates the
// credit from the bands or the level, cmdOK posts it, and MsgRecorder catches the message that
// follows. Some tests call PostRecharge or the text functions directly, without a window. The
// settings and member rows a test needs are written before openFor, because the window reads them
// from there on.
class TstRecharge : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> db;

    std::unique_ptr<FrmChongzhi> openFor(const QString &id)
    {
        auto w = std::make_unique<FrmChongzhi>();
        // Fills in the member: the labels with number, balance and level text are already set when
        // this returns, as levelExplanationShownOnOpening checks.
        w->SetID(id);
        return w;
    }

    // Counts the whole table. A new test database holds no recharges, so the number is what the
    // test itself posted.
    qint64 rechargeCount() const { return db->scalar("select count(*) from czjl").toLongLong(); }
    double balance(const QString &id) const { return db->scalar("select ye from mber where id = ?", {id}).toDouble(); }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<TestFolder>();
        db->exec("insert into lv (name, czbl) values ('Gold', 10)");
        // The balance of 10 and the recharge total of 5 differ on purpose for the checks: a credit
        // of 120 must give 130 and 125, so mixing up the two columns shows.
        db->exec("insert into mber (id, name, lv, tel, ye, ljczje) values ('M1', '张三', 'Gold', '13800000000', 10, 5)");
        // This member names a level that has no row in lv, while the next one has no level at all.
        // Both must get a bonus of 0 percent and not an error.
        db->exec("insert into mber (id, name, lv, ye) values ('GHOST', 'g', 'Ghost', 0)");
        db->exec("insert into mber (id, name, ye) values ('NOLV', 'n', 0)");
        // The third band overlaps the first two, so the order in which the bands are stored
        // matters for amounts from 150 to 300.
        db->exec("insert into czgz (shangxian, xiaxian, Je) values (100, 199, 20), (200, 499, 50), (150, 300, 99)");
        // These are globals that outlive a test, so they are set again each time and a changed
        // value does not leak into the next test.
        OperatorName = "op1";
        DecimalPlaces = 2;
        CardType = 0;
    }
    void cleanup() { db.reset(); }

    void bonusByAmount_data()
    {
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("credited");
        QTest::addColumn<QString>("explanation");
        const QString outside = "不在充值规则范围内。";
        QTest::newRow("lower bound") << "100" << "120" << "充值金额在100元和199元之间，赠送20元。";
        // Both ends belong to the band: 100 and 199 each earn the 20.
        QTest::newRow("upper bound") << "199" << "219" << "充值金额在100元和199元之间，赠送20元。";
        QTest::newRow("next band") << "200" << "250" << "充值金额在200元和499元之间，赠送50元。";
        // 160 lies in 100-199 and in the later 150-300: the band stored first decides.
        QTest::newRow("overlap") << "160" << "180" << "充值金额在100元和199元之间，赠送20元。";
        // Outside all bands the amount is credited without a bonus, and a text says so.
        QTest::newRow("below") << "99.5" << "99.5" << outside;
        QTest::newRow("above") << "500" << "500" << outside;
        // The leading number counts and the rest is ignored, so 12 is credited.
        QTest::newRow("number then text") << "12abc" << "12" << outside;
        QTest::newRow("zero") << "0" << "0" << "";
        // Without a positive number there is nothing to explain: the credit is 0 and the text is
        // empty, unlike a positive amount outside the bands, which gets its own text.
        QTest::newRow("not a number") << "abc" << "0" << "";
        QTest::newRow("negative") << "-100" << "0" << "";
    }
    void bonusByAmount()
    {
        QFETCH(QString, received);
        QFETCH(QString, credited);
        QFETCH(QString, explanation);
        db->exec("update sysinfo set keyvalue = 'x' where infokey = 'czyhfs'");  // anything but "1": bands
        auto w = openFor("M1");
        w->txtSsje->setText("300");  // leaves text in both boxes to be replaced
        // The 300 typed before has left a credit of 350 and its band text. For 0, abc and -100
        // both must be replaced, so a window that merely ignored such input would fail here.
        w->txtSsje->setText(received);
        QCOMPARE(w->txtCzje->text(), credited);
        QCOMPARE(w->lblShow->text(), explanation);
    }

    void bonusByLevel_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("credited");
        QTest::addColumn<QString>("explanation");
        // 10 percent of 33.33 is 3.333, rounded to 3.33, which makes 36.66.
        QTest::newRow("rounded bonus") << "M1" << "33.33" << "36.66" << "会员类型为[Gold]，充值赠送金额比例为10%。";
        QTest::newRow("level without a row") << "GHOST" << "50" << "50" << "会员类型为[Ghost]，充值赠送金额比例为0%。";
        QTest::newRow("no level") << "NOLV" << "50" << "50" << "会员类型为[]，充值赠送金额比例为0%。";
    }
    void bonusByLevel()
    {
        QFETCH(QString, member);
        QFETCH(QString, received);
        QFETCH(QString, credited);
        QFETCH(QString, explanation);
        db->exec("update sysinfo set keyvalue = '1' where infokey = 'czyhfs'");
        auto w = openFor(member);
        w->txtSsje->setText(received);
        QCOMPARE(w->txtCzje->text(), credited);
        QCOMPARE(w->lblShow->text(), explanation);
    }

    void levelExplanationShownOnOpening()
    {
        db->exec("update sysinfo set keyvalue = '1' where infokey = 'czyhfs'");
        // No amount is typed in this test: in level mode the percentage is known from the member
        // alone, so the text is there from the start. In band mode it depends on the amount.
        auto w = openFor("M1");
        QCOMPARE(w->lblShow->text(), QString("会员类型为[Gold]，充值赠送金额比例为10%。"));
        QCOMPARE(w->lblYe->text(), QString("卡内余额：10元"));
        QCOMPARE(w->lblID->text(), QString("会员卡号：M1"));
    }

    void manualAmountIsStoredWithItsExplanation()
    {
        auto w = openFor("M1");
        w->txtSsje->setText("100");
        // Ticking the box unlocks the credit for typing and replaces the band text with the fixed
        // text for a manual recharge.
        w->chkSd->click();
        QVERIFY(!w->txtCzje->isReadOnly());
        QCOMPARE(w->lblShow->text(), QString("自定义充值"));
        w->txtCzje->setText("500");
        w->txtSsje->setText("200");  // a new received amount replaces the typed credit, not the explanation
        // 200 plus the bonus of 50: the typed 500 is overwritten although manual entry is on. A
        // manual credit therefore has to be typed after the received amount.
        QCOMPARE(w->txtCzje->text(), QString("250"));
        QCOMPARE(w->lblShow->text(), QString("自定义充值"));
        w->txtCzje->setText("260");
        MsgRecorder rec;
        rec.answer();
        w->cmdOK->click();
        // Stored is the last typed credit of 260 together with the manual text, and not the 250
        // that was proposed.
        QCOMPARE(db->scalar("select ssje || '/' || Czje || '/' || yhsm from czjl").toString(),
                 QString("200.0/260.0/自定义充值"));
    }

    void manualCreditWithNothingReceived()
    {
        auto w = openFor("M1");
        w->chkSd->click();
        // Entered before the credit, because a change here recalculates the credit and would wipe
        // out the 50.
        w->txtSsje->setText("0");
        w->txtCzje->setText("50");
        MsgRecorder rec;
        rec.answer();
        w->cmdOK->click();
        QCOMPARE(db->scalar("select ssje || '/' || Czje from czjl").toString(), QString("0.0/50.0"));
        // A credit without any money received is allowed in manual mode: 10 + 50 = 60.
        QCOMPARE(balance("M1"), 60.0);
    }

    void postingWritesExactlyItsRows()
    {
        auto w = openFor("M1");
        w->txtSsje->setText("100");
        w->txtPs->setText("备注");
        MsgRecorder rec;
        rec.answer();
        w->cmdOK->click();
        // Comparing the whole list also proves that exactly one message appeared. The new balance
        // is 10 + 120 = 130.
        QCOMPARE(rec.texts(), QStringList{"充值成功，此会员最新余额为130元！"});
        QCOMPARE(rec.shown[0].icon, QMessageBox::Information);
        QVERIFY(w->IsOK);
        QCOMPARE(w->result(), int(QDialog::Accepted));
        // The label is refreshed after the posting and no longer shows the 10 from opening.
        QCOMPARE(w->lblYe->text(), QString("卡内余额：130元"));
        QCOMPARE(balance("M1"), 130.0);
        // The running total grows by the credited 120, bonus included, and not by the 100
        // received: 5 + 120 = 125.
        QCOMPARE(db->scalar("select ljczje from mber where id = 'M1'").toDouble(), 125.0);
        QCOMPARE(rechargeCount(), 1);
        // One NULL among the joined columns would turn the whole text into NULL, so this
        // comparison also shows that all of them were filled.
        QCOMPARE(db->scalar("select MberID || '|' || ssje || '|' || Czje || '|' || mbername || '|' || mberlb || '|' || "
                            "czy || '|' || yhsm || '|' || ps from czjl")
                     .toString(),
                 QString("M1|100.0|120.0|张三|Gold|op1|充值金额在100元和199元之间，赠送20元。|备注"));
        const QString when = db->scalar("select createtime from czjl").toString();
        QVERIFY(QDateTime::fromString(when, "yyyy-MM-dd HH:mm:ss").isValid());
        // Guards against an update without a where clause: the other members started at 0 and must
        // still be there.
        QCOMPARE(db->scalar("select count(*) from mber where id <> 'M1' and (ye <> 0 or ljczje <> 0)").toInt(), 0);
    }

    void balanceKeepsNoResidue()
    {
        db->exec("update mber set ye = 0.1 where id = 'M1'");
        auto w = openFor("M1");
        w->chkSd->click();
        // 0.1 + 0.2 gives 0.30000000000000004 in doubles. Both the message and the stored balance
        // must show the rounded 0.3.
        w->txtCzje->setText("0.2");
        MsgRecorder rec;
        rec.answer();
        w->cmdOK->click();
        QCOMPARE(rec.lastText(), QString("充值成功，此会员最新余额为0.3元！"));
        QCOMPARE(balance("M1"), 0.3);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("credited");
        QTest::addColumn<QString>("message");
        QTest::newRow("walk-in") << "000000000000" << "100" << "无卡用户不允许充值！";
        QTest::newRow("zero") << "M1" << "0" << "充值金额不能为0！";
        QTest::newRow("zero with decimals") << "M1" << "0.00" << "充值金额不能为0！";
        QTest::newRow("empty") << "M1" << "" << "充值金额不能为0！";
        // 400 nines do not fit into a double, so this covers input that overflows on conversion
        // and not just a large amount.
        QTest::newRow("beyond any amount") << "M1" << QString(400, '9') << "充值金额超出允许的范围（须小于1000000000000元）！";
        // The window opens even for an unknown number; the refusal comes when OK is clicked.
        QTest::newRow("no such member") << "NOBODY" << "100" << "此会员已不存在！";
    }
    void refusals()
    {
        QFETCH(QString, member);
        QFETCH(QString, credited);
        QFETCH(QString, message);
        auto w = openFor(member);
        // Manual mode lets the test type any credit directly. The received amount stays empty, so
        // the refusals depend on the credit alone.
        w->chkSd->click();
        w->txtCzje->setText(credited);
        MsgRecorder rec;
        rec.answer();
        w->cmdOK->click();
        QCOMPARE(rec.texts(), QStringList{message});
        QVERIFY(!w->IsOK);
        // Rejected is also the value a QDialog starts with, so this says that the window was not
        // accepted, whether or not it was closed.
        QCOMPARE(w->result(), int(QDialog::Rejected));
        QCOMPARE(rechargeCount(), 0);
        // 10 is the balance of M1, the one member with money, so the sum covers the whole table at
        // once.
        QCOMPARE(db->scalar("select sum(ye) from mber").toDouble(), 10.0);
    }

    // The posting itself, without the window: the credit is relative to what is
    // stored, and a member that has gone gets nothing written.
    void postedWithoutTheWindow_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<double>("credited");
        QTest::addColumn<QString>("after");  // ye/ljczje, "" when nothing is posted
        QTest::newRow("credit") << "M1" << 120.0 << "130.0/125.0";
        QTest::newRow("no residue") << "M1" << 0.2 << "10.2/5.2";
        // PostRecharge takes a negative credit and lowers both columns by it: 10 - 10 = 0 and 5 -
        // 10 = -5.
        QTest::newRow("negative credit lowers the balance") << "M1" << -10.0 << "0.0/-5.0";
        QTest::newRow("member gone") << "NOBODY" << 100.0 << "";
    }
    void postedWithoutTheWindow()
    {
        QFETCH(QString, member);
        QFETCH(double, credited);
        QFETCH(QString, after);
        // The received amount is 100 in each row whatever the credit, so the balance must follow
        // the credit alone. An empty optional means that the member was not found.
        const std::optional<RechargePosted> posted = PostRecharge(member, 100, credited, "说明", "备注");
        QCOMPARE(posted.has_value(), !after.isEmpty());
        QCOMPARE(db->scalar("select ye || '/' || ljczje from mber where id = ?", {member}).toString(), after);
        QCOMPARE(rechargeCount(), posted ? 1 : 0);
        if (!posted) return;
        QCOMPARE(posted->name + '|' + posted->phone, QString("张三|13800000000"));
        // The returned balance has to be the stored one, since it is what the caller reports.
        QCOMPARE(posted->balance, balance(member));
        QCOMPARE(db->scalar("select Czje from czjl").toDouble(), credited);
    }

    void failedPostingWritesNothingAndARetryPostsOnce()
    {
        // The abort hits the insert into czjl, so a change already made to the member in the same
        // posting has to be undone with it.
        db->exec("create trigger fail_czjl before insert on czjl begin select raise(abort, 'disk says no'); end");
        auto w = openFor("M1");
        w->txtSsje->setText("100");
        {
            // The block ends this recorder before the second one is created for the retry, so the
            // two do not overlap.
            MsgRecorder rec;
            rec.answer();
            w->cmdOK->click();
            QCOMPARE(rec.shown.size(), 1);
            QCOMPARE(rec.shown[0].title, QString("错误提示"));
            QVERIFY(rec.shown[0].text.contains("disk says no"));
        }
        QVERIFY(!w->IsOK);
        QCOMPARE(balance("M1"), 10.0);
        QCOMPARE(db->scalar("select ljczje from mber where id = 'M1'").toDouble(), 5.0);
        QCOMPARE(rechargeCount(), 0);

        db->exec("drop trigger fail_czjl");
        MsgRecorder rec;
        rec.answer();
        // The same window is used again with its amounts still in place. The balance must end at
        // 130; 250 would mean that the failed attempt had counted too.
        w->cmdOK->click();
        QVERIFY(w->IsOK);
        QCOMPARE(balance("M1"), 130.0);
        QCOMPARE(rechargeCount(), 1);
    }

    void receiptText_data()
    {
        QTest::addColumn<int>("cardType");
        QTest::addColumn<QString>("expected");
        QTest::newRow("contactless card: no card line")
            << 0 << "会员姓名：张三\n实收金额：100元\n充值金额：120元\n卡内最新余额：130元\n";
        QTest::newRow("magnetic-stripe card")
            << 1 << "会员姓名：张三\n会员卡号：M1\n实收金额：100元\n充值金额：120元\n卡内最新余额：130元\n";
    }
    void receiptText()
    {
        QFETCH(int, cardType);
        QFETCH(QString, expected);
        // The first two arguments arrive as finished label texts and are copied as lines. With
        // card type 0 the second one is left out.
        QCOMPARE(RechargeReceiptText("会员姓名：张三", "会员卡号：M1", "100", "120", 130, cardType), expected);
    }

    void receiptPrintedOnlyWhenPrintingIsOn()
    {
        PdfPrinters printers({"Receipt"});
        PrinterName = "Receipt";
        TicketCopies = 1;
        // Both rounds post a recharge and differ in the setting alone. One job after two recharges
        // means that the round with printing off sent nothing.
        for (const char *setting : {"no", "yes"}) {
            db->exec("update sysinfo set keyvalue = ? where infokey = 'boolprint'", {setting});
            auto w = openFor("M1");
            w->txtSsje->setText("10");
            MsgRecorder rec;
            rec.answer();
            w->cmdOK->click();
        }
        QCOMPARE(printers.jobs().size(), 1);
    }

    void noticeText()
    {
        // A placeholder is replaced wherever it occurs, here the name at both ends. One the
        // function does not know, like the points, stays in the text unchanged.
        QCOMPARE(RechargeSmsText("尊敬的#姓名#，卡#卡号#充值#充值金额#，余额#余额#，积分#积分#。#姓名#", "张三", "M1",
                                 "120", 130.5),
                 QString("尊敬的张三，卡M1充值120元，余额130.5元，积分#积分#。张三"));
    }

    void openFlagAndRouteWhileOpen()
    {
        // A value other than 0, so that the test can see the window switch the routing off while
        // it exists and put the old mode back when it is destroyed at the end of the block.
        CardRouteMode = 1;
        {
            auto w = openFor("M1");
            QVERIFY(isChongzhiOpen);
            QCOMPARE(CardRouteMode, 0);
        }
        QVERIFY(!isChongzhiOpen);
        QCOMPARE(CardRouteMode, 1);
    }

    void registeredWindowReturnsIsOK()
    {
        // Fills the hook Open::FrmChongzhi, through which the window is then opened. It has to run
        // before the hook is called.
        RegisterRechargeWindows();
        OnNextModal([](QWidget *w) {
            auto *window = qobject_cast<FrmChongzhi *>(w);
            QVERIFY(window);
            QCOMPARE(window->CzID, QString("M1"));
            window->txtSsje->setText("5");
            window->cmdOK->click();
        });
        MsgRecorder rec;
        rec.answer();
        QVERIFY(Open::FrmChongzhi);
        // Returns once the window has closed, with its IsOK as the result. The 5 yuan lie below
        // all bands, so the balance becomes 10 + 5 = 15 without a bonus.
        QCOMPARE(Open::FrmChongzhi(nullptr, "M1"), true);
        QCOMPARE(balance("M1"), 15.0);
    }

    // A member whose balance was never set is credited from 0, and the box
    // reports what was stored.
    void rechargeOfAMissingBalance()
    {
        // In SQL NULL + 50 is NULL again, so a plain addition would lose the recharge without any
        // error.
        db->exec("update mber set ye = null where id = 'M1'");
        auto w = openFor("M1");
        w->txtSsje->setText("50");
        MsgRecorder rec;
        rec.answer();
        w->cmdOK->click();
        QCOMPARE(rec.texts(), QStringList{"充值成功，此会员最新余额为50元！"});
        // The variant is compared without converting it to a number first, so a balance left at
        // NULL could not pass for a value.
        QCOMPARE(db->scalar("select ye from mber where id = 'M1'"), QVariant(50.0));
    }
};

QTEST_MAIN(TstRecharge)
#include "tst_recharge.moc"
