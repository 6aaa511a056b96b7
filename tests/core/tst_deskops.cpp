// The operation buttons of the member desk: their checks and the deletions
// they make themselves.
#include "FrmMain.h"
#include "Globals.h"
#include "TestSupport.h"
#include "WindowStubs.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

class TstDeskOps : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> db;
    std::unique_ptr<FrmMain> main;
    QStringList opened;

    void putOnDesk(const QString &id)
    {
        MsgRecorder rec;
        main->ShowMber(id);
        QCOMPARE(main->NowMberID, id);
    }

    QPushButton *findButton(const QString &name) { return main->findChild<QPushButton *>(name); }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<TestFolder>();
        db->exec("insert into mber (id, name, st, jf, ye) values ('M1', 'one', 0, 50, 10)");
        db->exec("insert into mber (id, name, st, booljzrq, jzrq) values ('OLD', 'late', 0, -1, '2020-01-01 00:00:00')");
        db->exec("insert into con (MberID, boolsp, czkfk, createtime) values ('OLD', 0, 1, '2025-01-01 00:00:00')");
        db->exec("insert into czjl (MberID, ssje, Czje, createtime) values ('OLD', 5, 5, '2025-01-01 00:00:00')");
        db->exec("insert into sjtx (MberID, txsj, lx, ps) values ('OLD', '2025-01-01 00:00:00', 'a', 'b')");
        db->exec("insert into dhjl (MberID, jf, createtime) values ('OLD', 5, '2025-01-01 00:00:00')");
        OperatorRights = "111111111111";
        CardType = 1;
        main = std::make_unique<FrmMain>();
        opened.clear();
        StubWindow(Open::FrmSpxf, opened, "FrmSpxf");
        StubWindow(Open::FrmZhijieXf, opened, "FrmZhijieXf");
        StubWindow(Open::FrmTuihuo, opened, "FrmTuihuo");
        StubWindow(Open::FrmChongzhi, opened, "FrmChongzhi");
        StubWindow(Open::FrmAddremind, opened, "FrmAddremind");
        StubWindow(Open::FrmDHJF, opened, "FrmDHJF");
    }
    void cleanup()
    {
        Open::FrmSpxf = nullptr;
        Open::FrmZhijieXf = nullptr;
        Open::FrmTuihuo = nullptr;
        Open::FrmChongzhi = nullptr;
        Open::FrmAddremind = nullptr;
        Open::FrmDHJF = nullptr;
        main.reset();
        db.reset();
    }

    void checks_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("message");  // "" = the window opens
        const QString all = "111111111111";
        const QString state = "当前会员的状态处于不可用状态，不能进行";
        QTest::newRow("sale, no member") << "dcButton11" << "" << all << "请先指定会员！";
        QTest::newRow("sale without right 2") << "dcButton11" << "M1" << "101111111111" << "您没有权限执行此操作！";
        QTest::newRow("sale") << "dcButton11" << "M1" << all << "";
        QTest::newRow("direct, no member") << "dcButton12" << "" << all << "请先指定会员！";
        QTest::newRow("return, no member") << "cmdTuihuo" << "" << all << "没有指定消费记录！";
        QTest::newRow("recharge, no member") << "cmdChongzhi" << "" << all << "请先指定会员！";
        QTest::newRow("add event, no member") << "cmdAddsj" << "" << all << "没有指定会员！";
        QTest::newRow("edit event, no member") << "cmdEditsj" << "" << all << "没有指定事件记录！";
        QTest::newRow("delete event, no member") << "cmdDelsj" << "" << all << "没有指定事件记录！";
        QTest::newRow("exchange, no member") << "cmdDhjf" << "" << all << "请先指定会员！";
        QTest::newRow("delete exchange, no member") << "cmdDelDhjl" << "" << all << "没有指定兑换记录！";
        QTest::newRow("expired: sale") << "dcButton11" << "OLD" << all << state + "消费！";
        QTest::newRow("expired: direct") << "dcButton12" << "OLD" << all << state + "消费！";
        QTest::newRow("expired: return") << "cmdTuihuo" << "OLD" << all << state + "退货！";
        QTest::newRow("expired: recharge") << "cmdChongzhi" << "OLD" << all << state + "充值！";
        QTest::newRow("expired: add event") << "cmdAddsj" << "OLD" << all << state + "添加！";
        QTest::newRow("expired: edit event") << "cmdEditsj" << "OLD" << all << state + "修改！";
        QTest::newRow("expired: delete event") << "cmdDelsj" << "OLD" << all << state + "删除！";
        QTest::newRow("expired: exchange") << "cmdDhjf" << "OLD" << all << state + "兑换！";
        QTest::newRow("expired: delete exchange") << "cmdDelDhjl" << "OLD" << all << state + "删除！";
        QTest::newRow("right before member") << "cmdDhjf" << "" << "111111011111" << "您没有权限执行此操作！";
    }
    void checks()
    {
        QFETCH(QString, button);
        QFETCH(QString, member);
        QFETCH(QString, rights);
        QFETCH(QString, message);
        if (!member.isEmpty()) putOnDesk(member);
        OperatorRights = rights;
        MsgRecorder rec;
        if (!message.isEmpty()) rec.answer();
        findButton(button)->click();
        QCOMPARE(rec.lastText(), message);
        QCOMPARE(opened.isEmpty(), !message.isEmpty());
    }

    void rechargeNotDoneLeavesTheDesk()
    {
        putOnDesk("M1");
        const QString balance = main->lblKnye->text();
        db->exec("update mber set ye = 99 where id = 'M1'");
        main->cmdChongzhi->click();
        QCOMPARE(opened, QStringList{"FrmChongzhi"});
        QCOMPARE(main->lblKnye->text(), balance);
        Open::FrmChongzhi = [](QWidget *, const QString &id) { return id == "M1"; };
        main->cmdChongzhi->click();
        QVERIFY(main->lblKnye->text() != balance);
    }

    void deleteExchangeGivesPointsBackOnce()
    {
        db->exec("insert into dhjl (MberID, jf, createtime) values ('M1', 300, '2026-01-01 00:00:00')");
        putOnDesk("M1");
        QCOMPARE(main->lvDh->rowCount(), 1);
        MsgRecorder rec;
        rec.answer(QMessageBox::No);
        main->cmdDelDhjl->click();
        QCOMPARE(db->scalar("select jf from mber where id = 'M1'").toInt(), 50);
        QCOMPARE(rec.shown[0].defaultButton, QMessageBox::Yes);
        rec.answer(QMessageBox::Yes);
        // Another operator's desk still shows the exchange when this one deletes it.
        FrmMain other;
        {
            MsgRecorder quiet;
            other.ShowMber("M1");
        }
        main->cmdDelDhjl->click();
        QCOMPARE(db->scalar("select jf from mber where id = 'M1'").toInt(), 350);
        QCOMPARE(db->scalar("select count(*) from dhjl where MberID = 'M1'").toInt(), 0);
        QCOMPARE(main->lvDh->rowCount(), 0);
        rec.answer(QMessageBox::Yes);
        other.cmdDelDhjl->click();
        QCOMPARE(db->scalar("select jf from mber where id = 'M1'").toInt(), 350);
    }

    // The points of a deleted exchange go back to the member on the desk: from
    // 0 when its points are Null; never when the member is gone, as when its
    // card has moved to another number meanwhile.
    void deleteExchangeOfAMemberChangedMeanwhile_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("member");  // where the points are looked for afterwards
        QTest::addColumn<QVariant>("points");
        QTest::addColumn<int>("exchanges");
        QTest::newRow("Null points") << "update mber set jf = null where id = 'M1'" << "" << "M1" << QVariant(300) << 0;
        QTest::newRow("card moved") << "update mber set id = 'M9' where id = 'M1'; "
                                       "update dhjl set MberID = 'M9' where MberID = 'M1'"
                                    << "此会员已不存在！" << "M9" << QVariant(50) << 1;
        QTest::newRow("member deleted") << "delete from mber where id = 'M1'" << "此会员已不存在！" << "M1"
                                        << QVariant() << 1;
    }
    void deleteExchangeOfAMemberChangedMeanwhile()
    {
        QFETCH(QString, meanwhile);
        QFETCH(QString, message);
        QFETCH(QString, member);
        QFETCH(QVariant, points);
        QFETCH(int, exchanges);
        db->exec("insert into dhjl (MberID, jf, createtime) values ('M1', 300, '2026-01-01 00:00:00')");
        putOnDesk("M1");
        for (const QString &sql : meanwhile.split("; ")) db->exec(sql);
        MsgRecorder rec;
        rec.answer(QMessageBox::Yes);
        if (!message.isEmpty()) rec.answer();
        main->cmdDelDhjl->click();
        QCOMPARE(rec.texts().mid(1), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(db->scalar("select jf from mber where id = ?", {member}), points);
        QCOMPARE(db->scalar("select count(*) from dhjl").toInt(), exchanges + 1);
        // A desk whose member is gone is cleared.
        QCOMPARE(main->NowMberID, message.isEmpty() ? QString("M1") : QString());
    }

    void deleteEvent()
    {
        db->exec("insert into sjtx (MberID, txsj, lx) values ('M1', '2026-01-01 00:00:00', 'x')");
        db->exec("insert into sjtx (MberID, txsj, lx) values ('M1', '2026-02-01 00:00:00', 'y')");
        putOnDesk("M1");
        QCOMPARE(main->lvTx->rowCount(), 2);
        const qint64 selected = main->lvTx->currentKey().toLongLong();
        MsgRecorder rec;
        rec.answer(QMessageBox::Yes);
        main->cmdDelsj->click();
        QCOMPARE(rec.lastText(), QString("是否删除选中提醒事件？"));
        QCOMPARE(db->scalar("select count(*) from sjtx where ID = ?", {selected}).toInt(), 0);
        QCOMPARE(main->lvTx->rowCount(), 1);
    }

    void printRechargesOfAnExpiredMember()
    {
        putOnDesk("OLD");
        OperatorRights = "111111101111";
        MsgRecorder rec;
        rec.answer();
        main->cmdPrintCz->click();
        QCOMPARE(rec.lastText(), QString("您没有权限执行此操作！"));
    }
};

QTEST_MAIN(TstDeskOps)
#include "tst_deskops.moc"
