/*
 * Drives the member list panel against a new database per test: members go in by SQL, the list is
 * filled by cmdQuery_Click or ShowMberList, and the buttons act on a listed member. CmdGl_Click
 * takes the number of the action, for example 1 for modify and 2 for delete. Messages are answered
 * by a MsgRecorder whose answers are queued before the click, and the results are read back from
 * the list and from the tables. The rights and the card type are globals shared by the tests, so
 * init resets them before each data row.
 */
#include "Globals.h"
#include "ListCells.h"
#include "MemberListPanel.h"
#include "TestSupport.h"
#include "WindowRegistry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TstMemberList : public QObject {
    Q_OBJECT

    static void addMembers(TestFolder &folder, int count, int st = 0, const QString &prefix = "M")
    {
        // Ids count from 0 and are padded to four digits: with prefix M, i = 2 gives M0002 and
        // name2. A second call with the same prefix starts at 0 again and repeats the ids, so a
        // test that needs another group passes another prefix.
        for (int i = 0; i < count; ++i)
            folder.exec("insert into mber (id, name, st, lv) values (?, ?, ?, 'gold')",
                        {QString("%1%2").arg(prefix).arg(i, 4, 10, QChar('0')), QString("name%1").arg(i), st});
    }

    private Q_SLOTS:
    void init()
    {
        OperatorRights = "111111111111";
        CardType = 0;
    }

    void paging_data()
    {
        QTest::addColumn<int>("members");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("down");
        // The walk-in member is active too, so n added members list n + 1 rows.
        QTest::newRow("walk-in alone") << 0 << 1 << 1 << false << false;
        // The boundary at 32 rows a page: 31 members plus the walk-in fill page 1 exactly and
        // leave page down off; one member more switches it on.
        QTest::newRow("32 rows") << 31 << 1 << 32 << false << false;
        QTest::newRow("33 rows, page 1") << 32 << 1 << 32 << false << true;
        QTest::newRow("33 rows, page 2") << 32 << 2 << 1 << true << false;
        QTest::newRow("65 rows, page 1") << 64 << 1 << 32 << false << true;
        QTest::newRow("65 rows, page 2") << 64 << 2 << 32 << true << true;
        QTest::newRow("65 rows, page 3") << 64 << 3 << 1 << true << false;
    }
    void paging()
    {
        QFETCH(int, members);
        QFETCH(int, page);
        QFETCH(int, rows);
        QFETCH(bool, up);
        QFETCH(bool, down);
        TestFolder folder;
        addMembers(folder, members);
        MemberListPanel panel;
        panel.cmdQuery_Click();
        // Page 3 takes two clicks and page 1 none. A click on a disabled button does nothing, so a
        // page button that goes off too early shows up as a wrong page number.
        for (int p = 1; p < page; ++p) panel.cmdPageDown->click();
        QCOMPARE(panel.NowMberListPage, page);
        QCOMPARE(panel.lvMber->rowCount(), rows);
        QCOMPARE(panel.cmdPageUp->isEnabled(), up);
        QCOMPARE(panel.cmdPageDown->isEnabled(), down);
        QCOMPARE(panel.lvMber->currentRow(), 0);
    }

    void searchAndLevel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("part of a number") << "0001" << "不限制" << QStringList{"M0001"};
        QTest::newRow("part of a name, any case") << "NAME2" << "不限制" << QStringList{"M0002"};
        // M0003 exists but has st 2. No other id or name contains 0003, so the empty result shows
        // that the status filter works along with the text search.
        QTest::newRow("disabled member not listed") << "0003" << "不限制" << QStringList{};
        QTest::newRow("level filter") << "" << "silver" << QStringList{"S0000"};
        // Passed on unescaped as a LIKE pattern, % would match every listed member instead of
        // none.
        QTest::newRow("wildcard typed is literal") << "%" << "不限制" << QStringList{};
        QTest::newRow("no match") << "zzz" << "不限制" << QStringList{};
        // The capital and the small accented letter lie outside ASCII, so a comparison that folds
        // only A to Z would miss this member.
        QTest::newRow("accented name, other case") << QStringLiteral("josé") << "不限制" << QStringList{"U0000"};
    }
    void searchAndLevel()
    {
        QFETCH(QString, text);
        QFETCH(QString, level);
        QFETCH(QStringList, expected);
        TestFolder folder;
        addMembers(folder, 3);
        folder.exec("insert into mber (id, name, st) values ('M0003', 'disabled', 2)");
        folder.exec("insert into mber (id, name, st, lv) values ('S0000', 'silver one', 0, 'silver')");
        folder.exec("insert into mber (id, name, st) values ('U0000', ?, 0)", {QStringLiteral("JOSÉ")});
        folder.exec("insert into lv (name) values ('gold')");
        folder.exec("insert into lv (name) values ('silver')");
        MemberListPanel panel;
        // Must come after the inserts into lv and before setCurrentText: a combo box that is not
        // editable ignores a text it has no item for, and the filter would stay on its first
        // entry.
        panel.LoadLevels();
        QCOMPARE(panel.comLv->itemText(0), QString("不限制"));
        panel.comLv->setCurrentText(level);
        panel.txtIDName->setText(text);
        panel.cmdQuery_Click();
        QCOMPARE(ColumnTexts(panel.lvMber), expected);
        QVERIFY(!panel.cmdPageUp->isEnabled());
        QVERIFY(!panel.cmdPageDown->isEnabled());
    }

    void elevenCellsOfARow()
    {
        TestFolder folder;
        folder.exec("insert into mber (id, name, sex, lv, ljxfje, ljxfcs, ye, jf, ljczje, tel, ps, st) values "
                    "('C1', ?, 2, 'gold', 1234.5, 7, 0.3, -12, 100, '13800000000', ?, 0)",
                    {QStringLiteral("王芳"), QStringLiteral("常客")});
        // name, lv, tel and ps are left out and jf is null, while the amounts are 0. The row must
        // keep the two cases apart: jf gives an empty cell, ye gives 0.
        folder.exec("insert into mber (id, st, sex, jf, ljxfje, ljxfcs, ye, ljczje) values ('C2', 0, 9, null, 0, 0, 0, 0)");
        MemberListPanel panel;
        panel.ShowMberList({"select * from mber where id in ('C1', 'C2') order by id", {}});
        QCOMPARE(RowTexts(panel.lvMber, 0), (QStringList{"C1", QStringLiteral("王芳"), QStringLiteral("女"), "gold", "1234.5",
                                                        "7", "0.3", "-12", "100", "13800000000", QStringLiteral("常客")}));
        // Missing values stay empty; a sex other than 1 or 2 is unknown.
        QCOMPARE(RowTexts(panel.lvMber, 1),
                 (QStringList{"C2", "", QStringLiteral("未知"), "", "0", "0", "0", "", "0", "", ""}));
    }

    // Every column is as wide as its widest text, cell or header: a 12-digit
    // card number, a date-time and a long header are shown whole.
    void columnsFitTheirTexts()
    {
        TestFolder folder;
        folder.exec("insert into mber (id, name, st, tel, ps) values "
                    "('A00000000013', 'n', 0, '13900000000', '2026-03-04 05:06:07')");
        MemberListPanel panel;
        panel.cmdQuery_Click();
        const QFontMetrics metrics = panel.lvMber->fontMetrics();
        QVERIFY(panel.lvMber->columnWidth(0) > metrics.horizontalAdvance("A00000000013"));
        QVERIFY(panel.lvMber->columnWidth(9) > metrics.horizontalAdvance("13900000000"));
        QVERIFY(panel.lvMber->columnWidth(8) > metrics.horizontalAdvance(QStringLiteral("累计充值金额（元）")));
    }

    void disabledListKeepsThePage()
    {
        TestFolder folder;
        addMembers(folder, 40);
        addMembers(folder, 2, 2, "D");
        MemberListPanel panel;
        panel.cmdQuery_Click();
        panel.cmdPageDown->click();
        panel.cmdShowJy_Click();
        // The page number carries over from the 41-row list to the disabled one. Two disabled
        // members fit on page 1, so page 2 has no row to show.
        QCOMPARE(panel.NowMberListPage, 2);
        QCOMPARE(panel.lvMber->rowCount(), 0);
        QVERIFY(!panel.cmdPageDown->isEnabled());
        QVERIFY(!panel.cmdPageUp->isEnabled());
    }

    void checkOrder_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("member");  // "" = empty list
        QTest::addColumn<QString>("message");
        const QString all = "111111111111";
        // The missing right 10 and the empty list both apply here, and the rights message must
        // win. The rows below take the other refusals one at a time.
        QTest::newRow("modify without right, empty list") << 1 << "111111111011" << "" << "您没有权限执行此操作！";
        QTest::newRow("modify, empty list") << 1 << all << "" << "没有指定会员！";
        QTest::newRow("modify walk-in") << 1 << all << "000000000000" << "无卡用户不允许被修改！";
        QTest::newRow("modify disabled") << 1 << all << "D0000" << "选中会员已被挂失或禁用，不能修改信息！";
        QTest::newRow("delete walk-in") << 2 << all << "000000000000" << "无卡用户不允许被删除！";
        QTest::newRow("disable without right") << 3 << "111111110111" << "M0000" << "您没有权限执行此操作！";
        QTest::newRow("disable walk-in") << 3 << all << "000000000000" << "无卡用户不允许被禁用！";
        QTest::newRow("recharge expired") << 4 << all << "E0000" << "当前会员的状态处于不可用状态，不能进行充值！";
        QTest::newRow("transfer, empty list") << 5 << all << "" << "没有指定转出会员！";
        QTest::newRow("transfer walk-in") << 5 << all << "000000000000" << "无卡用户不允许转账！";
        QTest::newRow("transfer expired") << 5 << all << "E0000" << "当前会员的状态处于不可用状态，不能进行转账！";
        // All rights are off and the walk-in message still comes, so for button 8 no rights
        // refusal stands before it.
        QTest::newRow("report lost walk-in") << 8 << "000000000000" << "000000000000" << "无卡用户不允许被挂失！";
    }
    void checkOrder()
    {
        QFETCH(int, button);
        QFETCH(QString, rights);
        QFETCH(QString, member);
        QFETCH(QString, message);
        TestFolder folder;
        addMembers(folder, 1);
        addMembers(folder, 1, 2, "D");
        // st is 0, so the status alone would let this member through. What makes E0000 unusable is
        // booljzrq set to -1 together with a jzrq one day in the past.
        folder.exec("insert into mber (id, name, st, booljzrq, jzrq) values ('E0000', 'late', 0, -1, ?)",
                    {DateTimeText(QDateTime::currentDateTime().addDays(-1))});
        MemberListPanel panel;
        if (!member.isEmpty()) {
            panel.ShowMberList({"select * from mber where id = ?", {member}});
            QCOMPARE(panel.lvMber->rowCount(), 1);
        }
        OperatorRights = rights;
        MsgRecorder rec;
        rec.answer();
        panel.CmdGl_Click(button);
        QCOMPARE(rec.lastText(), message);
        QCOMPARE(rec.shown.size(), 1);
    }

    void deleteRemovesExactlyTheMembersRecords()
    {
        TestFolder folder;
        addMembers(folder, 2);
        // Three con records for M0000 and one for M0001, each with two xiangxi rows: 4 and 8 in
        // all. Deleting M0000 must leave 1 and 2.
        for (const char *m : {"M0000", "M0000", "M0000", "M0001"}) {
            folder.exec("insert into con (MberID, boolsp) values (?, -1)", {QString(m)});
            const qint64 id = folder.scalar("select max(ID) from con").toLongLong();
            folder.exec("insert into xiangxi (conid, spid) values (?, 'a')", {id});
            folder.exec("insert into xiangxi (conid, spid) values (?, 'b')", {id});
        }
        for (const char *table : {"dhjl", "thjl", "czjl", "sjtx"})
            for (const char *m : {"M0000", "M0001"})
                folder.exec(QString("insert into %1 (MberID) values (?)").arg(table), {QString(m)});
        folder.exec("insert into zzjl (zcid, zrid) values ('M0000', 'M0001')");
        MemberListPanel panel;
        panel.ShowMberList({"select * from mber where id like 'M%'", {}});
        MsgRecorder rec;
        rec.answer(QMessageBox::Yes);
        panel.CmdGl_Click(2);
        QCOMPARE(rec.shown[0].title, QString("确认"));
        QCOMPARE(rec.shown[0].defaultButton, QMessageBox::No);
        QCOMPARE(folder.scalar("select count(*) from mber where id = 'M0000'").toInt(), 0);
        QCOMPARE(folder.scalar("select count(*) from con").toInt(), 1);
        QCOMPARE(folder.scalar("select count(*) from xiangxi").toInt(), 2);
        // group_concat joins the ids of the remaining rows: the result is M0001 alone if M0000 is
        // gone and M0001 has kept exactly one row.
        for (const char *table : {"dhjl", "thjl", "czjl"})
            QCOMPARE(folder.scalar(QString("select group_concat(MberID) from %1").arg(table)).toString(), QString("M0001"));
        // sjtx and zzjl are not part of the delete: both sjtx rows and the transfer from M0000 to
        // M0001 stay.
        QCOMPARE(folder.scalar("select count(*) from sjtx").toInt(), 2);
        QCOMPARE(folder.scalar("select count(*) from zzjl").toInt(), 1);
        QCOMPARE(ColumnTexts(panel.lvMber), QStringList{"M0001"});
    }

    void failedDeleteLeavesEverything()
    {
        TestFolder folder;
        addMembers(folder, 1);
        folder.exec("insert into con (MberID) values ('M0000')");
        folder.exec("insert into dhjl (MberID) values ('M0000')");
        // Makes the delete fail, because its statement on thjl finds no table. con and dhjl must
        // still have their rows, so nothing deleted before the failure may stay deleted.
        folder.exec("drop table thjl");
        MemberListPanel panel;
        panel.ShowMberList({"select * from mber where id = 'M0000'", {}});
        MsgRecorder rec;
        rec.answer(QMessageBox::Yes).answer();
        panel.CmdGl_Click(2);
        QCOMPARE(rec.shown.last().title, QString("错误提示"));
        QCOMPARE(folder.scalar("select count(*) from mber where id = 'M0000'").toInt(), 1);
        QCOMPARE(folder.scalar("select count(*) from con").toInt(), 1);
        QCOMPARE(folder.scalar("select count(*) from dhjl").toInt(), 1);
    }

    void disableTwice()
    {
        TestFolder folder;
        addMembers(folder, 1);
        MemberListPanel panel;
        panel.ShowMberList({"select * from mber where id = 'M0000'", {}});
        MsgRecorder rec;
        rec.answer(QMessageBox::Yes).answer();
        panel.CmdGl_Click(3);
        QCOMPARE(rec.texts(), (QStringList{"您确实要禁用选中的会员吗？", "禁用成功！"}));
        QCOMPARE(folder.scalar("select st from mber where id = 'M0000'").toInt(), 2);
        // The list was refreshed, but another operator's list still shows the member.
        panel.ShowMberList({"select * from mber where id = 'M0000'", {}});
        // The query by id has no status filter, so the disabled member is listed again and the
        // button can be used on it a second time.
        rec.answer(QMessageBox::Yes).answer();
        panel.CmdGl_Click(3);
        QCOMPARE(rec.lastText(), QString("选中会员的状态已经是禁用或挂失状态，不能操作！"));
    }

    void reenable()
    {
        TestFolder folder;
        folder.exec("insert into mber (id, st) values ('L1', 3)");
        MemberListPanel panel;
        panel.ShowMberList({"select * from mber where id = 'L1'", {}});
        MsgRecorder rec;
        rec.answer();
        panel.cmdQxjy_Click();
        QCOMPARE(rec.lastText(), QString("操作已成功！"));
        QCOMPARE(folder.scalar("select st from mber where id = 'L1'").toInt(), 0);
        QCOMPARE(ColumnTexts(panel.lvMber), QStringList{"L1"});
        // Deleted meanwhile from another desk: nothing was re-enabled.
        folder.exec("delete from mber where id = 'L1'");
        // The panel still lists L1 although its row is gone from the table; the click then has no
        // row to change, and that must be reported instead of success.
        rec.answer();
        panel.cmdQxjy_Click();
        QCOMPARE(rec.lastText(), QString("此会员不存在！"));
        QCOMPARE(rec.shown.last().icon, QMessageBox::Warning);
    }

    void listQueryIsNotReentered()
    {
        TestFolder folder;
        addMembers(folder, 2);
        MemberListPanel panel;
        // A card on the member route arriving while the busy window paints.
        int rowsSeenInside = -1;
        // Queued, so the inner call runs when the outer ShowMberList processes events. If it never
        // ran, rowsSeenInside would stay -1 and the check for 0 below would fail.
        QMetaObject::invokeMethod(
            &panel,
            [&] {
                panel.ShowMberList({"select * from mber where id = 'M0001'", {}});
                rowsSeenInside = panel.lvMber->rowCount();
            },
            Qt::QueuedConnection);
        panel.ShowMberList({"select * from mber where id = 'M0000'", {}});
        // 0 means that the inner call came back without filling the list. The outer query then
        // finishes undisturbed, and LastSql still holds it, not the one for M0001.
        QCOMPARE(rowsSeenInside, 0);
        QCOMPARE(ColumnTexts(panel.lvMber), QStringList{"M0000"});
        QCOMPARE(panel.LastSql.sql, QString("select * from mber where id = 'M0000'"));
    }

    void modifyOpensTheEditorOrSaysGone()
    {
        TestFolder folder;
        addMembers(folder, 1);
        QString seen;
        Open::FrmAddmem = [&seen](QWidget *, const QString &id) {
            seen = id;
            return false;
        };
        MemberListPanel panel;
        panel.ShowMberList({"select * from mber where id = 'M0000'", {}});
        // Deleted after the list was filled: the panel still passes M0000 to the editor hook, and
        // the false it gets back leads to the message that the member does not exist.
        folder.exec("delete from mber where id = 'M0000'");
        MsgRecorder rec;
        rec.answer();
        panel.CmdGl_Click(1);
        QCOMPARE(seen, QString("M0000"));
        QCOMPARE(rec.lastText(), QString("此会员不存在！"));
        Open::FrmAddmem = nullptr;
    }
};

QTEST_MAIN(TstMemberList)
#include "tst_memberlist.moc"
