// The recharge rules window: the mode, the bands and the level percents, kept
// in the lists until OK replaces the stored rules.
#include "FrmAddcz1.h"
#include "FrmAddcz2.h"
#include "FrmChongzhi.h"
#include "FrmCzgz.h"
#include "Globals.h"
#include "ListCells.h"
#include "ListView.h"
#include "ProgressWindows.h"
#include "TestSupport.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

namespace {

QStringList rows(const ListView *lv)
{
    QStringList out;
    for (int i = 0; i < lv->rowCount(); ++i) out << RowTexts(lv, i).join('|');
    return out;
}

// Fills the band dialog that opens next and confirms it.
void answerBand(const QString &from, const QString &to, const QString &bonus)
{
    OnNextModal([=](QWidget *w) {
        auto *dialog = qobject_cast<FrmAddcz1 *>(w);
        QVERIFY(dialog);
        dialog->txt1->setText(from);
        dialog->txt2->setText(to);
        dialog->txtJe->setText(bonus);
        dialog->cmdOK->click();
    });
}

} // namespace

class TstRules : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> db;

    QString storedBands() const
    {
        return db->scalar("select group_concat(shangxian || '-' || xiaxian || ':' || Je, ',') from "
                          "(select * from czgz order by rowid)")
            .toString();
    }
    QString mode() const { return db->scalar("select keyvalue from sysinfo where infokey = 'czyhfs'").toString(); }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<TestFolder>();
        db->exec("insert into czgz (shangxian, xiaxian, Je) values (100, 300, 10), (150, 200, 30)");
        db->exec("insert into lv (name, czbl) values ('Gold', 10), ('Silver', 0)");
    }
    void cleanup() { db.reset(); }

    void loadsTheStoredRules()
    {
        frmS busy;
        busy.show();
        FrmCzgz w(nullptr, &busy);
        QVERIFY(!busy.isVisible());
        QCOMPARE(rows(w.Lv1), QStringList({"100|300|10", "150|200|30"}));
        QCOMPARE(rows(w.Lv2), QStringList({"Gold|10%", "Silver|0%"}));
    }

    void modeShownAndSaved_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("byAmount");
        QTest::addColumn<QString>("saved");
        QTest::newRow("0: by amount") << "0" << true << "0";
        QTest::newRow("1: by level") << "1" << false << "1";
        QTest::newRow("empty: by level") << "" << false << "1";
        QTest::newRow("other text: by level") << "x" << false << "1";
    }
    void modeShownAndSaved()
    {
        QFETCH(QString, stored);
        QFETCH(bool, byAmount);
        QFETCH(QString, saved);
        db->exec("update sysinfo set keyvalue = ? where infokey = 'czyhfs'", {stored});
        FrmCzgz w;
        QCOMPARE(w.Opt1->isChecked(), byAmount);
        QCOMPARE(w.Opt2->isChecked(), !byAmount);
        QCOMPARE(w.Frame1->isEnabled(), byAmount);
        QCOMPARE(w.Frame2->isEnabled(), !byAmount);
        w.cmdOK->click();
        QCOMPARE(mode(), saved);
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }

    void switchingTheModeSwitchesTheFrames()
    {
        FrmCzgz w;
        w.Opt2->click();
        QVERIFY(!w.Frame1->isEnabled());
        QVERIFY(w.Frame2->isEnabled());
        QVERIFY(w.Opt1->isEnabled());
        w.Opt1->click();
        QVERIFY(w.Frame1->isEnabled());
        QVERIFY(!w.Frame2->isEnabled());
    }

    void addedBandIsStoredAndUsed()
    {
        db->exec("delete from czgz");
        FrmCzgz w;
        answerBand("100.50", "199", "20");
        w.cmdAdd1->click();
        answerBand("abc", "5x", "");
        w.cmdAdd1->click();
        QCOMPARE(rows(w.Lv1), QStringList({"100.5|199|20", "0|5|0"}));
        w.cmdOK->click();
        QCOMPARE(storedBands(), QString("100.5-199.0:20.0,0.0-5.0:0.0"));
        QCOMPARE(BandBonus(100.5).bonus, 20.0);
    }

    void bandsAreStoredInListOrder()
    {
        // 160 lies in both bands; moving the wide one below the narrow one lets the narrow one decide.
        QCOMPARE(BandBonus(160).bonus, 10.0);
        FrmCzgz w;
        MsgRecorder rec;
        rec.answer(QMessageBox::Yes);
        w.cmdDel1->click();  // the first row is current
        QCOMPARE(rec.lastText(), QString("您确定要删除选定项吗？"));
        QCOMPARE(rec.shown[0].title, QString("提示"));
        QCOMPARE(rec.shown[0].icon, QMessageBox::Question);
        answerBand("100", "300", "10");
        w.cmdAdd1->click();
        w.cmdOK->click();
        QCOMPARE(storedBands(), QString("150.0-200.0:30.0,100.0-300.0:10.0"));
        QCOMPARE(BandBonus(160).bonus, 30.0);
    }

    void deletingEveryBandLeavesNoRule()
    {
        FrmCzgz w;
        MsgRecorder rec;
        rec.answer(QMessageBox::No).answer(QMessageBox::Yes).answer(QMessageBox::Yes);
        w.cmdDel1->click();
        QCOMPARE(w.Lv1->rowCount(), 2);
        w.cmdDel1->click();
        w.cmdDel1->click();
        w.cmdDel1->click();  // nothing left: no question
        QCOMPARE(rec.shown.size(), 3);
        w.cmdOK->click();
        QCOMPARE(db->scalar("select count(*) from czgz").toInt(), 0);
        QCOMPARE(BandBonus(150).explanation, QString("不在充值规则范围内。"));
    }

    void editedBandAndPercent()
    {
        FrmCzgz w;
        OnNextModal([](QWidget *widget) {
            auto *dialog = qobject_cast<FrmAddcz1 *>(widget);
            QCOMPARE(dialog->windowTitle(), QString("修改充值规则"));
            QCOMPARE(dialog->txt1->text(), QString("100"));
            QCOMPARE(dialog->txt2->text(), QString("300"));
            QCOMPARE(dialog->txtJe->text(), QString("10"));
            dialog->txtJe->setText("15");
            dialog->cmdOK->click();
        });
        w.cmdEdit1->click();
        OnNextModal([](QWidget *widget) {
            auto *dialog = qobject_cast<FrmAddcz2 *>(widget);
            QCOMPARE(dialog->lblLv->text(), QString("会员等级：Gold"));
            QCOMPARE(dialog->txtBl->text(), QString("10"));
            QCOMPARE(dialog->txtBl->selectedText(), QString("10"));
            dialog->txtBl->setText("12.50");
            dialog->cmdOK->click();
        });
        w.Opt2->click();  // the percents are edited in their own mode
        w.cmdEdit2->click();
        QCOMPARE(rows(w.Lv1).first(), QString("100|300|15"));
        QCOMPARE(rows(w.Lv2).first(), QString("Gold|12.5%"));
        w.cmdOK->click();
        QCOMPARE(storedBands(), QString("100.0-300.0:15.0,150.0-200.0:30.0"));
        QCOMPARE(db->scalar("select czbl from lv where name = 'Gold'").toDouble(), 12.5);
    }

    void cancelledDialogsAndWindowChangeNothing()
    {
        {
            FrmCzgz w;
            OnNextModal([](QWidget *widget) { qobject_cast<FrmAddcz1 *>(widget)->cmdCC->click(); });
            w.cmdAdd1->click();
            QCOMPARE(w.Lv1->rowCount(), 2);
            answerBand("1", "2", "3");
            w.cmdAdd1->click();
            MsgRecorder rec;
            rec.answer(QMessageBox::Yes);
            w.cmdDel1->click();
            w.Opt2->click();
            w.cmdCC->click();
        }
        QCOMPARE(storedBands(), QString("100.0-300.0:10.0,150.0-200.0:30.0"));
        QCOMPARE(mode(), QString("0"));
    }

    void failedSaveKeepsTheOldRules()
    {
        db->exec("create trigger fail_lv before update on lv when new.name = 'Silver' "
                 "begin select raise(abort, 'disk says no'); end");
        FrmCzgz w;
        answerBand("1", "2", "3");
        w.cmdAdd1->click();
        w.Opt2->click();
        {
            MsgRecorder rec;
            rec.answer();
            w.cmdOK->click();
            QCOMPARE(rec.shown.size(), 1);
            QVERIFY(rec.lastText().contains("disk says no"));
        }
        QCOMPARE(storedBands(), QString("100.0-300.0:10.0,150.0-200.0:30.0"));
        QCOMPARE(mode(), QString("0"));
        QVERIFY(w.cmdOK->isEnabled());
        QCOMPARE(w.cmdOK->text(), QString("确定(&O)"));
        QCOMPARE(w.result(), int(QDialog::Rejected));

        db->exec("drop trigger fail_lv");
        w.cmdOK->click();
        QCOMPARE(storedBands(), QString("100.0-300.0:10.0,150.0-200.0:30.0,1.0-2.0:3.0"));
        QCOMPARE(mode(), QString("1"));
    }
};

QTEST_MAIN(TstRules)
#include "tst_rules.moc"
