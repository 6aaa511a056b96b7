// Card loss: a member and its history move to a new card, all or nothing.
#include "CardMove.h"
#include "CardRoutes.h"
#include "FrmMain.h"
#include "Globals.h"
#include "ListCells.h"
#include "MemberToolWindows.h"
#include "TestSupport.h"
#include "WindowRegistry.h"
#include "frmGs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// The order fixes the first five positions in the text that where() returns.
const QStringList HistoryTables{"con", "czjl", "dhjl", "sjtx", "thjl"};

} // namespace

// Qt Test calls init() and cleanup() around every test function and every data row, so each row
// begins with an unchanged database and none sees the moves of another.
class TstCardLoss : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> db;

    // A table name cannot be bound as a parameter, so it is joined into the statement; the callers
    // take it from HistoryTables. The card number is bound.
    int rowsOf(const QString &table, const QString &id) const
    {
        return db->scalar("select count(*) from " + table + " where MberID = ?", {id}).toInt();
    }
    // Rows on each of the history tables for a card number, and whether the member exists.
    QString where(const QString &id) const
    {
        // One text describes the whole state of a card, so a single comparison catches a partial
        // move. "2,2,2,2,2,1" means two rows in each history table and an existing member;
        // "0,0,0,0,0,0" means that nothing is left under that number.
        QStringList counts;
        for (const QString &t : HistoryTables) counts << QString::number(rowsOf(t, id));
        counts << QString::number(db->scalar("select count(*) from mber where id = ?", {id}).toInt());
        return counts.join(',');
    }

private Q_SLOTS:
    void initTestCase()
    {
        RegisterMemberToolWindows();
    }
    void init()
    {
        db = std::make_unique<TestFolder>();
        // OLD has a document number of mixed case and values to carry over, TAKEN occupies a
        // number, NODOC has a null document, and INTRO will name OLD as its introducer.
        db->exec("insert into mber (id, name, lv, zjhm, st, ye, jf, ljczje) values "
                 "('OLD', '李四', '金卡', 'AB12x', 0, 12.5, 30, 100), ('TAKEN', 't', '', '', 0, 0, 0, 0), "
                 "('NODOC', 'n', '', null, 0, 0, 0, 0), ('INTRO', 'i', '', '', 0, 0, 0, 0)");
        db->exec("update mber set jsr = 'OLD' where id = 'INTRO'");
        // Gives OLD two rows in each history table and OTHER one. OTHER has history but no mber
        // row, so its state reads "1,1,1,1,1,0" and reveals a move that touches foreign rows.
        for (const char *id : {"OLD", "OLD", "OTHER"}) {
            db->exec("insert into con (MberID, czkfk) values (?, 1)", {id});
            db->exec("insert into czjl (MberID, Czje) values (?, 1)", {id});
            db->exec("insert into dhjl (MberID, jf) values (?, 1)", {id});
            db->exec("insert into sjtx (MberID, ps) values (?, 'p')", {id});
            db->exec("insert into thjl (MberID, je) values (?, 1)", {id});
        }
        db->exec("insert into zzjl (zcid, zrid, je) values ('OLD', 'TAKEN', 1), ('TAKEN', 'OLD', 2)");
        // A known route to begin with, so that a test can see the window change it and put it
        // back.
        CardRouteMode = RouteMemberQuery;
        SavedCardRouteMode = RouteNone;
    }
    void cleanup()
    {
        db.reset();
    }

    void movesMemberAndHistory()
    {
        MsgRecorder rec;
        // Queues the reply before the click, because the message box appears while the click is
        // still running.
        rec.answer();
        frmGs w("OLD");
        QCOMPARE(w.lblID->text(), QString("会员卡号：OLD"));
        QCOMPARE(w.lblName->text(), QString("会员姓名：李四"));
        // The blanks around both inputs must be trimmed: the document has to equal AB12x, and the
        // member is later looked up as NEW1.
        w.txtZjhm->setText(" AB12x ");
        w.txtNewID->setText(" NEW1 ");
        w.cmdOK->click();
        QCOMPARE(rec.texts(), QStringList{"挂失成功！旧卡已作废！"});
        QCOMPARE(rec.shown[0].icon, QMessageBox::Warning);
        QVERIFY(w.IsOK);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(where("OLD"), QString("0,0,0,0,0,0"));
        QCOMPARE(where("NEW1"), QString("2,2,2,2,2,1"));
        QCOMPARE(where("OTHER"), QString("1,1,1,1,1,0"));
        // Joins the fields into one text to compare them all at once. In SQL a null part would
        // make the whole text null, so a lost field fails too. The total of 100 reads back as
        // 100.0.
        QCOMPARE(db->scalar("select name || '|' || lv || '|' || st || '|' || ye || '|' || jf || '|' || ljczje "
                            "from mber where id = 'NEW1'")
                     .toString(),
                 QString("李四|金卡|0|12.5|30|100.0"));
        // Transfers and introducer numbers keep the old card.
        QCOMPARE(db->scalar("select count(*) from zzjl where zcid = 'OLD' or zrid = 'OLD'").toInt(), 2);
        QCOMPARE(db->scalar("select jsr from mber where id = 'INTRO'").toString(), QString("OLD"));
    }

    // Refusals seen through the window: each must show its own message, keep the window usable and
    // change no row.
    void refusals_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("newId");
        QTest::addColumn<QString>("message");
        // Two blanks count as empty after trimming.
        QTest::newRow("new number empty") << "OLD" << "AB12x" << "  " << " 新卡号不能为空！";
        QTest::newRow("new number taken") << "OLD" << "AB12x" << "TAKEN" << " 您输入的新卡号已经存在！";
        // AB12 is the beginning of the stored AB12x, so a comparison by prefix would wrongly let
        // it pass.
        QTest::newRow("document differs") << "OLD" << "AB12" << "NEW1" << "输入的证件号码错误！";
    }
    void refusals()
    {
        QFETCH(QString, member);
        QFETCH(QString, document);
        QFETCH(QString, newId);
        QFETCH(QString, message);
        const QString before = where(member);
        MsgRecorder rec;
        rec.answer();
        frmGs w(member);
        w.txtZjhm->setText(document);
        w.txtNewID->setText(newId);
        w.cmdOK->click();
        QCOMPARE(rec.texts(), QStringList{message});
        QVERIFY(!w.IsOK);
        // The button must stay enabled so that the operator can correct the input and try again.
        QVERIFY(w.cmdOK->isEnabled());
        QCOMPARE(where(member), before);
        QCOMPARE(where("NEW1"), QString("0,0,0,0,0,0"));
        QCOMPARE(where("TAKEN"), QString("0,0,0,0,0,1"));
    }

    // The move itself, without the window: what it refuses, judged inside its
    // transaction, and that a refusal moves nothing.
    void refusedMoves_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("newId");
        QTest::addColumn<CardMoveOutcome>("outcome");
        // The stored number is TAKEN, so card numbers that differ in letter case alone count as
        // the same card.
        QTest::newRow("taken in other letter case") << "OLD" << 0 << "AB12x" << "taken" << CardMoveOutcome::Duplicate;
        // Moving a card onto itself needs no rule of its own: OLD exists, so it is a duplicate
        // like any other.
        QTest::newRow("the old number itself") << "OLD" << 0 << "AB12x" << "OLD" << CardMoveOutcome::Duplicate;
        QTest::newRow("the walk-in number") << "OLD" << 0 << "AB12x" << WalkInMemberId << CardMoveOutcome::Duplicate;
        // Documents are compared with their letter case, in contrast to card numbers.
        QTest::newRow("document in other case") << "OLD" << 0 << "ab12X" << "NEW1" << CardMoveOutcome::WrongDocument;
        // A null document matches a blank input, not any input, so x is refused.
        QTest::newRow("no stored document, one typed")
            << "NODOC" << 0 << "x" << "NEW1" << CardMoveOutcome::WrongDocument;
        QTest::newRow("reported lost") << "OLD" << 1 << "AB12x" << "NEW1" << CardMoveOutcome::NotUsable;
        QTest::newRow("disabled") << "OLD" << 2 << "AB12x" << "NEW1" << CardMoveOutcome::NotUsable;
        // No mber row exists for GONE; the update of st below changes nothing, and the state
        // before and after is all zeros.
        QTest::newRow("member gone") << "GONE" << 0 << "" << "NEW1" << CardMoveOutcome::Vanished;
    }
    void refusedMoves()
    {
        QFETCH(QString, member);
        QFETCH(int, state);
        QFETCH(QString, document);
        QFETCH(QString, newId);
        QFETCH(CardMoveOutcome, outcome);
        // Sets the state directly in the table, after init() has stored 0, so that
        // MoveMemberToCard itself must read and judge it.
        db->exec("update mber set st = ? where id = ?", {state, member});
        const QString before = where(member);
        QCOMPARE(MoveMemberToCard(member, newId, document), outcome);
        QCOMPARE(where(member), before);
        QCOMPARE(where("NEW1"), QString("0,0,0,0,0,0"));
        QCOMPARE(where("TAKEN"), QString("0,0,0,0,0,1"));
    }

    // The counterpart to the refused x for NODOC: blanks are trimmed to nothing, which agrees with
    // the null document. The member has no history, so the mber row is all that moves.
    void memberWithoutDocumentMovesWithBlankBox()
    {
        MsgRecorder rec;
        rec.answer();
        frmGs w("NODOC");
        w.txtZjhm->setText("   ");
        w.txtNewID->setText("NEW2");
        w.cmdOK->click();
        QVERIFY(w.IsOK);
        QCOMPARE(where("NEW2"), QString("0,0,0,0,0,1"));
    }

    void failureMidwayMovesNothing()
    {
        // Makes the update of thjl fail with a known text while the other tables accept theirs.
        // Whatever was changed before that point has to be rolled back, or the counts at the end
        // would show a card split between two numbers.
        db->exec("create trigger no_thjl before update on thjl begin select raise(abort, 'thjl locked'); end");
        MsgRecorder rec;
        rec.answer();
        frmGs w("OLD");
        w.txtZjhm->setText("AB12x");
        w.txtNewID->setText("NEW1");
        w.cmdOK->click();
        // Exactly one message, carrying the database's own error text, and no success message
        // along with it.
        QCOMPARE(rec.shown.size(), 1);
        QVERIFY(rec.lastText().contains("thjl locked"));
        QCOMPARE(rec.shown[0].title, QString("错误提示"));
        QVERIFY(!w.IsOK);
        QVERIFY(w.cmdOK->isEnabled());
        QCOMPARE(where("OLD"), QString("2,2,2,2,2,1"));
        QCOMPARE(where("NEW1"), QString("0,0,0,0,0,0"));
    }

    void unusableMember_data()
    {
        QTest::addColumn<bool>("atOpening");
        QTest::newRow("disabled when opened") << true;
        QTest::newRow("disabled while open") << false;
    }
    // The state is checked twice. A member disabled beforehand is reported when the window is
    // built, and OK is switched off. One disabled afterwards is caught on OK, which must therefore
    // read the state again instead of relying on what the window loaded.
    void unusableMember()
    {
        QFETCH(bool, atOpening);
        if (atOpening) db->exec("update mber set st = 2 where id = 'OLD'");
        MsgRecorder rec;
        rec.answer();
        frmGs w("OLD");
        QCOMPARE(w.cmdOK->isEnabled(), !atOpening);
        if (!atOpening) {
            rec.answer();
            // Runs after the constructor, so the window still takes the member for usable when OK
            // is clicked.
            db->exec("update mber set st = 2 where id = 'OLD'");
            w.txtZjhm->setText("AB12x");
            w.txtNewID->setText("NEW1");
            w.cmdOK->click();
        }
        QCOMPARE(rec.lastText(), QString("选中的会员已挂失或已被禁用，不能操作！"));
        QCOMPARE(where("OLD"), QString("2,2,2,2,2,1"));
    }

    // A number without a member leaves the label with just its caption and OK enabled. The refusal
    // comes when the move is tried, with a message different from the one for a disabled member.
    void memberDeletedMeanwhile()
    {
        frmGs w("GONE");
        QCOMPARE(w.lblID->text(), QString("会员卡号："));
        QVERIFY(w.cmdOK->isEnabled());
        MsgRecorder rec;
        rec.answer();
        w.txtNewID->setText("NEW1");
        w.cmdOK->click();
        QCOMPARE(rec.texts(), QStringList{"此会员不存在！"});
        QVERIFY(!w.IsOK);
    }

    void cardOnlyFillsTheNewNumber()
    {
        {
            // The inner block ends the window's life before the last check. While it exists,
            // swiped cards are routed to the new number; after reject() and destruction the route
            // set in init() must be back.
            frmGs w("OLD");
            QCOMPARE(CardRouteMode, int(RouteLostCardNewId));
            QVERIFY(DeliverCard("CARD12345678"));
            QCOMPARE(w.txtNewID->text(), QString("CARD12345678"));
            // A delivered card fills the box but does not confirm: all rows are still under OLD
            // until OK is clicked.
            QCOMPARE(where("OLD"), QString("2,2,2,2,2,1"));
            w.reject();
        }
        QCOMPARE(CardRouteMode, int(RouteMemberQuery));
    }

    // The list shows the moved member; a desk that showed the old card shows
    // the member on its new card, never the card that is gone.
    void fromTheMemberListRefreshesIt_data()
    {
        QTest::addColumn<QString>("onDesk");
        QTest::addColumn<QString>("deskAfter");
        QTest::newRow("the moved member on the desk") << "OLD" << "NEW1";
        QTest::newRow("another member on the desk") << "TAKEN" << "TAKEN";
        QTest::newRow("empty desk") << "" << "";
    }
    // Runs the loss from the member list. The list must be filled and OLD selected before the
    // button is clicked, since the window opens for the selected row.
    void fromTheMemberListRefreshesIt()
    {
        QFETCH(QString, onDesk);
        QFETCH(QString, deskAfter);
        OperatorRights = "111111111111";
        FrmMain main;
        if (!onDesk.isEmpty()) main.ShowMber(onDesk);
        main.PicGl->cmdQuery_Click();
        const int old = FindRow(main.PicGl->lvMber, "OLD");
        QVERIFY(old >= 0);
        main.PicGl->lvMber->setCurrentRow(old);
        MsgRecorder rec;
        rec.answer();
        // Registered ahead of the click, which does not return until the dialog has closed.
        OnNextModal([](QWidget *modal) {
            auto *w = qobject_cast<frmGs *>(modal);
            QVERIFY(w);
            w->txtZjhm->setText("AB12x");
            w->txtNewID->setText("NEW1");
            w->cmdOK->click();
        });
        main.PicGl->CmdGl[8]->click();
        QCOMPARE(rec.texts(), QStringList{"挂失成功！旧卡已作废！"});
        // The old number must be gone from the list and the new one present once, so a refresh
        // that merely appended a row would fail.
        QCOMPARE(ColumnTexts(main.PicGl->lvMber).count("OLD"), 0);
        QCOMPARE(ColumnTexts(main.PicGl->lvMber).count("NEW1"), 1);
        // The remembered number and the visible label have to agree. OLD on the desk turns into
        // NEW1, while TAKEN or an empty desk stays as it was.
        QCOMPARE(main.NowMberID, deskAfter);
        QCOMPARE(main.lblID->text(), deskAfter);
    }
};

QTEST_MAIN(TstCardLoss)
#include "tst_cardloss.moc"
