/*
 * Tests the member level list with its editor, and the window that sets the points thresholds,
 * against a scratch database. Rows are inserted before a window is built, because the window reads
 * them on construction; changes made later test stale lists. The level editor's OK writes to the
 * database at once, while thresholds stay in their list until the window's own OK. Handlers for
 * dialogs and answers for message boxes are set up before the click that needs them.
 */
#include "FrmAddMemLv.h"
#include "FrmMemLv.h"
#include "ListCells.h"
#include "ListView.h"
#include "ProgressWindows.h"
#include "Settings.h"
#include "TestSupport.h"
#include "frmLvUp.h"
#include "frmSzjf.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Fills the next level dialog and presses OK (and Cancel when OK kept it open).
void fillLevelDialog(const QString &name, const QString &zk, const QString &csje, const QString &csjf)
{
    // Copies the texts, since the handler runs only after this function has returned.
    OnNextModal([=](QWidget *w) {
        auto *d = qobject_cast<FrmAddMemLv *>(w);
        QVERIFY(d);
        d->txtName->setText(name);
        d->txtZk->setText(zk);
        d->txtCsje->setText(csje);
        d->txtCsjf->setText(csjf);
        d->cmdOK->click();
        // The modal dialog would otherwise stay open after a refusal and block the calling test.
        if (d->isVisible()) d->cmdCC->click();
    });
}

} // namespace

// Each slot creates its own TestFolder, so the levels and settings of one test do not reach the
// next.
class TstLevels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listShowsStoredLevels()
    {
        TestFolder folder;
        folder.exec("insert into lv (name, csje, csjf, zk) values ('金卡', 100.5, 50, 95)");
        // Null amounts have to show as blanks, not as 0; the discount column still gets its
        // percent sign.
        folder.exec("insert into lv (name, csje, csjf, zk) values ('空', null, null, null)");
        QPointer<frmS> busy = new frmS;
        // Closing may destroy the busy window, so the check below accepts a null pointer as well
        // as a hidden window.
        busy->setAttribute(Qt::WA_DeleteOnClose);
        busy->show();
        FrmMemLv w(nullptr, busy);
        QVERIFY(!busy || !busy->isVisible());
        QCOMPARE(w.Lv->rowCount(), 2);
        QCOMPARE(RowTexts(w.Lv, 0), QStringList({"金卡", "100.5", "50", "95%"}));
        QCOMPARE(RowTexts(w.Lv, 1), QStringList({"空", "", "", "%"}));
    }

    void addLevel_data()
    {
        QTest::addColumn<QString>("zk");
        QTest::addColumn<QString>("csje");
        QTest::addColumn<QString>("csjf");
        QTest::addColumn<double>("storedZk");
        QTest::addColumn<double>("storedCsje");
        QTest::addColumn<double>("storedCsjf");
        QTest::addColumn<QStringList>("row");
        // The texts "0" and "" both mean no discount and are stored as 100, while "0.0" further
        // down stays 0. The rule thus goes by the text typed and not by its numeric value.
        QTest::newRow("discount 0 -> 100") << "0" << "100" << "50" << 100.0 << 100.0 << 50.0
                                           << QStringList({"L", "100", "50", "100%"});
        QTest::newRow("discount empty -> 100") << "" << "0" << "0" << 100.0 << 0.0 << 0.0
                                               << QStringList({"L", "0", "0", "100%"});
        QTest::newRow("discount 0.0 stays 0") << "0.0" << "0" << "0" << 0.0 << 0.0 << 0.0
                                              << QStringList({"L", "0", "0", "0%"});
        // A leading blank and trailing text are ignored: " 95折" gives 95 and "12.5元" gives 12.5.
        // Only the points lose their fraction.
        QTest::newRow("points 12.9 -> 12, leading numbers") << " 95折" << "12.5元" << "12.9" << 95.0 << 12.5 << 12.0
                                                            << QStringList({"L", "12.5", "12", "95%"});
        // Negative points are cut toward zero as well, and text without a leading number counts as
        // 0.
        QTest::newRow("points -3.5 -> -3, text -> 0") << "90" << "abc" << "-3.5" << 90.0 << 0.0 << -3.0
                                                      << QStringList({"L", "0", "-3", "90%"});
    }
    void addLevel()
    {
        QFETCH(QString, zk);
        QFETCH(QString, csje);
        QFETCH(QString, csjf);
        QFETCH(double, storedZk);
        QFETCH(double, storedCsje);
        QFETCH(double, storedCsjf);
        QFETCH(QStringList, row);
        TestFolder folder;
        MsgRecorder rec;
        FrmMemLv w;
        fillLevelDialog("L", zk, csje, csjf);
        w.cmdAdd_Click();
        QCOMPARE(folder.scalar("select zk from lv where name = 'L'").toDouble(), storedZk);
        QCOMPARE(folder.scalar("select csje from lv where name = 'L'").toDouble(), storedCsje);
        QCOMPARE(folder.scalar("select csjf from lv where name = 'L'").toDouble(), storedCsjf);
        // The dialog has no field for this column; a new level gets 0.
        QCOMPARE(folder.scalar("select czbl from lv where name = 'L'").toDouble(), 0.0);
        QCOMPARE(RowTexts(w.Lv, 0), row);
        QVERIFY(rec.shown.isEmpty());
    }

    void addRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("csjf");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty name") << "" << "0" << "等级名称不能为空！";
        QTest::newRow("duplicate name") << "金卡" << "0" << "等级名称不能重复！";
        QTest::newRow("points beyond range") << "银卡" << "99999999999" << "初始积分超出允许的范围！";
    }
    void addRefusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, csjf);
        QFETCH(QString, message);
        TestFolder folder;
        // The one level that has to remain, both in the table and in the list, after each refused
        // attempt.
        folder.exec("insert into lv (name) values ('金卡')");
        MsgRecorder rec;
        rec.answer();
        FrmMemLv w;
        fillLevelDialog(name, "100", "0", csjf);
        w.cmdAdd_Click();
        QCOMPARE(rec.texts(), QStringList({message}));
        QCOMPARE(folder.scalar("select count(*) from lv").toInt(), 1);
        QCOMPARE(w.Lv->rowCount(), 1);
    }

    void nameDifferingInCaseIsLeftToTheDatabase()
    {
        TestFolder folder;
        folder.exec("insert into lv (name) values ('Gold')");
        MsgRecorder rec;
        rec.answer();
        FrmMemLv w;
        // The dialog's own check lets "gold" pass beside "Gold", and the insert then fails. The
        // box is therefore titled as an error and is not the duplicate name message.
        fillLevelDialog("gold", "100", "0", "0");
        w.cmdAdd_Click();
        QCOMPARE(rec.shown.size(), 1);
        QCOMPARE(rec.shown[0].title, QString("错误提示"));
        QCOMPARE(folder.scalar("select count(*) from lv").toInt(), 1);
        QCOMPARE(w.Lv->rowCount(), 1);
        // The window has to be usable again after the failed insert.
        QVERIFY(w.isEnabled());
    }

    void renameKeepsMembersOnTheOldName()
    {
        TestFolder folder;
        // czbl and jf are not edited in the dialog; their values 7 and 300 show that saving leaves
        // them alone.
        folder.exec("insert into lv (name, csje, csjf, zk, czbl, jf) values ('金卡', 10, 5, 90, 7, 300)");
        folder.exec("insert into lv (name) values ('银卡')");
        folder.exec("insert into mber (id, lv) values ('1', '金卡')");
        MsgRecorder rec;
        FrmMemLv w;
        OnNextModal([](QWidget *dlg) {
            auto *d = qobject_cast<FrmAddMemLv *>(dlg);
            QCOMPARE(d->windowTitle(), QString("修改会员类别"));
            QCOMPARE(d->txtName->text(), QString("金卡"));
            QCOMPARE(d->txtZk->text(), QString("90"));
            QCOMPARE(d->txtCsjf->text(), QString("5"));
            d->txtName->setText("钻石卡");
            d->txtCsje->setText("20");
            d->cmdOK->click();
        });
        // No row is selected by hand, so the edit applies to the first row, which is current after
        // loading.
        w.cmdEdit_Click();
        QCOMPARE(RowTexts(w.Lv, 0), QStringList({"钻石卡", "20", "5", "90%"}));
        QCOMPARE(folder.scalar("select count(*) from lv where name = '钻石卡' and csje = 20 and czbl = 7 and jf = 300").toInt(), 1);
        // Renaming does not follow through to the members: the member still carries the old level
        // name.
        QCOMPARE(folder.scalar("select lv from mber where id = '1'").toString(), QString("金卡"));
        QVERIFY(rec.shown.isEmpty());

        // Another row's name is refused; the edited row may keep its own.
        rec.answer();
        // Row 1 is 银卡. It tries to take the name just given to row 0.
        w.Lv->setCurrentRow(1);
        fillLevelDialog("钻石卡", "100", "0", "0");
        w.cmdEdit_Click();
        QCOMPARE(rec.texts(), QStringList({"等级名称不能重复！"}));
        QCOMPARE(folder.scalar("select count(*) from lv where name = '银卡'").toInt(), 1);
    }

    void editOfAVanishedLevelChangesOnlyTheList()
    {
        TestFolder folder;
        folder.exec("insert into lv (name) values ('金卡')");
        MsgRecorder rec;
        FrmMemLv w;
        // The list was loaded before, so it still offers the level. The save then matches no row:
        // nothing is written, yet the list shows the new name.
        folder.exec("delete from lv");
        fillLevelDialog("新卡", "80", "0", "0");
        w.cmdEdit_Click();
        QCOMPARE(w.Lv->text(0, 0), QString("新卡"));
        QCOMPARE(folder.scalar("select count(*) from lv").toInt(), 0);
    }

    void levelInUseCannotBeDeleted()
    {
        TestFolder folder;
        folder.exec("insert into lv (name) values ('金卡')");
        folder.exec("insert into lv (name) values ('银卡')");
        // Relies on a member with this code being present in a new TestFolder; an update without a
        // match would leave the level unused.
        folder.exec("update mber set lv = '金卡' where id = '000000000000'");
        // A discount for a level does not block its deletion, and it stays behind afterwards, as
        // the last check shows.
        folder.exec("insert into spdz (spid, lv, zkl) values ('g1', '银卡', 90)");
        MsgRecorder rec;
        rec.answer();
        FrmMemLv w;
        w.cmdDel_Click();
        QCOMPARE(rec.texts(), QStringList({"已经有会员应用此等级，此等级不能被删除！"}));
        QCOMPARE(w.Lv->rowCount(), 2);
        QCOMPARE(folder.scalar("select count(*) from lv").toInt(), 2);

        w.Lv->setCurrentRow(1);
        w.cmdDel_Click();
        // Still just the first message: deleting an unused level asks no question.
        QCOMPARE(rec.shown.size(), 1);
        QCOMPARE(w.Lv->rowCount(), 1);
        QCOMPARE(folder.scalar("select name from lv").toString(), QString("金卡"));
        QCOMPARE(folder.scalar("select count(*) from spdz").toInt(), 1);
    }

    void emptyListIgnoresEditAndDelete()
    {
        TestFolder folder;
        MsgRecorder rec;
        FrmMemLv w;
        // Neither a dialog handler nor an answer is prepared, so both calls have to return without
        // opening anything.
        w.cmdEdit_Click();
        w.cmdDel_Click();
        QVERIFY(rec.shown.isEmpty());
    }

    void thresholds()
    {
        TestFolder folder;
        // The setting has to be changed before the window is built, since the check box takes its
        // state from it.
        folder.exec("update sysinfo set keyvalue = 'yes' where infokey = 'lvup'");
        folder.exec("insert into lv (name, jf) values ('金卡', 500)");
        folder.exec("insert into lv (name, jf) values ('银卡', 100)");
        MsgRecorder rec;
        frmLvUp w;
        QVERIFY(w.chkLvUp->isChecked());
        QVERIFY(w.cmdSet->isEnabled());
        QCOMPARE(w.lvTb->text(0, 1), QString("500"));

        rec.answer();
        OnNextModal([](QWidget *dlg) {
            auto *p = qobject_cast<frmSzjf *>(dlg);
            QCOMPARE(p->lblLv->text(), QString("等级名称：金卡"));
            // The old value comes up selected, so typing replaces it.
            QCOMPARE(p->txtJf->selectedText(), QString("500"));
            // Blanks are refused and the dialog stays open, so the same handler can go on with a
            // second try.
            p->txtJf->setText("  ");
            p->cmdOK->click();
            QVERIFY(p->isVisible());
            // Read as 250: the unit is ignored and the fraction is cut.
            p->txtJf->setText("250.7分");
            p->cmdOK->click();
        });
        w.cmdSet_Click();
        QCOMPARE(rec.texts(), QStringList({"请您输入此等级所需积分！"}));
        QCOMPARE(w.lvTb->text(0, 1), QString("250"));
        // The list already shows 250, but the database keeps 500 until cmdOK_Click.
        QCOMPARE(folder.scalar("select jf from lv where name = '金卡'").toDouble(), 500.0);

        w.lvTb->setCurrentRow(1);
        OnNextModal([](QWidget *dlg) {
            auto *p = qobject_cast<frmSzjf *>(dlg);
            // Becomes -3, cut toward zero; a negative threshold is accepted.
            p->txtJf->setText("-3.9");
            p->cmdOK->click();
        });
        w.cmdSet_Click();

        // Switched off, the thresholds shown are still written.
        w.chkLvUp->setChecked(false);
        QVERIFY(!w.lvTb->isEnabled());
        w.cmdOK_Click();
        QCOMPARE(ReadSetting("lvup"), QString("no"));
        QCOMPARE(folder.scalar("select jf from lv where name = '金卡'").toDouble(), 250.0);
        QCOMPARE(folder.scalar("select jf from lv where name = '银卡'").toDouble(), -3.0);
    }

    void thresholdsCancelWritesNothing()
    {
        TestFolder folder;
        folder.exec("insert into lv (name, jf) values ('金卡', 500)");
        MsgRecorder rec;
        frmLvUp w;
        QVERIFY(!w.chkLvUp->isChecked());
        QVERIFY(!w.cmdSet->isEnabled());
        w.chkLvUp->setChecked(true);
        // Changes the list directly, without the dialog, so that there is an edit for Cancel to
        // discard.
        w.lvTb->setNumber(0, 1, 7);
        w.cmdCC->click();
        // Neither the ticked box nor the 7 in the list may reach the database.
        QCOMPARE(ReadSetting("lvup"), QString("no"));
        QCOMPARE(folder.scalar("select jf from lv").toDouble(), 500.0);
    }

    void thresholdWithoutLevels()
    {
        TestFolder folder;
        MsgRecorder rec;
        rec.answer();
        frmLvUp w;
        w.chkLvUp->setChecked(true);
        // With an empty list the message has to come instead of the dialog, for which no handler
        // is registered.
        w.cmdSet_Click();
        QCOMPARE(rec.texts(), QStringList({"您还没有添加任何会员类别！"}));
    }
};

// Provides main() and the QApplication that the widgets need.
QTEST_MAIN(TstLevels)
#include "tst_levels.moc"
