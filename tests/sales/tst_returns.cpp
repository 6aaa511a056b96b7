// Returns against a consumption on the desk: the refundable amount, the two
// refund modes and returns that race for the same consumption.
#include "FrmMain.h"
#include "FrmTuihuo.h"
#include "Globals.h"
#include "Money.h"
#include "ReturnWindows.h"
#include "SaleReturn.h"
#include "TestSupport.h"
#include "WindowRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

// Puts consumptions and earlier returns straight into the database, opens the return window on one
// of them through the desk and checks what a confirmed return writes. openFor shows the member on
// the desk and selects the consumption, and the window then loads it from there. Many tests call
// cmdOK_Click directly, so no modal loop is needed, while refundModes goes through the registered
// hook. init creates the database before the desk, and cleanup takes them down in the opposite
// order.
class TstReturns : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> db;
    // Declared after db, so that the desk is also destroyed first if cleanup did not run: members
    // go in reverse order of declaration.
    std::unique_ptr<FrmMain> main;

    qint64 addConsumption(const QString &member, double card, double cash)
    {
        // Inserts the bare row without touching the balance of the member. The 7 points are there
        // so that a return can be shown to leave them alone.
        db->exec("insert into con (MberID, boolsp, czkfk, xjfk, jf, createtime, czy) "
                 "values (?, -1, ?, ?, 7, '2025-03-01 10:00:00', 'admin')",
                 {member, card, cash});
        // Relies on IDs that grow, so the highest one belongs to the row just inserted.
        return db->scalar("select max(ID) from con").toLongLong();
    }
    void addReturn(qint64 conId, double je)
    {
        // Records a return in cash (thfs 0) without going through the posting: no balance changes
        // and no member name is stored, which lets a test tell this row from a posted one.
        db->exec("insert into thjl (conid, MberID, je, thfs) values (?, 'M1', ?, 0)", {conId, je});
    }
    // The return window for consumption conId of the member, selected on the desk.
    std::unique_ptr<FrmTuihuo> openFor(const QString &member, qint64 conId)
    {
        {
            // Catches messages that showing the member may raise. The inner block ends the
            // recorder before the calling test creates its own.
            MsgRecorder rec;
            main->ShowMber(member);
        }
        // Selects the row by its consumption ID and not by position, so the order of the list does
        // not matter.
        for (int i = 0; i < main->lvInfo->rowCount(); ++i)
            if (main->lvInfo->key(i).toLongLong() == conId) main->lvInfo->setCurrentRow(i);
        auto w = std::make_unique<FrmTuihuo>();
        // A window that cannot load its consumption is passed on as null, which callers check with
        // QVERIFY before they use it.
        if (!w->load()) return nullptr;
        return w;
    }
    double balance(const QString &member) { return db->scalar("select ye from mber where id = ?", {member}).toDouble(); }
    int returnCount() { return db->scalar("select count(*) from thjl").toInt(); }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<TestFolder>();
        db->exec("insert into mber (id, name, lv, st, ye, jf) values ('M1', '张三', '金卡', 0, 10, 50)");
        OperatorName = "admin";
        OperatorRights = "111111111111";
        // Built last, when the database and the operator it runs under are in place.
        main = std::make_unique<FrmMain>();
    }
    void cleanup()
    {
        // The hook is global and refundModes fills it. Clearing it keeps the next test from
        // finding a window registered by an earlier one.
        Open::FrmTuihuo = nullptr;
        // The desk goes before the database it works on.
        main.reset();
        db.reset();
    }

    void refundable_data()
    {
        QTest::addColumn<double>("card");
        QTest::addColumn<double>("cash");
        QTest::addColumn<QList<double>>("earlier");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("refusal");  // "" = posted
        const QString above = "退货金额不能大于可退金额！";
        const QString notPositive = "退货金额必须大于0元！";
        QTest::newRow("no earlier return, all of it") << 60.0 << 40.0 << QList<double>{} << "100" << "可退金额：100元" << "";
        QTest::newRow("partial, the rest") << 60.0 << 40.0 << QList<double>{30} << "70" << "可退金额：70元" << "";
        // 60 + 40 - 30 leaves 70, so 70.01 is the smallest amount above it in cents. The row
        // before takes exactly 70 and is posted.
        QTest::newRow("partial, a cent above") << 60.0 << 40.0 << QList<double>{30} << "70.01" << "可退金额：70元" << above;
        QTest::newRow("fully returned") << 60.0 << 40.0 << QList<double>{60, 40} << "0.01" << "可退金额：0元" << above;
        // In doubles 0.3 - 0.1 is 0.19999999999999998, less than the typed 0.2. Without rounding,
        // the last refund would be refused as too high.
        QTest::newRow("binary residue of the sum") << 0.3 << 0.0 << QList<double>{0.1} << "0.2" << "可退金额：0.2元" << "";
        QTest::newRow("zero") << 60.0 << 40.0 << QList<double>{} << "0" << "可退金额：100元" << notPositive;
        QTest::newRow("negative") << 60.0 << 40.0 << QList<double>{} << "-10" << "可退金额：100元" << notPositive;
        // Text that is no number ends in the same refusal as 0, and not in a message of its own.
        QTest::newRow("not a number") << 60.0 << 40.0 << QList<double>{} << "abc" << "可退金额：100元" << notPositive;
    }
    void refundable()
    {
        QFETCH(double, card);
        QFETCH(double, cash);
        QFETCH(QList<double>, earlier);
        QFETCH(QString, typed);
        QFETCH(QString, label);
        QFETCH(QString, refusal);
        const qint64 conId = addConsumption("M1", card, cash);
        for (double je : earlier) addReturn(conId, je);
        auto w = openFor("M1", conId);
        QVERIFY(w);
        QCOMPARE(w->lblKtje->text(), label);

        MsgRecorder rec;
        if (!refusal.isEmpty()) rec.answer();
        w->txtThje->setText(typed);
        // Refunding in cash keeps the balance out of these rows, which are about the amount alone.
        w->Opt2->setChecked(true);
        w->cmdOK_Click();
        QCOMPARE(rec.texts(), refusal.isEmpty() ? QStringList{} : QStringList{refusal});
        // The earlier returns are rows in the same table, so a posting adds one to their number
        // and a refusal adds none.
        QCOMPARE(returnCount(), int(earlier.size()) + (refusal.isEmpty() ? 1 : 0));
        QCOMPARE(w->result(), refusal.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
    }

    void refusalRules_data()
    {
        QTest::addColumn<double>("refund");
        QTest::addColumn<double>("refundable");
        QTest::addColumn<QString>("refusal");  // "" = allowed
        const QString notPositive = "退货金额必须大于0元！";
        QTest::newRow("all that is left") << 40.0 << 40.0 << "";
        QTest::newRow("a cent above") << 40.01 << 40.0 << "退货金额不能大于可退金额！";
        QTest::newRow("nothing left") << 0.01 << 0.0 << "退货金额不能大于可退金额！";
        QTest::newRow("zero") << 0.0 << 40.0 << notPositive;
        QTest::newRow("negative") << -10.0 << 40.0 << notPositive;
        // NaN compares false with everything, so a check written as refund <= 0 would let it
        // through. It has to be refused like an amount that is not positive.
        QTest::newRow("not a number") << qQNaN() << 40.0 << notPositive;
        // The range is judged before the refundable amount.
        QTest::newRow("out of the money range") << 1e12 << 40.0 << MoneyRangeText("退货金额");
    }
    void refusalRules()
    {
        QFETCH(double, refund);
        QFETCH(double, refundable);
        QFETCH(QString, refusal);
        QCOMPARE(ReturnRefusal(refund, refundable), refusal);
    }

    // Posted without the window: the refund is checked against what the
    // consumption allows when it is posted, and the member is recorded as given.
    void postedWithoutTheWindow()
    {
        // 100 were paid and 70 are already returned, so 30 are left and the 40 asked for below are
        // too much.
        const qint64 conId = addConsumption("M1", 60, 40);
        addReturn(conId, 70);
        const SaleReturn ret{conId, "M1", "张三", "金卡", 40, true, "ps"};
        const ReturnResult refused = PostReturn(ret);
        QCOMPARE(refused.refusal, QString("退货金额不能大于可退金额！"));
        // A refusal also reports what is still refundable, which lets the window correct its
        // label.
        QCOMPARE(refused.refundable, 30.0);
        QCOMPARE(returnCount(), 1);
        QCOMPARE(balance("M1"), 10.0);

        // The same return with a smaller amount; nothing else is changed after the refusal.
        SaleReturn rest = ret;
        rest.refund = 30;
        const ReturnResult posted = PostReturn(rest);
        QCOMPARE(posted.refusal, QString());
        // The name filter picks the posted row, because the one from addReturn has no name. thfs
        // is -1 for a refund to the balance.
        QCOMPARE(db->scalar("select mbername || '|' || mberlb || '|' || je || '|' || thfs || '|' || ps from thjl "
                            "where mbername <> ''")
                     .toString(),
                 QString("张三|金卡|30.0|-1|ps"));
        // 10 + 30 = 40: the refused attempt has added nothing.
        QCOMPARE(balance("M1"), 40.0);
    }

    // The mode is the operator's choice, whatever paid the consumption; only a
    // refund to the balance changes the member and refreshes the desk.
    void refundModes_data()
    {
        QTest::addColumn<bool>("toBalance");
        QTest::newRow("to the balance") << true;
        QTest::newRow("in cash") << false;
    }
    void refundModes()
    {
        QFETCH(bool, toBalance);
        const qint64 conId = addConsumption("M1", 0, 40);  // paid in cash
        // A goods line and some stock are set up just to prove at the end that a return of money
        // leaves both as they are.
        db->exec("insert into xiangxi (conid, spid, sl, je) values (?, 'G1', 2, 40)", {conId});
        db->exec("insert into sp (spid, name, kc) values ('G1', 'goods', 5)");
        RegisterReturnWindows();
        // A mode other than RouteNone, so that the test can see it suspended while the window is
        // open and restored afterwards.
        CardRouteMode = RouteDeskSearch;
        {
            MsgRecorder rec;
            main->ShowMber("M1");
        }
        // Changed behind the desk's back: only a refresh shows it.
        db->exec("update mber set ye = 20 where id = 'M1'");
        // Noted inside the handler and checked after the window has closed, when the mode itself
        // is back to its old value.
        bool routeWhileOpen = false;
        OnNextModal([&](QWidget *w) {
            auto *window = qobject_cast<FrmTuihuo *>(w);
            QVERIFY(window);
            routeWhileOpen = CardRouteMode == RouteNone;
            QCOMPARE(window->lblKtje->text(), QString("可退金额：40元"));
            window->txtThje->setText("15.5");
            (toBalance ? window->Opt1 : window->Opt2)->setChecked(true);
            window->txtPs->setPlainText("坏了");
            // Clicked inside the modal window, which closes on success and so lets the call that
            // opened it return.
            window->cmdOK->click();
        });
        QVERIFY(Open::FrmTuihuo);
        // Blocks until the window has closed. No row is selected by the test here, so the window
        // works on what the desk has selected after ShowMber.
        Open::FrmTuihuo(main.get());
        QVERIFY(routeWhileOpen);
        QCOMPARE(CardRouteMode, int(RouteDeskSearch));

        // The credit goes on top of the stored 20 and not the 10 the desk still shows: 20 + 15.5 =
        // 35.5. A refund in cash leaves the 20 alone.
        QCOMPARE(balance("M1"), toBalance ? 35.5 : 20.0);
        // After a refund in cash the desk keeps the outdated 10, which proves that it was not
        // refreshed.
        QCOMPARE(main->lblKnye->text(), toBalance ? QString("35.5元") : QString("10元"));
        QCOMPARE(db->scalar("select conid || '|' || MberID || '|' || mbername || '|' || mberlb || '|' || je || '|' || "
                            "thfs || '|' || czy || '|' || ps from thjl")
                     .toString(),
                 QString("%1|M1|张三|金卡|15.5|%2|admin|坏了").arg(conId).arg(toBalance ? -1 : 0));
        // The consumption, its goods lines, the stock and the points stay.
        QCOMPARE(db->scalar("select czkfk || '|' || xjfk || '|' || jf from con").toString(), QString("0.0|40.0|7"));
        QCOMPARE(db->scalar("select count(*) from xiangxi").toInt(), 1);
        QCOMPARE(db->scalar("select kc from sp").toInt(), 5);
        QCOMPARE(db->scalar("select jf from mber where id = 'M1'").toInt(), 50);
    }

    void walkInInCashOnly()
    {
        const qint64 conId = addConsumption(WalkInMemberId, 0, 25);
        auto w = openFor(WalkInMemberId, conId);
        QVERIFY(w);
        // A walk-in has no balance to refund to: cash is chosen from the start and the other mode
        // is locked.
        QVERIFY(w->Opt2->isChecked());
        QVERIFY(!w->Opt1->isEnabled());
        w->txtThje->setText("25");
        w->cmdOK_Click();
        QCOMPARE(db->scalar("select thfs from thjl").toInt(), 0);
        QCOMPARE(balance(WalkInMemberId), 0.0);
    }

    // Two windows opened on the same consumption both show 100; the second
    // return is checked against what the first left.
    void twoReturnsNeverExceedThePaidAmount()
    {
        const qint64 conId = addConsumption("M1", 60, 40);
        auto first = openFor("M1", conId);
        // Opened before the first return is posted, so this window works with a refundable amount
        // that is about to be out of date.
        auto second = openFor("M1", conId);
        QVERIFY(first && second);
        first->txtThje->setText("60");
        // No mode is chosen here, so the default for a member applies, which is a refund to the
        // balance, as the final balance shows.
        first->cmdOK_Click();

        MsgRecorder rec;
        rec.answer();
        second->txtThje->setText("60");
        second->cmdOK_Click();
        QCOMPARE(rec.texts(), QStringList{"退货金额不能大于可退金额！"});
        // The refused window now shows 100 - 60 = 40, so the operator can correct the amount
        // without opening it again.
        QCOMPARE(second->lblKtje->text(), QString("可退金额：40元"));
        QCOMPARE(returnCount(), 1);
        second->txtThje->setText("40");
        second->cmdOK_Click();
        QCOMPARE(db->scalar("select sum(je) from thjl").toDouble(), 100.0);
        // Both refunds went to the balance: 10 + 60 + 40 = 110.
        QCOMPARE(balance("M1"), 110.0);
    }

    // A refund to a balance that no longer exists would vanish: nothing is written.
    void memberGoneBeforeARefundToTheBalance()
    {
        const qint64 conId = addConsumption("M1", 60, 40);
        auto w = openFor("M1", conId);
        QVERIFY(w);
        // Deleted after the window has loaded, so the member has to be looked for again at the
        // posting.
        db->exec("delete from mber where id = 'M1'");
        MsgRecorder rec;
        rec.answer();
        w->txtThje->setText("10");
        w->cmdOK_Click();
        QCOMPARE(rec.texts(), QStringList{"您查找的会员不存在！"});
        // The consumption would still allow the 10, but a record without its credit must not
        // remain.
        QCOMPARE(returnCount(), 0);
        QCOMPARE(w->result(), int(QDialog::Rejected));
    }

    // The record is written first; crediting the balance fails after it.
    void failureAfterTheFirstWriteLeavesNothingAndARetryPostsOnce()
    {
        const qint64 conId = addConsumption("M1", 60, 40);
        auto w = openFor("M1", conId);
        QVERIFY(w);
        // Stops the update of the member, which comes after the insert into thjl. A posting that
        // was not one transaction would leave the return on record without the money.
        db->exec("create trigger stop_credit before update on mber begin select raise(abort, 'disk full'); end");
        w->txtThje->setText("30");
        MsgRecorder rec;
        rec.answer();
        w->cmdOK->click();
        QVERIFY(rec.lastText().contains("disk full"));
        QCOMPARE(rec.shown.last().title, QString("错误提示"));
        QCOMPARE(w->result(), int(QDialog::Rejected));
        QCOMPARE(returnCount(), 0);
        QCOMPARE(balance("M1"), 10.0);
        db->exec("drop trigger stop_credit");
        // The same window is confirmed again with 30 still typed in. One return and 10 + 30 = 40
        // show that the first attempt left nothing behind.
        w->cmdOK->click();
        QCOMPARE(w->result(), int(QDialog::Accepted));
        QCOMPARE(returnCount(), 1);
        QCOMPARE(balance("M1"), 40.0);
    }

    // A member whose balance was never set is credited from 0.
    void refundToAMissingBalance()
    {
        const qint64 conId = addConsumption("M1", 60, 40);
        // NULL + 30 would be NULL in SQL, so the posting has to count a missing balance as 0 or
        // the refund would be lost.
        db->exec("update mber set ye = null where id = 'M1'");
        auto w = openFor("M1", conId);
        QVERIFY(w);
        w->txtThje->setText("30");
        w->cmdOK_Click();
        QCOMPARE(w->result(), int(QDialog::Accepted));
        QCOMPARE(db->scalar("select ye from mber where id = 'M1'"), QVariant(30.0));
    }
};

QTEST_MAIN(TstReturns)
#include "tst_returns.moc"
