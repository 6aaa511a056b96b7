// The member desk: search, display of a member and its lists, clearing.
#include "FrmMain.h"
#include "Globals.h"
#include "ListCells.h"
#include "TestSupport.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTime>
#include <algorithm>
#include <memory>

namespace {

// State, balance, points, deposit total and sex are set to 0. A level or telephone left out is
// passed as an invalid QVariant and stored as null.
void addMember(const TestFolder &db, const QString &id, const QVariant &name, const QVariant &lv = {},
               const QVariant &tel = {})
{
    db.exec("insert into mber (id, name, lv, tel, st, ye, jf, ljczje, sex, createtime) "
            "values (?, ?, ?, ?, 0, 0, 0, 0, 0, '2026-01-02 03:04:05')",
            {id, name, lv, tel});
}

// The desk adds up both parts of a payment: card 1.5 and cash 2 are shown as 3.5元. The caller
// chooses the record ID because it decides the order of consumptions with equal times.
void addConsumption(const TestFolder &db, qint64 conId, const QString &member, double card, double cash,
                    const QString &time, const QVariant &points = 1)
{
    db.exec("insert into con (ID, MberID, boolsp, czkfk, xjfk, jf, createtime, czy, ps) "
            "values (?, ?, -1, ?, ?, ?, ?, 'admin', null)",
            {conId, member, card, cash, points, time});
}

// The order here is the order of the expected texts in showsMemberAndLists(), and the number of
// labels, 15, is repeated in the checks for an empty desk. Adding a label means changing those
// places too.
QStringList deskLabels(const FrmMain &w)
{
    QStringList texts;
    for (QLabel *l : {w.lblID, w.lblName, w.lblSex, w.lblLv, w.lblXfje, w.lblXfcs, w.lblKnye, w.lblJf, w.lblTel,
                      w.lblJrsj, w.lblDqsj, w.lblCzje, w.lblLastJe, w.lblLastTime, w.lblPs})
        texts << l->text();
    return texts;
}

int rows(const QAbstractItemView *lv)
{
    return RowCount(lv);
}

} // namespace

class TestDesk : public QObject {
    Q_OBJECT

private:
    // Replaced for each test, so no records carry over. The windows are local to the tests and
    // therefore gone before cleanup() removes the database.
    std::unique_ptr<TestFolder> db;
    // Sets the card type before the window is constructed, so the window never runs with the type
    // of an earlier test: 0 is contactless, 1 is stripe. The window is shown because isVisible()
    // on its children is false while it is hidden.
    std::unique_ptr<FrmMain> makeMain(int cardType)
    {
        CardType = cardType;
        auto w = std::make_unique<FrmMain>();
        w->show();
        return w;
    }

    // Members for the searches: every one of them is found by "13" in some way
    // except E, whose telephone only begins with it.
    void addSearchMembers()
    {
        addMember(*db, "A00000000013", QStringLiteral("张三"), QStringLiteral("金卡"));
        addMember(*db, "B00000000001", QStringLiteral("李13"));
        addMember(*db, "C00000000002", QStringLiteral("王五"), {}, "13");
        addMember(*db, "E00000000001", QStringLiteral("赵六"), {}, "13800000000");
        addMember(*db, "F000000000000", QStringLiteral("孙七"));
        // Twenty members share "DX", six more than a search may return. The numbers are padded to
        // ten digits, DX0000000020 to DX0000000039, and none contains "13", so they stay out of
        // the other searches.
        for (int i = 20; i < 40; ++i) addMember(*db, QStringLiteral("DX%1").arg(i, 10, 10, QChar('0')), "d");
    }

private Q_SLOTS:
    // The operator's rights and name and the card route are globals that outlive a window, so they
    // are set anew for each test.
    void init()
    {
        db = std::make_unique<TestFolder>();
        OperatorRights = "111111111111";
        OperatorName = "admin";
        CardRouteMode = 0;
    }
    void cleanup() { db.reset(); }

    void search_data()
    {
        QTest::addColumn<int>("cardType");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("hits");  // 0: the box, 1: shown at once, more: the picker
        QTest::addColumn<QString>("shown");
        // The three hits are A by its number, B by its name and C by its whole telephone. E's
        // telephone only begins with 13 and must not match.
        QTest::newRow("stripe part of number, name or exact telephone") << 1 << "13" << 3 << "";
        QTest::newRow("stripe part of a name") << 1 << QStringLiteral("李13") << 1 << "B00000000001";
        QTest::newRow("stripe whole telephone") << 1 << "13800000000" << 1 << "E00000000001";
        QTest::newRow("stripe at most 14 hits") << 1 << "DX" << 14 << "";
        // As an SQL pattern "%" would match every member; taken as a plain character it occurs in
        // none of them.
        QTest::newRow("stripe wildcard is literal") << 1 << "%" << 0 << "";
        QTest::newRow("stripe nothing") << 1 << QStringLiteral("无此人") << 0 << "";
        QTest::newRow("contactless exact number") << 0 << "A00000000013" << 1 << "A00000000013";
        // A contactless search takes the text as a complete member number, so neither a part of a
        // number nor a telephone finds anyone.
        QTest::newRow("contactless part of a number") << 0 << "13" << 0 << "";
        QTest::newRow("contactless telephone") << 0 << "13800000000" << 0 << "";
    }
    void search()
    {
        QFETCH(int, cardType);
        QFETCH(QString, text);
        QFETCH(int, hits);
        QFETCH(QString, shown);
        addSearchMembers();
        auto w = makeMain(cardType);
        MsgRecorder rec;
        // Only a search without hits is expected to show a message, so only then is an answer
        // prepared.
        if (hits == 0) rec.answer();
        w->txtMber->setText(text);
        w->cmdFind_Click();

        // Find has to be usable again after each outcome, also after the message about a missing
        // member.
        QVERIFY(w->cmdFind->isEnabled());
        if (hits == 0) {
            QCOMPARE(rec.texts(), QStringList{QStringLiteral("您查找的会员不存在！")});
            QCOMPARE(w->NowMberID, QString());
            QVERIFY(w->picSel->isHidden());
            // After a miss the typed text stays selected, so the next input replaces it. After a
            // hit the box is emptied instead, as the next branch checks.
            if (cardType == 1) QCOMPARE(w->txtMber->selectedText(), text);
        } else if (hits == 1) {
            QCOMPARE(w->NowMberID, shown);
            QCOMPARE(w->lblID->text(), shown);
            QVERIFY(w->picSel->isHidden());
            if (cardType == 1) QCOMPARE(w->txtMber->text(), QString());
        } else {
            QVERIFY(w->picSel->isVisible());
            QCOMPARE(rows(w->lvSel), hits);
            QCOMPARE(w->lvSel->currentRow(), 0);
            // With several hits no member is on the desk until the operator chooses one, although
            // the picker already has its first row current.
            QCOMPARE(w->NowMberID, QString());
        }
    }

    void pickerShowsTheChosenMember()
    {
        addSearchMembers();
        auto w = makeMain(1);
        w->txtMber->setText("13");
        w->cmdFind_Click();
        // The row is looked up by member number, so the test does not depend on the order in which
        // the picker lists its hits.
        const int zhang = FindRow(w->lvSel, "A00000000013");
        QVERIFY(zhang >= 0);
        QCOMPARE(RowTexts(w->lvSel, zhang), (QStringList{"A00000000013", QStringLiteral("张三"), QStringLiteral("金卡")}));
        w->lvSel->setCurrentRow(zhang);
        w->cmdSelOK->click();
        QVERIFY(w->picSel->isHidden());
        QCOMPARE(w->NowMberID, QString("A00000000013"));
        QCOMPARE(w->txtMber->text(), QString());

        // Cancel only hides the picker.
        w->txtMber->setText("13");
        w->cmdFind_Click();
        w->cmdSelCC->click();
        QVERIFY(w->picSel->isHidden());
        // The second search opened the picker again, but neither that search nor Cancel cleared
        // the member already on the desk.
        QCOMPARE(w->NowMberID, QString("A00000000013"));
    }

    void enterSearchesOnlyWhileFindIsEnabled()
    {
        addSearchMembers();
        auto w = makeMain(1);
        w->txtMber->setText(QStringLiteral("李13"));
        // Return in the text box has to respect the button's state. The same text finds its member
        // once the button is enabled, so the missing result before is due to the button alone.
        w->cmdFind->setEnabled(false);
        QTest::keyClick(w->txtMber, Qt::Key_Return);
        QCOMPARE(w->NowMberID, QString());
        w->cmdFind->setEnabled(true);
        QTest::keyClick(w->txtMber, Qt::Key_Return);
        QCOMPARE(w->NowMberID, QString("B00000000001"));
    }

    void walkInButton_data()
    {
        QTest::addColumn<int>("cardType");
        QTest::newRow("contactless") << 0;
        QTest::newRow("stripe") << 1;
    }
    void walkInButton()
    {
        QFETCH(int, cardType);
        addSearchMembers();
        auto w = makeMain(cardType);
        w->cmdNotMber->click();
        // Both card types search for the same number. The contactless search matches it exactly
        // and shows the walk-in member at once; the stripe search opens the picker.
        if (cardType == 0) {
            QCOMPARE(w->NowMberID, WalkInMemberId);
            QCOMPARE(w->lblName->text(), QStringLiteral("散客"));
        } else {
            // The pattern search also finds numbers that contain the walk-in number.
            QVERIFY(w->picSel->isVisible());
            // The walk-in member itself and F000000000000 from addSearchMembers().
            QCOMPARE(rows(w->lvSel), 2);
        }
    }

    void showsMemberAndLists()
    {
        // The stored consumption count of 9 is wrong on purpose: the two records below must
        // replace it. The deposit total of 100 is shown as stored, although the two deposits below
        // add up to more.
        db->exec("insert into mber (id, name, lv, tel, sex, st, ye, jf, ljczje, ljxfcs, booljzrq, ps, photo, createtime) "
                 "values ('M1', '钱八', '银卡', '139', 2, 0, 12.5, 30, 100, 9, 0, '老客户', '/p/m1.bmp', '2026-03-04 05:06:07')");
        addConsumption(*db, 1, "M1", 5, 0, "2026-05-01 10:00:00");
        addConsumption(*db, 2, "M1", 1.5, 2, "2026-06-01 10:00:00", QVariant());
        // Belongs to another member and is the newest record, so it would change the sum, the
        // count and the last consumption if the member were not filtered on.
        addConsumption(*db, 3, "OTHER", 99, 0, "2026-06-02 10:00:00");
        db->exec("insert into xiangxi (conid, spid, spmc, dj, zk, zhdj, sl, jf, je) values "
                 "(2, 'S1', '可乐', 2, 90, 1.8, 2, null, 3.6), (1, 'S2', '面包', 5, 100, 5, 1, 5, 5)");
        db->exec("insert into czjl (ID, MberID, ssje, Czje, yhsm, czy, createtime, ps) values "
                 "(7, 'M1', 100, 110, null, 'admin', '2026-04-01 09:00:00', null), "
                 "(8, 'M1', 50, 50, '无优惠', 'admin', '2026-04-02 09:00:00', '备注')");
        db->exec("insert into sjtx (ID, MberID, txsj, lx, czy, ps) values (4, 'M1', '2026-08-09 00:00:00', '生日', 'admin', '送礼')");
        db->exec("insert into dhjl (ID, MberID, jf, czy, createtime, ps) values (5, 'M1', 20, 'admin', '2026-07-01 08:00:00', '毛巾')");

        auto w = makeMain(0);
        w->ShowMber("M1");
        // The consumed amount is 5 + 1.5 + 2 = 8.5 over two records, card and cash parts together.
        // The last consumption is record 2 alone, 3.5.
        QCOMPARE(deskLabels(*w),
                 (QStringList{"M1", QStringLiteral("钱八"), QStringLiteral("女"), QStringLiteral("银卡"),
                              QStringLiteral("8.5元"), QStringLiteral("2次"), QStringLiteral("12.5元"), "30", "139",
                              "2026-03-04 05:06:07", QStringLiteral("无限制"), QStringLiteral("100元"),
                              QStringLiteral("3.5元"), "2026-06-01 10:00:00", QStringLiteral("老客户")}));
        QCOMPARE(w->NowMberSt, 0);
        QVERIFY(w->cmdShowPho->isVisible());

        QCOMPARE(rows(w->lvInfo), 2);
        // Record 2 was stored with null points and a null remark; both appear as empty cells and
        // not as 0.
        QCOMPARE(RowTexts(w->lvInfo, 0),
                 (QStringList{"2", "2026-06-01 10:00:00", QStringLiteral("3.5元"), "", "admin", ""}));
        QCOMPARE(RowKey(w->lvInfo, 1).toLongLong(), 1);
        // The newest consumption becomes current by itself, which is why the goods list already
        // shows S1, the line of record 2.
        QCOMPARE(w->lvInfo->currentRow(), 0);
        QCOMPARE(rows(w->lvXiangxi), 1);
        QCOMPARE(RowTexts(w->lvXiangxi, 0),
                 (QStringList{"S1", QStringLiteral("可乐"), QStringLiteral("2元"), "90%", QStringLiteral("1.8元"), "2", "",
                              QStringLiteral("3.6元")}));
        // Deposits are listed newest first too: number 8 of April 2 comes before number 7 of April
        // 1.
        QCOMPARE(RowTexts(w->lvCz, 0),
                 (QStringList{"8", "2026-04-02 09:00:00", QStringLiteral("50元"), QStringLiteral("50元"),
                              QStringLiteral("无优惠"), "admin", QStringLiteral("备注")}));
        QCOMPARE(RowTexts(w->lvTx, 0),
                 (QStringList{"4", "2026-08-09", QStringLiteral("生日"), QStringLiteral("送礼"), "admin"}));
        QCOMPARE(RowTexts(w->lvDh, 0),
                 (QStringList{"5", "2026-07-01 08:00:00", "20", QStringLiteral("毛巾"), "admin"}));
        // Showing a member also writes: ShowMber() stores the recomputed sum and count in the
        // member's row, replacing the 9 set above.
        QCOMPARE(db->scalar("select ljxfje from mber where id = 'M1'").toDouble(), 8.5);
        QCOMPARE(db->scalar("select ljxfcs from mber where id = 'M1'").toInt(), 2);

        // A click on the older consumption shows its goods lines.
        const QRect older = w->lvInfo->visualRect(w->lvInfo->model()->index(1, 0));
        // visualRect() gives viewport coordinates, so the click has to go to the viewport and not
        // to the list widget around it.
        QTest::mouseClick(w->lvInfo->viewport(), Qt::LeftButton, {}, older.center());
        QCOMPARE(rows(w->lvXiangxi), 1);
        QCOMPARE(w->lvXiangxi->text(0, 0), QString("S2"));
        QVERIFY(w->picShowXX->isHidden());
    }

    // Two consumptions in one second: the later record is the last consumption.
    void sameSecondLaterRecordFirst()
    {
        db->exec("insert into mber (id, name, lv, st, ye, jf, booljzrq) values ('M1', 'A', 'B', 0, 0, 0, 0)");
        addConsumption(*db, 1, "M1", 5, 0, "2026-05-01 10:00:00");
        addConsumption(*db, 2, "M1", 7, 0, "2026-05-01 10:00:00");
        auto w = makeMain(0);
        w->ShowMber("M1");
        // Equal times are ordered by descending record ID, and the last amount on the desk follows
        // the same rule.
        QCOMPARE(ColumnTexts(w->lvInfo), (QStringList{"2", "1"}));
        QCOMPARE(w->lblLastJe->text(), QStringLiteral("7元"));
    }

    void totals_data()
    {
        QTest::addColumn<QList<double>>("amounts");
        QTest::addColumn<QString>("label");
        QTest::addColumn<double>("stored");
        QTest::newRow("none") << QList<double>{} << QStringLiteral("0元") << 0.0;
        // The sum is 3.009. The label drops the fraction of a cent and shows 3元, while the
        // member's row keeps 3.009.
        QTest::newRow("cut to cents, stored whole") << QList<double>{1.006, 2.003} << QStringLiteral("3元") << 3.009;
        // As doubles, 0.7 + 0.1 gives 0.7999999999999999; cutting that directly to cents would
        // show 0.79.
        QTest::newRow("no binary residue") << QList<double>{0.7, 0.1} << QStringLiteral("0.8元") << 0.8;
        // Cents are cut as the decimals they stand for, never a cent short.
        QTest::newRow("0.28 + 0.01") << QList<double>{0.28, 0.01} << QStringLiteral("0.29元") << 0.29;
        QTest::newRow("1.12 + 0.01") << QList<double>{1.12, 0.01} << QStringLiteral("1.13元") << 1.13;
        // The round brackets pick the constructor for 205 copies of 0.01. With braces this would
        // be a list of two amounts, 205 and 0.01.
        QTest::newRow("205 x 0.01") << QList<double>(205, 0.01) << QStringLiteral("2.05元") << 2.05;
        // One amount is enough to go wrong: 0.29 * 100 is 28.999999999999996 in doubles, and plain
        // truncation would leave 28 cents.
        QTest::newRow("a single 0.29") << QList<double>{0.29} << QStringLiteral("0.29元") << 0.29;
        QTest::newRow("fractions of a cent are cut") << QList<double>{0.285, 0.004} << QStringLiteral("0.28元") << 0.289;
        // Rounding down would give -0.30; cutting toward zero gives -0.29, so a negative sum loses
        // its fraction just as a positive one does.
        QTest::newRow("a negative sum is cut toward zero") << QList<double>{-0.295} << QStringLiteral("-0.29元") << -0.295;
    }
    void totals()
    {
        QFETCH(QList<double>, amounts);
        QFETCH(QString, label);
        QFETCH(double, stored);
        addMember(*db, "T1", "t");
        // Stale totals that must be overwritten in each row. Without consumptions they have to
        // become 0 and not stay at 77 and 5.
        db->exec("update mber set ljxfje = 77, ljxfcs = 5 where id = 'T1'");
        // The records are one second apart, so their order is clear without the ID.
        for (int i = 0; i < amounts.size(); ++i)
            addConsumption(*db, i + 1, "T1", amounts[i], 0,
                           QStringLiteral("2026-01-01 ") + QTime(0, 0).addSecs(i).toString("HH:mm:ss"));
        auto w = makeMain(0);
        w->ShowMber("T1");
        QCOMPARE(w->lblXfje->text(), label);
        QCOMPARE(w->lblXfcs->text(), QString::number(amounts.size()) + QStringLiteral("次"));
        // QCOMPARE compares doubles approximately, so a tiny binary residue in the stored sum
        // passes; the label above is what checks the cents exactly.
        QCOMPARE(db->scalar("select ljxfje from mber where id = 'T1'").toDouble(), stored);
        QCOMPARE(db->scalar("select ljxfcs from mber where id = 'T1'").toInt(), int(amounts.size()));
        if (amounts.isEmpty()) {
            QCOMPARE(w->lblLastJe->text(), QStringLiteral("0元"));
            QCOMPARE(w->lblLastTime->text(), QStringLiteral("无"));
            QCOMPARE(rows(w->lvXiangxi), 0);
        }
    }

    // The stored sex itself decides, never a rounding of it.
    void sexLabel_data()
    {
        QTest::addColumn<QVariant>("sex");
        QTest::addColumn<QString>("label");
        QTest::newRow("1") << QVariant(1) << QStringLiteral("男");
        QTest::newRow("2") << QVariant(2) << QStringLiteral("女");
        // Rounding would turn both 1.5 and 2.4 into 2 and label them 女; only the exact values 1
        // and 2 have a label of their own.
        QTest::newRow("1.5") << QVariant(1.5) << QStringLiteral("未知");
        QTest::newRow("2.4") << QVariant(2.4) << QStringLiteral("未知");
        QTest::newRow("Null") << QVariant() << QStringLiteral("未知");
    }
    void sexLabel()
    {
        QFETCH(QVariant, sex);
        QFETCH(QString, label);
        addMember(*db, "S1", "s");
        db->exec("update mber set sex = ? where id = 'S1'", {sex});
        auto w = makeMain(0);
        w->ShowMber("S1");
        QCOMPARE(w->lblSex->text(), label);
    }

    // What the other windows read of the desk: the numbers the captions were
    // made from, gone with the member.
    void deskMemberBesideItsCaptions()
    {
        addMember(*db, "D1", QStringLiteral("钱八"), QStringLiteral("金卡"));
        db->exec("update mber set ye = 35.5, jf = 12 where id = 'D1'");
        addConsumption(*db, 1, "D1", 1.006, 0, "2026-02-01 00:00:00");
        addConsumption(*db, 2, "D1", 0, 2.003, "2026-02-02 00:00:00");
        auto w = makeMain(0);
        w->ShowMber("D1");
        const DeskMember m = w->member();
        QCOMPARE(m.id, QString("D1"));
        QCOMPARE(m.name, QStringLiteral("钱八"));
        QCOMPARE(m.level, QStringLiteral("金卡"));
        QCOMPARE(m.balance, 35.5);
        QCOMPARE(m.points, 12.0);
        QCOMPARE(m.consumptions, 2);
        // The sum 1.006 + 2.003 is handed on as 3.0, cut to cents like the label, and not as the
        // 3.009 that the member's row keeps.
        QCOMPARE(m.consumed, 3.0);
        QCOMPARE(w->lblKnye->text(), QStringLiteral("35.5元"));
        QCOMPARE(w->lblXfje->text(), QStringLiteral("3元"));

        MsgRecorder rec;
        rec.answer();
        // Asks for a member that does not exist while D1 is on the desk, so values left over from
        // D1 would show in the checks that follow.
        w->ShowMber("GONE");
        const DeskMember empty = w->member();
        QCOMPARE(empty.id, QString());
        QCOMPARE(empty.balance, 0.0);
        QCOMPARE(empty.points, 0.0);
        QCOMPARE(empty.consumptions, 0);
        QCOMPARE(empty.consumed, 0.0);
    }

    // More consumptions than a page, 25 times shared by ten records each (so
    // equal times cross the page boundary), some without a cash part: the
    // count and sum are of every record, and scrolling reaches each row once,
    // newest first.
    void moreConsumptionsThanAPage()
    {
        addMember(*db, "P1", "p");
        // i * 7 % 25 runs through all 25 minutes, as 7 and 25 have no common factor, so each
        // minute gets ten of the 250 records. Every third record has a null cash part, which must
        // count as 0 and not void the record's amount.
        db->exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 250) "
                 "insert into con (ID, MberID, boolsp, czkfk, xjfk, jf, createtime, czy) "
                 "select i, 'P1', -1, i * 0.01, case when i % 3 = 0 then null else 0.1 end, 1, "
                 "printf('2026-03-01 10:%02d:00', i * 7 % 25), 'admin' from n");
        QList<int> ids;
        for (int i = 1; i <= 250; ++i) ids << i;
        // Builds the expected order: later minute first, then higher ID. The formula has to stay
        // the same as the one in the insert above.
        std::sort(ids.begin(), ids.end(), [](int a, int b) { return std::pair(a * 7 % 25, a) > std::pair(b * 7 % 25, b); });
        QStringList newestFirst;
        for (int id : ids) newestFirst << QString::number(id);

        auto w = makeMain(0);
        w->ShowMber("P1");
        QCOMPARE(w->lblXfcs->text(), QStringLiteral("250次"));
        // The card parts add up to 0.01 * (1 + ... + 250) = 313.75. The 83 multiples of 3 have no
        // cash, so 167 * 0.1 = 16.7 is added, which makes 330.45.
        QCOMPARE(w->lblXfje->text(), QStringLiteral("330.45元"));
        QCOMPARE(db->scalar("select ljxfcs from mber where id = 'P1'").toInt(), 250);
        QCOMPARE(db->scalar("select ljxfje from mber where id = 'P1'").toDouble(), 330.45);
        QCOMPARE(w->lblLastTime->text(), QStringLiteral("2026-03-01 10:24:00"));
        // Only the start of the list is loaded at first. The page size is not fixed here; it just
        // has to be less than 250, while the count and the sum already cover every record.
        QCOMPARE(ColumnTexts(w->lvInfo), newestFirst.mid(0, rows(w->lvInfo)));
        QVERIFY(rows(w->lvInfo) < 250);
        // Reaching the bottom brings in further rows, and the events are processed so that pending
        // loading can finish. Rounds after the last row must not add any row twice.
        for (int i = 0; i < 10; ++i) {
            w->lvInfo->scrollToBottom();
            QCoreApplication::processEvents();
        }
        QCOMPARE(ColumnTexts(w->lvInfo), newestFirst);
    }

    void expiry_data()
    {
        QTest::addColumn<int>("st");
        QTest::addColumn<int>("booljzrq");
        QTest::addColumn<QString>("jzrq");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("shown");
        // The dates are taken relative to the current day, so the rows keep their meaning whenever
        // the test runs.
        const QDate today = QDate::currentDate();
        const QString t = today.toString("yyyy-MM-dd");
        const QString y = today.addDays(-1).toString("yyyy-MM-dd");
        const QString m = today.addDays(1).toString("yyyy-MM-dd");
        // A date without a time counts as the start of that day, so an expiry of today has passed
        // already. With 23:59:59 the same day is still valid, and the label shows the date alone
        // in both cases.
        QTest::newRow("today, date alone: passed") << 0 << -1 << t << 3 << t;
        QTest::newRow("today, late in the day: not yet") << 0 << -1 << t + " 23:59:59" << 0 << t;
        QTest::newRow("yesterday") << 0 << -1 << y + " 00:00:00" << 3 << y;
        QTest::newRow("tomorrow") << 0 << -1 << m + " 00:00:00" << 0 << m;
        // A stored state of 2 stays in force although the date is still ahead. State 3, in
        // contrast, is stored in no row here: it is worked out from the date.
        QTest::newRow("tomorrow, disabled") << 2 << -1 << m + " 00:00:00" << 2 << m;
        // With booljzrq at 0 the stored date is ignored, even one in the past.
        QTest::newRow("no expiry, past date") << 0 << 0 << y + " 00:00:00" << 0 << QStringLiteral("无限制");
    }
    void expiry()
    {
        QFETCH(int, st);
        QFETCH(int, booljzrq);
        QFETCH(QString, jzrq);
        QFETCH(int, state);
        QFETCH(QString, shown);
        addMember(*db, "X1", "x");
        db->exec("update mber set st = ?, booljzrq = ?, jzrq = ? where id = 'X1'", {st, booljzrq, jzrq});
        auto w = makeMain(0);
        w->ShowMber("X1");
        QCOMPARE(w->NowMberSt, state);
        QCOMPARE(w->lblDqsj->text(), shown);
    }

    // L1 is shown first so that a level or remark left standing would be seen when N1, whose
    // fields are null, takes its place.
    void nullLevelAndRemarkAfterAMemberWithThem()
    {
        db->exec("insert into mber (id, name, lv, ps) values ('L1', 'a', '金卡', '好'), ('N1', 'b', null, null)");
        auto w = makeMain(0);
        w->ShowMber("L1");
        QCOMPARE(w->lblLv->text(), QStringLiteral("金卡"));
        w->ShowMber("N1");
        QCOMPARE(w->lblLv->text(), QString());
        QCOMPARE(w->lblPs->text(), QString());
        QVERIFY(w->cmdShowPho->isHidden());
    }

    void vanishedMemberLeavesAnEmptyDesk()
    {
        addMember(*db, "V1", QStringLiteral("周九"));
        addConsumption(*db, 1, "V1", 3, 0, "2026-02-01 00:00:00");
        addConsumption(*db, 2, "GONE", 4, 0, "2026-02-01 00:00:00");
        auto w = makeMain(0);
        w->ShowMber("V1");
        QCOMPARE(rows(w->lvInfo), 1);

        MsgRecorder rec;
        rec.answer();
        // Records are still stored under GONE, but no member row.
        w->ShowMber("GONE");
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("您查找的会员不存在！")});
        QCOMPARE(w->NowMberID, QString());
        QCOMPARE(w->NowMberSt, 0);
        // Fifteen empty strings, one for each label in deskLabels(): the data of V1 must be gone
        // although the new member could not be shown.
        QCOMPARE(deskLabels(*w), QStringList(15, QString()));
        for (ListView *lv : {w->lvInfo, w->lvXiangxi, w->lvCz, w->lvTx, w->lvDh}) QCOMPARE(rows(lv), 0);
    }

    void engineFailureIsShownAndLeavesAnEmptyDesk()
    {
        addMember(*db, "K1", "k");
        auto w = makeMain(0);
        w->ShowMber("K1");
        // K1 was shown without trouble before, so the failure comes from the missing table alone
        // and meets a desk that is already filled. It has to end up empty and not keep the old or
        // half-read data.
        db->exec("drop table dhjl");
        MsgRecorder rec;
        rec.answer();
        w->ShowMber("K1");
        QCOMPARE(rec.shown.size(), 1);
        QCOMPARE(rec.shown[0].title, QStringLiteral("错误提示"));
        // The operator sees the engine's own text, which names the missing table.
        QVERIFY(rec.shown[0].text.contains("dhjl"));
        QCOMPARE(w->NowMberID, QString());
        QCOMPARE(w->lblID->text(), QString());
    }

    void clearButton()
    {
        addMember(*db, "C1", "c");
        db->exec("update mber set photo = 'x.bmp' where id = 'C1'");
        addConsumption(*db, 1, "C1", 3, 0, "2026-02-01 00:00:00");
        auto w = makeMain(0);
        w->ShowMber("C1");
        // The member is shown again after this change so that NowMberSt is 2 before the clear;
        // otherwise its return to 0 would prove nothing.
        db->exec("update mber set st = 2 where id = 'C1'");
        w->ShowMber("C1");
        QCOMPARE(w->NowMberSt, 2);
        w->cmdCls->click();
        QCOMPARE(w->NowMberID, QString());
        QCOMPARE(w->NowMberSt, 0);
        QCOMPARE(deskLabels(*w), QStringList(15, QString()));
        QVERIFY(w->cmdShowPho->isHidden());
        for (ListView *lv : {w->lvInfo, w->lvXiangxi, w->lvCz, w->lvTx, w->lvDh}) QCOMPARE(rows(lv), 0);
    }

    void tabButtons()
    {
        auto w = makeMain(0);
        QCOMPARE(w->memTabs->currentWidget(), w->PicMem[0]);
        // Buttons and pages are paired by index: button 2 brings up page 2. The chosen button gets
        // the blue style and the first one has none, so only the current tab is marked.
        w->ButXf[2]->click();
        QCOMPARE(w->memTabs->currentWidget(), w->PicMem[2]);
        QVERIFY(w->ButXf[2]->styleSheet().contains("color: #0000ff"));
        QCOMPARE(w->ButXf[0]->styleSheet(), QString());
    }
};

QTEST_MAIN(TestDesk)
#include "tst_desk.moc"
