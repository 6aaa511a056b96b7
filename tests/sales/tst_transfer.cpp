// Balance transfer from the member selected in the member list: the checks,
// the target search, the posting and the card route of the target box.
#include "CardRoutes.h"
#include "FrmMain.h"
#include "Globals.h"
#include "Money.h"
#include "ReturnWindows.h"
#include "TestSupport.h"
#include "ValueTransfer.h"
#include "WindowRegistry.h"
#include "frmZz.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

class TstTransfer : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> db;
    std::unique_ptr<FrmMain> main;

    void selectSource(const QString &id)
    {
        main->PicGl->ShowMberList({"select * from mber where id = ?", {id}});
        QCOMPARE(main->PicGl->SelectedMemberId(), id);
    }
    std::unique_ptr<frmZz> openFrom(const QString &source)
    {
        selectSource(source);
        auto w = std::make_unique<frmZz>();
        if (!w->load()) return nullptr;
        return w;
    }
    // Runs the target search, answering the "not found" box when it comes.
    static void find(frmZz &w, const QString &text, bool expectFound = true)
    {
        MsgRecorder rec;
        if (!expectFound) rec.answer();
        w.txtIDName->setText(text);
        w.cmdFind_Click();
        QCOMPARE(rec.texts(), expectFound ? QStringList{} : QStringList{"没有找到指定会员！"});
    }
    double balance(const QString &id) { return db->scalar("select ye from mber where id = ?", {id}).toDouble(); }
    int records() { return db->scalar("select count(*) from zzjl").toInt(); }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<TestFolder>();
        db->exec("insert into mber (id, name, lv, st, ye) values ('A1', 'alice', '金卡', 0, 100)");
        db->exec("insert into mber (id, name, lv, st, ye) values ('B2', 'bob', '银卡', 0, 0.1)");
        db->exec("insert into mber (id, name, st, ye, booljzrq, jzrq) values ('OLD', 'old', 0, 0, -1, '2020-01-01 00:00:00')");
        db->exec("insert into mber (id, name, st, ye) values ('OFF', 'off', 2, 0)");
        db->exec("insert into mber (id, name, st, ye) values ('T1', 'twin', 0, 0)");
        db->exec("insert into mber (id, name, st, ye) values ('T2', 'twin', 0, 0)");
        db->exec("insert into mber (id, name, st, ye) values ('NONAME', '', 0, 0)");
        OperatorName = "admin";
        OperatorRights = "111111111111";
        main = std::make_unique<FrmMain>();
    }
    void cleanup()
    {
        Open::frmZz = nullptr;
        main.reset();
        db.reset();
    }

    void checks_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");  // searched for; "" = no search
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        const QString unusable = "转入会员账号处于不可用状态，不能进行转账！";
        QTest::newRow("zero") << "A1" << "B2" << "0" << "转账金额必须大于0元！";
        QTest::newRow("negative") << "A1" << "B2" << "-5" << "转账金额必须大于0元！";
        QTest::newRow("not a number") << "A1" << "B2" << "abc" << "转账金额必须大于0元！";
        QTest::newRow("no target") << "A1" << "" << "10" << "没有指定转入账号！";
        QTest::newRow("same member") << "A1" << "A1" << "10" << "转入账号和转出账号不能相同！";
        QTest::newRow("to the walk-in") << "A1" << WalkInMemberId << "10" << "转出卡号和转入卡号均不能为无卡用户！";
        QTest::newRow("from the walk-in") << WalkInMemberId << "B2" << "10" << "转出卡号和转入卡号均不能为无卡用户！";
        QTest::newRow("expired target") << "A1" << "OLD" << "10" << unusable;
        QTest::newRow("disabled target") << "A1" << "OFF" << "10" << unusable;
        QTest::newRow("a cent above the balance") << "A1" << "B2" << "100.01" << "转出会员余额不足！";
        QTest::newRow("all of the balance") << "A1" << "B2" << "100" << "转账成功！";
    }
    void checks()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        auto w = openFrom(source);
        QVERIFY(w);
        if (!target.isEmpty()) find(*w, target);
        const double before = balance(source), targetBefore = target.isEmpty() ? 0 : balance(target);
        MsgRecorder rec;
        rec.answer();
        w->txtJe->setText(amount);
        w->cmdOK_Click();
        QCOMPARE(rec.texts(), QStringList{message});
        const bool moved = message == "转账成功！";
        QCOMPARE(w->result(), moved ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(records(), moved ? 1 : 0);
        QCOMPARE(balance(source), moved ? 0.0 : before);
        if (!target.isEmpty()) QCOMPARE(balance(target), moved ? 100.1 : targetBefore);
    }

    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");  // the members it may find; empty = nobody
        QTest::newRow("card number") << "B2" << QStringList{"B2"};
        QTest::newRow("card number, other case") << "b2" << QStringList{"B2"};
        QTest::newRow("exact name, other case") << "BOB" << QStringList{"B2"};
        QTest::newRow("shared name") << "twin" << QStringList{"T1", "T2"};
        QTest::newRow("part of a card number") << "B" << QStringList{};
        QTest::newRow("part of a name") << "bo" << QStringList{};
        QTest::newRow("empty box") << "" << QStringList{};
    }
    void search()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        auto w = openFrom("A1");
        QVERIFY(w);
        QCOMPARE(w->lblZcID->text(), QString("卡号：A1"));
        QCOMPARE(w->lblZcYe->text(), QString("余额：100元"));
        find(*w, "bob");
        find(*w, text, !found.isEmpty());
        if (found.isEmpty()) {
            // The earlier target stays.
            QCOMPARE(w->lblZrID->text(), QString("卡号：B2"));
            QCOMPARE(w->txtIDName->selectedText(), text);
        } else {
            QVERIFY(found.contains(w->lblZrID->text().mid(3)));
        }
        QVERIFY(w->cmdFind->isEnabled());
    }

    // The record holds both members as they were; the balances keep no
    // binary residue.
    void recordAndBalances()
    {
        RegisterReturnWindows();
        selectSource("A1");
        OnNextModal([](QWidget *w) {
            auto *window = qobject_cast<frmZz *>(w);
            QVERIFY(window);
            find(*window, "B2");
            window->txtJe->setText("99.9");
            window->txtPs->setText("代付");
            MsgRecorder rec;
            rec.answer();
            window->cmdOK->click();
            QCOMPARE(rec.texts(), QStringList{"转账成功！"});
        });
        QVERIFY(Open::frmZz);
        Open::frmZz(main.get());
        QCOMPARE(db->scalar("select zcid || '|' || zcname || '|' || zclv || '|' || zrid || '|' || zrname || '|' || "
                            "zrlv || '|' || je || '|' || czy || '|' || ps from zzjl")
                     .toString(),
                 QString("A1|alice|金卡|B2|bob|银卡|99.9|admin|代付"));
        // Exact comparisons: 100 - 99.9 in plain doubles is 0.09999999999999432.
        QVERIFY(balance("A1") == 0.1);
        QVERIFY(balance("B2") == 100.0);
    }

    // Between the search and the confirmation: the source spent part of its
    // balance elsewhere, or the target went away. Nothing moves.
    void changedMeanwhile_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::newRow("source balance lowered") << "update mber set ye = 50 where id = 'A1'" << "转出会员余额不足！";
        QTest::newRow("source gone") << "delete from mber where id = 'A1'" << "转出会员余额不足！";
        QTest::newRow("target gone") << "delete from mber where id = 'B2'" << "没有找到指定会员！";
        QTest::newRow("target disabled") << "update mber set st = 2 where id = 'B2'"
                                         << "转入会员账号处于不可用状态，不能进行转账！";
    }
    void changedMeanwhile()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        auto w = openFrom("A1");
        QVERIFY(w);
        find(*w, "B2");
        db->exec(change);
        const QString before = db->scalar("select group_concat(id || '=' || ye) from mber").toString();
        MsgRecorder rec;
        rec.answer();
        w->txtJe->setText("60");
        w->cmdOK_Click();
        QCOMPARE(rec.texts(), QStringList{message});
        QCOMPARE(db->scalar("select group_concat(id || '=' || ye) from mber").toString(), before);
        QCOMPARE(records(), 0);
    }

    // The posting itself guards the amount: a negative one would move money
    // from the target to the source without any balance check.
    void postedWithoutTheWindow_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("refusal");  // "" = moved
        const QString notPositive = "转账金额必须大于0元！";
        QTest::newRow("negative") << -5.0 << notPositive;
        QTest::newRow("not a number") << qQNaN() << notPositive;
        QTest::newRow("out of the money range") << 1e12 << MoneyRangeText("转账金额");
        QTest::newRow("moved") << 40.0 << "";
    }
    void postedWithoutTheWindow()
    {
        QFETCH(double, amount);
        QFETCH(QString, refusal);
        QCOMPARE(PostTransfer({"A1", "B2", amount, "ps"}), refusal);
        const bool moved = refusal.isEmpty();
        QCOMPARE(records(), moved ? 1 : 0);
        QCOMPARE(balance("A1"), moved ? 60.0 : 100.0);
        QCOMPARE(balance("B2"), moved ? 40.1 : 0.1);
    }

    void cardRoute()
    {
        CardRouteMode = RouteMemberQuery;
        {
            auto w = openFrom("A1");
            QVERIFY(w);
            QCOMPARE(CardRouteMode, int(RouteTransferTarget));
            QVERIFY(DeliverCard("B2"));
            QCOMPARE(w->txtIDName->text(), QString("B2"));
            QCOMPARE(w->lblZrName->text(), QString("姓名：bob"));
            QCOMPARE(w->lblZrYe->text(), QString("余额：0.1元"));
        }
        QCOMPARE(CardRouteMode, int(RouteMemberQuery));
        // A card for a window that has closed is dropped.
        CardRouteMode = RouteTransferTarget;
        QVERIFY(!DeliverCard("B2"));
        CardRouteMode = RouteNone;
    }

    // The record and the debit are written; crediting the target fails after them.
    void failureAfterTheFirstWriteLeavesNothingAndARetryPostsOnce()
    {
        auto w = openFrom("A1");
        QVERIFY(w);
        find(*w, "B2");
        db->exec("create trigger stop_credit before update on mber when new.id = 'B2' "
                 "begin select raise(abort, 'disk full'); end");
        w->txtJe->setText("60");
        MsgRecorder rec;
        rec.answer();
        w->cmdOK->click();
        QVERIFY(rec.lastText().contains("disk full"));
        QCOMPARE(rec.shown.last().title, QString("错误提示"));
        QCOMPARE(w->result(), int(QDialog::Rejected));
        QCOMPARE(records(), 0);
        QCOMPARE(balance("A1"), 100.0);
        QCOMPARE(balance("B2"), 0.1);
        db->exec("drop trigger stop_credit");
        rec.answer();
        w->cmdOK->click();
        QCOMPARE(rec.lastText(), QString("转账成功！"));
        QCOMPARE(records(), 1);
        QCOMPARE(balance("A1"), 40.0);
        QCOMPARE(balance("B2"), 60.1);
    }

    // A target whose balance was never set receives the whole amount.
    void toAMissingBalance()
    {
        db->exec("update mber set ye = null where id = 'B2'");
        auto w = openFrom("A1");
        QVERIFY(w);
        find(*w, "B2");
        w->txtJe->setText("60");
        MsgRecorder rec;
        rec.answer();
        w->cmdOK->click();
        QCOMPARE(rec.texts(), QStringList{"转账成功！"});
        QCOMPARE(db->scalar("select ye from mber where id = 'B2'"), QVariant(60.0));
        QCOMPARE(balance("A1"), 40.0);
    }
};

QTEST_MAIN(TstTransfer)
#include "tst_transfer.moc"
