/*
 * Tests the member editor FrmAddmem and the introducer picker FrmJsr against a temporary database.
 * A test creates the TestFolder first, then a MsgRecorder that catches message boxes, and then the
 * window, whose constructor already reads the levels. It fills in the fields, calls the save or
 * search handler directly and checks the rows in mber. The last tests follow the global
 * CardRouteMode, which decides the window a card goes to, as editor and picker take it over and
 * give it back.
 */
#include "CardRoutes.h"
#include "FrmAddmem.h"
#include "FrmJsr.h"
#include "Globals.h"
#include "ListView.h"
#include "PasswordHash.h"
#include "RecordsWindows.h"
#include "TestSupport.h"
#include "WindowRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The id is bound, but col goes into the statement as it is. It can therefore be an expression
// over several columns, as editKeepsMissingDates() passes it.
QVariant column(const TestFolder &folder, const QString &id, const QString &col)
{
    return folder.scalar("select " + col + " from mber where id = ?", {id});
}

} // namespace

class TstAddmem : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Card type 1 leaves the card number box open for typing and the card route alone. With 0 the
    // editor would disable the box and take over the route. The globals outlive a test, so they
    // are set again each time.
    void init()
    {
        CardType = 1;
        CardRouteMode = RouteNone;
        SavedCardRouteMode = RouteNone;
    }

    void newMemberGetsTheLevelsInitialValues()
    {
        TestFolder folder;
        folder.exec("insert into lv (name, csje, csjf) values ('普通', 0, 0)");
        folder.exec("insert into lv (name, csje, csjf) values ('金卡', 100, 50)");
        MsgRecorder rec;
        FrmAddmem w;
        QCOMPARE(w.comHylx->count(), 2);
        // The first level is chosen from the start, so a member saved without touching the box
        // gets that level.
        QCOMPARE(w.comHylx->currentText(), QString("普通"));
        QCOMPARE(w.comZjlx->currentText(), QString());
        QCOMPARE(w.dtCsny->date(), QDate(1985, 1, 1));
        QCOMPARE(w.dtJzrq->date(), QDate::currentDate().addDays(730));
        // The expiry date is preset to 730 days from today but stays locked until its box is
        // ticked.
        QVERIFY(!w.dtJzrq->isEnabled());
        w.comHylx->setCurrentIndex(1);
        w.txtID->setText("A1");
        w.txtName->setText("张三");
        w.comZjlx->setEditText("护照");
        w.txtPwd1->setText("secret");
        w.txtPwd2->setText("secret");
        w.comSex->setCurrentIndex(2);
        w.chkJzrq->setChecked(true);
        w.dtJzrq->setDate(QDate(2030, 5, 6));
        w.cmdSave_Click();
        QVERIFY(rec.shown.isEmpty());
        QCOMPARE(w.result(), int(QDialog::Accepted));

        // The level's amounts are each stored twice: 100 as the balance ye and as the initial
        // value csje, 50 as the points jf and as csjf. The totals start at zero.
        QCOMPARE(folder.scalar("select count(*) from mber where id = 'A1' and lv = '金卡' and ye = 100 and csje = 100 "
                               "and jf = 50 and csjf = 50 and st = 0 and ljxfje = 0 and ljxfcs = 0 and ljczje = 0")
                     .toInt(),
                 1);
        QCOMPARE(column(folder, "A1", "name").toString(), QString("张三"));
        QCOMPARE(column(folder, "A1", "zjlx").toString(), QString("护照"));
        QCOMPARE(column(folder, "A1", "sex").toInt(), 2);
        // A ticked box is stored as -1, an unticked one as 0.
        QCOMPARE(column(folder, "A1", "booljzrq").toInt(), -1);
        QCOMPARE(column(folder, "A1", "jzrq").toString(), QString("2030-05-06 00:00:00"));
        // A new member gets the preset birth date although nobody touched it. An edit leaves an
        // untouched date out.
        QCOMPARE(column(folder, "A1", "csny").toString(), QString("1985-01-01 00:00:00"));
        // The time of saving is not known exactly, so only its format is checked.
        QVERIFY(QDateTime::fromString(column(folder, "A1", "createtime").toString(), "yyyy-MM-dd HH:mm:ss").isValid());
        const QString pwd = column(folder, "A1", "pwd").toString();
        // The password is stored as a hash, which verify() matches with the typed text.
        QVERIFY(pwd != "secret");
        QVERIFY(PasswordHash::verify(pwd, "secret"));
    }

    void noLevelsAtAll()
    {
        TestFolder folder;
        MsgRecorder rec;
        FrmAddmem w;
        QCOMPARE(w.comHylx->count(), 0);
        w.txtID->setText("B2");
        w.cmdSave_Click();
        // Without a level the text is empty and the amounts are zero. An empty password is stored
        // as an empty text, not as a hash.
        QCOMPARE(folder.scalar("select count(*) from mber where id = 'B2' and lv = '' and ye = 0 and jf = 0 and pwd = ''")
                     .toInt(),
                 1);
    }

    void checksInOrder_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("pwd2");
        QTest::addColumn<QString>("message");
        // Both faults are present in this row, the empty card and the differing passwords "x" and
        // "y". One message is expected, so the card is checked first and the save stops there.
        QTest::newRow("empty card before passwords") << "" << "y" << "会员卡号不能为空！";
        // A single space passes the check for an empty card, so the text is not trimmed before it.
        QTest::newRow("blank card is a card") << " " << "y" << "两次输入的密码不一致！";
        QTest::newRow("passwords differ in case") << "C3" << "X" << "两次输入的密码不一致！";
    }
    void checksInOrder()
    {
        QFETCH(QString, id);
        QFETCH(QString, pwd2);
        QFETCH(QString, message);
        TestFolder folder;
        MsgRecorder rec;
        rec.answer();
        FrmAddmem w;
        w.txtID->setText(id);
        w.txtPwd1->setText("x");
        w.txtPwd2->setText(pwd2);
        w.cmdSave_Click();
        QCOMPARE(rec.texts(), QStringList({message}));
        // A new database already holds one member, the walk-in customer, so 1 means that nothing
        // was added.
        QCOMPARE(folder.scalar("select count(*) from mber").toInt(), 1);
        QVERIFY(w.cmdSave->isEnabled());
    }

    void duplicateCardKeepsTheEntries()
    {
        TestFolder folder;
        folder.exec("insert into mber (id, name) values ('D4', '老会员')");
        MsgRecorder rec;
        rec.answer();
        FrmAddmem w;
        // Differs from the stored D4 in case alone and still counts as the same card.
        w.txtID->setText("d4");
        w.txtName->setText("新会员");
        w.txtQQ->setText("123");
        w.cmdSave_Click();
        QCOMPARE(rec.texts(), QStringList({"此卡号已存在！"}));
        QCOMPARE(w.txtID->text(), QString("d4"));
        // The number is left selected so that the operator can type another over it, while the
        // other entries stay as they were.
        QCOMPARE(w.txtID->selectedText(), QString("d4"));
        QCOMPARE(w.txtName->text(), QString("新会员"));
        QCOMPARE(w.txtQQ->text(), QString("123"));
        QVERIFY(w.cmdSave->isEnabled());
        QCOMPARE(w.cmdSave->text(), QString("确定(&O)"));
        QCOMPARE(column(folder, "D4", "name").toString(), QString("老会员"));
        QCOMPARE(folder.scalar("select count(*) from mber").toInt(), 2);
    }

    void continueAddingResetsEverything()
    {
        TestFolder folder;
        folder.exec("insert into lv (name, csje, csjf) values ('金卡', 100, 50)");
        MsgRecorder rec;
        FrmAddmem w;
        w.chkCon->setChecked(true);
        w.txtID->setText("E5");
        w.txtQQ->setText("1");
        w.txtFx->setText("2");
        w.txtJsr->setText("X");
        w.PhotoPath = "/p.jpg";
        w.comSex->setCurrentIndex(1);
        w.chkJzrq->setChecked(true);
        w.cmdSave_Click();
        QVERIFY(rec.shown.isEmpty());
        // The dialog has not been accepted: with chkCon ticked the window stays open for the next
        // member.
        QCOMPARE(w.result(), 0);
        for (QLineEdit *box : {w.txtID, w.txtQQ, w.txtFx, w.txtJsr}) QCOMPARE(box->text(), QString());
        QCOMPARE(w.PhotoPath, QString());
        // After a save the document type is set to 身份证, while a newly opened window shows none.
        QCOMPARE(w.comZjlx->currentText(), QString("身份证"));
        QCOMPARE(w.comSex->currentIndex(), 0);
        QVERIFY(!w.chkJzrq->isChecked());
        // The chosen level and its amounts survive the reset. E6 therefore gets the 100 as well,
        // without the level being chosen again.
        QCOMPARE(w.LevelCsje, 100.0);
        QVERIFY(w.cmdSave->isEnabled());
        w.txtID->setText("E6");
        w.cmdSave_Click();
        QCOMPARE(folder.scalar("select count(*) from mber where id in ('E5', 'E6') and ye = 100").toInt(), 2);
    }

    void editTouchesOnlyPersonalData()
    {
        TestFolder folder;
        folder.exec("insert into lv (name, csje, csjf) values ('金卡', 100, 50)");
        // The level 旧卡 is not in the lv table on purpose. The editor then selects nothing in its
        // list and keeps the old name in OldLv, so that saving does not lose it.
        folder.exec("insert into mber (id, name, lv, sex, st, ye, jf, csje, csjf, ljxfje, ljxfcs, ljczje, pwd, csny, "
                    "booljzrq, jzrq, createtime) values ('F6', '李四', '旧卡', 2, 0, 30, 7, 10, 5, 40, 3, 60, ?, "
                    "'1990-02-03 00:00:00', -1, '2031-04-05 00:00:00', '2020-01-01 08:00:00')",
                    {PasswordHash::make("old")});
        MsgRecorder rec;
        FrmAddmem w;
        QVERIFY(w.ReadInfo("F6"));
        QCOMPARE(w.windowTitle(), QString("修改会员信息"));
        QVERIFY(!w.txtID->isEnabled());
        QVERIFY(w.chkCon->isHidden());
        QCOMPARE(w.comHylx->currentIndex(), -1);
        QCOMPARE(w.OldLv, QString("旧卡"));
        QCOMPARE(w.comSex->currentText(), QString("女"));
        QCOMPARE(w.dtCsny->date(), QDate(1990, 2, 3));
        QVERIFY(w.chkJzrq->isChecked() && w.dtJzrq->isEnabled());
        // The stored hash is not shown. Boxes left empty keep the old password, as the last check
        // of this test confirms.
        QCOMPARE(w.txtPwd1->text(), QString());
        QCOMPARE(w.txtPwd2->text(), QString());

        // Meanwhile the member was disabled and spent: the edit keeps both.
        folder.exec("update mber set st = 2, ye = 25, jf = 9 where id = 'F6'");
        w.txtName->setText("李四四");
        w.cmdSave_Click();
        QVERIFY(rec.shown.isEmpty());
        QCOMPARE(folder.scalar("select count(*) from mber where id = 'F6' and name = '李四四' and lv = '旧卡' and sex = 2 "
                               "and st = 2 and ye = 25 and jf = 9 and csje = 10 and csjf = 5 and ljxfje = 40 "
                               "and ljxfcs = 3 and ljczje = 60 and createtime = '2020-01-01 08:00:00'")
                     .toInt(),
                 1);
        QVERIFY(PasswordHash::verify(column(folder, "F6", "pwd").toString(), "old"));
    }

    // An edit writes a date only when the operator set one.
    void editKeepsMissingDates_data()
    {
        QTest::addColumn<QDate>("birth");   // set in the picker; null = left alone
        QTest::addColumn<bool>("expires");  // the expiry box ticked
        QTest::addColumn<QString>("stored");  // csny|booljzrq|jzrq afterwards
        const QString later = QDate::currentDate().addDays(730).toString("yyyy-MM-dd") + " 00:00:00";
        // The editor shows preset dates where the row has none. Saved without a change they must
        // not turn into data, so null stays null.
        QTest::newRow("untouched") << QDate() << false << "null|0|null";
        QTest::newRow("birth date set") << QDate(1970, 7, 8) << false << "1970-07-08 00:00:00|0|null";
        // Ticking the box is enough: the preset date, 730 days from today, is stored along with
        // the -1.
        QTest::newRow("expiry ticked") << QDate() << true << "null|-1|" + later;
    }
    void editKeepsMissingDates()
    {
        QFETCH(QDate, birth);
        QFETCH(bool, expires);
        QFETCH(QString, stored);
        TestFolder folder;
        folder.exec("insert into mber (id, name, booljzrq) values ('N1', 'n', 0)");
        MsgRecorder rec;
        FrmAddmem w;
        QVERIFY(w.ReadInfo("N1"));
        // A null QDate is not valid, so the picker is left alone for the rows without a birth
        // date.
        if (birth.isValid()) w.dtCsny->setDate(birth);
        w.chkJzrq->setChecked(expires);
        w.cmdSave_Click();
        QVERIFY(rec.shown.isEmpty());
        // Joins the three columns into one text to compare. ifnull() is needed because in SQL a
        // single null would make the whole joined text null.
        QCOMPARE(column(folder, "N1",
                        "ifnull(csny, 'null') || '|' || booljzrq || '|' || ifnull(jzrq, 'null')")
                     .toString(),
                 stored);
    }

    // The level's amounts are read where the member is added: a read that
    // fails stores nothing.
    void levelAmountsThatCannotBeRead()
    {
        TestFolder folder;
        folder.exec("insert into lv (name, csje, csjf) values ('普通', 0, 0), ('金卡', 100, 50)");
        MsgRecorder rec;
        rec.answer().answer();
        FrmAddmem w;
        // Renamed after the window has filled its level list. The level can still be chosen, but
        // reading its amounts fails.
        folder.exec("alter table lv rename to lv_away");
        w.comHylx->setCurrentIndex(1);
        w.txtID->setText("L1");
        w.cmdSave_Click();
        // Two error boxes by now, and no member stored with amounts of zero in their place.
        QCOMPARE(rec.shown.size(), 2);
        for (const MsgRequest &box : rec.shown) QCOMPARE(box.title, QString("错误提示"));
        QCOMPARE(folder.scalar("select count(*) from mber where id = 'L1'").toInt(), 0);
        QVERIFY(w.cmdSave->isEnabled());
        QVERIFY(w.result() != int(QDialog::Accepted));

        // With the table back, the same window saves without a new entry. The count of boxes stays
        // at 2, so no further message came.
        folder.exec("alter table lv_away rename to lv");
        w.cmdSave_Click();
        QCOMPARE(rec.shown.size(), 2);
        QCOMPARE(folder.scalar("select count(*) from mber where id = 'L1' and lv = '金卡' and ye = 100 and csje = 100 "
                               "and jf = 50 and csjf = 50")
                     .toInt(),
                 1);
    }

    void editChoosingALevelAndPassword()
    {
        TestFolder folder;
        folder.exec("insert into lv (name, csje, csjf) values ('金卡', 100, 50)");
        // Sex 5 is outside the known values. It is shown as 未知 and becomes 0 when saved.
        folder.exec("insert into mber (id, lv, sex, pwd, ye) values ('G7', '旧卡', 5, 'h', 30)");
        MsgRecorder rec;
        FrmAddmem w;
        QVERIFY(w.ReadInfo("G7"));
        QCOMPARE(w.comSex->currentText(), QString("未知"));
        w.comHylx->setCurrentIndex(0);
        // Typing into the password box and clearing it removes the password.
        QTest::keyClicks(w.txtPwd1, "a");
        // Real key strokes, because the box ends as empty as it began. The typing alone tells a
        // removed password from one that was left alone.
        QTest::keyClick(w.txtPwd1, Qt::Key_Backspace);
        w.cmdSave_Click();
        QCOMPARE(column(folder, "G7", "lv").toString(), QString("金卡"));
        QCOMPARE(column(folder, "G7", "sex").toInt(), 0);
        // Changing the level of an existing member does not grant its initial amount: the balance
        // stays 30 and does not become 100.
        QCOMPARE(column(folder, "G7", "ye").toDouble(), 30.0);
        QCOMPARE(column(folder, "G7", "pwd").toString(), QString());
    }

    void editOfAVanishedMember()
    {
        TestFolder folder;
        folder.exec("insert into mber (id) values ('H8')");
        MsgRecorder rec;
        rec.answer();
        FrmAddmem w;
        QVERIFY(w.ReadInfo("H8"));
        // The member disappears between reading and saving. The save has to notice that no row was
        // changed, report it, and not add the member anew.
        folder.exec("delete from mber where id = 'H8'");
        w.cmdSave_Click();
        QCOMPARE(rec.texts(), QStringList({"此会员不存在！"}));
        QCOMPARE(folder.scalar("select count(*) from mber").toInt(), 1);
        QVERIFY(w.cmdSave->isEnabled());
        QVERIFY(!w.ReadInfo("H8"));
    }

    void registeredEditorReportsAMissingMember()
    {
        TestFolder folder;
        RegisterRecordsWindows();
        QVERIFY(Open::FrmAddmem);
        // The opener returns false for an unknown id, and the card route is as it was before.
        QCOMPARE(Open::FrmAddmem(nullptr, "nobody"), false);
        QCOMPARE(CardRouteMode, int(RouteNone));
    }

    void introducerSearch()
    {
        TestFolder folder;
        // Sixty members match the name, ten more than the list shows. Their state st runs through
        // 0, 1 and 2.
        for (int i = 0; i < 60; ++i)
            folder.exec("insert into mber (id, name, st) values (?, ?, ?)", {QString("M%1").arg(i), "王五", i % 3});
        folder.exec("insert into mber (id, name, lv, createtime) values ('P1', '100%_王', '金卡', '2024-01-02 03:04:05')");
        MsgRecorder rec;
        FrmJsr picker;
        picker.txtIDName->setText("王");
        picker.cmdFind_Click();
        QCOMPARE(picker.lvJsr->rowCount(), 50);
        // Percent sign and underscore are taken literally. As wildcards they would match every
        // name with at least one character; here P1 alone is found.
        picker.txtIDName->setText("%_");
        picker.cmdFind_Click();
        QCOMPARE(picker.lvJsr->rowCount(), 1);
        QCOMPARE(picker.lvJsr->text(0, 2), QString("金卡"));
        QCOMPARE(picker.lvJsr->text(0, 3), QString("2024-01-02 03:04:05"));
        picker.txtIDName->setText("0000000");
        picker.cmdFind_Click();
        // No row was clicked, so a search with a result already chooses one.
        QCOMPARE(picker.chosenId(), WalkInMemberId);

        picker.txtIDName->setText("无此人");
        picker.cmdFind_Click();
        QCOMPARE(picker.lvJsr->rowCount(), 0);
        rec.answer();
        // With an empty list there is nothing to choose. The picker warns, and IsOK stays false,
        // so the caller takes over no introducer.
        picker.cmdOK_Click();
        QCOMPARE(rec.texts(), QStringList({"您还没有选择介绍人！"}));
        QVERIFY(!picker.IsOK);
    }

    // Editor, picker, editor again, closed: where a card goes at each step.
    void cardRoutesThroughEditorAndPicker()
    {
        TestFolder folder;
        folder.exec("insert into mber (id, name) values ('AABBCCDDEEFF', '介绍人')");
        CardType = 0;
        CardRouteMode = RouteDeskSearch;
        MsgRecorder rec;
        {
            FrmAddmem w;
            // The constructor directs cards to the new member's number and keeps the former route
            // in SavedCardRouteMode until the window closes.
            QCOMPARE(CardRouteMode, int(RouteNewMemberCard));
            QCOMPARE(SavedCardRouteMode, int(RouteDeskSearch));
            QVERIFY(!w.txtID->isEnabled());
            // The disabled box says where its number comes from.
            QCOMPARE(w.txtID->placeholderText(), QString("请在IC卡刷卡器上刷卡"));
            QVERIFY(w.txtID->toolTip().contains("IC卡刷卡器"));
            QVERIFY(DeliverCard("111111111111"));
            QCOMPARE(w.txtID->text(), QString("111111111111"));

            // Must be set up before cmdAddJsr_Click(), which does not return until the picker
            // closes. The function runs while the picker is open.
            OnNextModal([](QWidget *dlg) {
                auto *p = qobject_cast<FrmJsr *>(dlg);
                QVERIFY(p);
                QCOMPARE(CardRouteMode, int(RouteIntroducerSearch));
                // The picker keeps the route it found in a member of its own. If it used
                // SavedCardRouteMode, the editor's way back to the desk search would be lost.
                QCOMPARE(p->EntryRoute, int(RouteNewMemberCard));
                QVERIFY(DeliverCard("AABBCCDDEEFF"));
                QCOMPARE(p->txtIDName->text(), QString("AABBCCDDEEFF"));
                // A delivered card starts the search at once, and OK then takes the one member
                // found.
                QCOMPARE(p->lvJsr->rowCount(), 1);
                p->cmdOK->click();
            });
            w.cmdAddJsr_Click();
            QCOMPARE(w.txtJsr->text(), QString("AABBCCDDEEFF"));
            QCOMPARE(CardRouteMode, int(RouteNewMemberCard));
            QCOMPARE(SavedCardRouteMode, int(RouteDeskSearch));
            // After the picker has closed, cards go to the editor again, and a new one replaces
            // the number in the box.
            QVERIFY(DeliverCard("222222222222"));
            QCOMPARE(w.txtID->text(), QString("222222222222"));

            OnNextModal([](QWidget *dlg) { qobject_cast<FrmJsr *>(dlg)->cmdCC->click(); });
            w.cmdAddJsr_Click();
            // Leaving the picker by cancel keeps the introducer chosen before.
            QCOMPARE(w.txtJsr->text(), QString("AABBCCDDEEFF"));
            QCOMPARE(CardRouteMode, int(RouteNewMemberCard));
            w.cmdClose->click();
            // The route is given back on closing, before the window is destroyed. The check after
            // this block shows that destroying it does not change the route again.
            QCOMPARE(CardRouteMode, int(RouteDeskSearch));
        }
        QCOMPARE(CardRouteMode, int(RouteDeskSearch));

        // An edit ignores cards and gives the route back when it closes.
        {
            FrmAddmem w;
            QVERIFY(w.ReadInfo("AABBCCDDEEFF"));
            QVERIFY(w.txtID->toolTip().isEmpty());
            // ReadInfo() turns the editor into one for an existing member, whose number must not
            // change. Cards then have no receiver, and DeliverCard() returns false.
            QCOMPARE(CardRouteMode, int(RouteNone));
            QVERIFY(!DeliverCard("333333333333"));
            QCOMPARE(w.txtID->text(), QString("AABBCCDDEEFF"));
        }
        QCOMPARE(CardRouteMode, int(RouteDeskSearch));
        QVERIFY(rec.shown.isEmpty());
    }

    void magneticStripeLeavesTheRouteAlone()
    {
        TestFolder folder;
        CardRouteMode = RouteMemberQuery;
        // Set to see whether the editor overwrites the saved route. With card type 1 it must touch
        // neither of the two, on opening or on closing.
        SavedCardRouteMode = 7;
        {
            FrmAddmem w;
            QVERIFY(w.txtID->isEnabled());
            QVERIFY(w.txtID->placeholderText().isEmpty() && w.txtID->toolTip().isEmpty());
            QCOMPARE(CardRouteMode, int(RouteMemberQuery));
        }
        QCOMPARE(CardRouteMode, int(RouteMemberQuery));
        QCOMPARE(SavedCardRouteMode, 7);
    }
};

QTEST_MAIN(TstAddmem)
#include "tst_addmem.moc"
