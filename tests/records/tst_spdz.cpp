/*
 * Exercises the discounts that one item has for the member levels: listing them with their prices,
 * adding and deleting a rate, and copying an item's rates to its whole category. Each test builds
 * a Shop, loads an item with SetInfo and calls the window's handlers directly. Results are checked
 * in the list, in the spdz table or in both. Message answers and the handler for the add dialog
 * have to be set before the call that brings them up.
 */
#include "FrmDiscount.h"
#include "Globals.h"
#include "ListCells.h"
#include "ListView.h"
#include "TestSupport.h"
#include "frmAddDz.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Goods G1 and G2 (disabled) of one category, G3 of another, G4 without one;
// G1 has a rate for a level that no longer exists.
struct Shop {
    // A member, so it is constructed before the body of Shop() runs its statements on the
    // database.
    TestFolder folder;
    Shop()
    {
        // A global that the displayed prices depend on: with 2 places, 85% of 9.99 is 8.4915 and
        // shows as 8.49.
        DecimalPlaces = 2;
        folder.exec("insert into lv (name, zk) values ('金卡', 90), ('银卡', 95), ('铜卡', 100)");
        folder.exec("insert into sp (spid, name, lb, sj, zt) values ('G1', '可乐', '饮料', 9.99, -1), "
                    "('G2', '雪碧', '饮料', 3, 0), ('G3', '薯片', '零食', 4, -1), ('G4', '散货', '', 1, -1)");
        folder.exec("insert into spdz (spid, lv, zkl) values ('G1', '金卡', 85), ('G1', '旧卡', 70), "
                    "('G2', '银卡', 50), ('G3', '金卡', 60)");
    }
    // Gives an item's stored rates as one text ordered by level, such as 旧卡:70.0,金卡:85.0. The
    // rates come back with a decimal part, hence 70.0 although 70 was inserted. An item without
    // rates gives an empty text.
    QString rows(const QString &spid) const
    {
        return folder.scalar("select group_concat(lv || ':' || zkl, ',') from (select * from spdz where spid = ? order by lv)",
                             {spid})
            .toString();
    }
};

} // namespace

class TstSpdz : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsTheItemAndItsRates()
    {
        Shop shop;
        FrmDiscount w;
        QVERIFY(!w.SetInfo("nope"));
        QVERIFY(w.SetInfo("G1"));
        QCOMPARE(w.windowTitle(), QString("单项打折"));
        QCOMPARE(QStringList({w.lblID->text(), w.lblName->text(), w.lblSj->text()}),
                 QStringList({"G1", "可乐", "9.99元"}));
        QCOMPARE(w.Lv->rowCount(), 2);
        QStringList rows{RowTexts(w.Lv, 0).join('|'), RowTexts(w.Lv, 1).join('|')};
        rows.sort();
        // The rate for 旧卡 is listed although lv has no such level: 70% of 9.99 is 6.993, shown as
        // 6.99. Sorting both rows keeps the check free of the list's order.
        QCOMPARE(rows, QStringList({"旧卡|70%|6.99元", "金卡|85%|8.49元"}));
        QCOMPARE(w.Lv->currentRow(), 0);

        FrmDiscount bare;
        // An item without rates still loads; only an unknown item makes SetInfo return false.
        QVERIFY(bare.SetInfo("G4"));
        QCOMPARE(bare.Lv->rowCount(), 0);
    }

    void addOffersOnlyLevelsWithoutARow()
    {
        Shop shop;
        // A row stored under another letter case takes its level.
        shop.folder.exec("insert into lv (name) values ('Gold')");
        shop.folder.exec("insert into spdz (spid, lv, zkl) values ('G1', 'GOLD', 75)");
        MsgRecorder rec;
        FrmDiscount w;
        QVERIFY(w.SetInfo("G1"));
        QStringList offered;
        OnNextModal([&](QWidget *dlg) {
            auto *d = qobject_cast<frmAddDz *>(dlg);
            QVERIFY(d);
            QCOMPARE(d->windowTitle(), QString("添加打折"));
            // The names are collected before the dialog is cancelled and compared afterwards. 金卡
            // and Gold already have rows, which leaves 铜卡 and 银卡.
            for (int i = 0; i < d->comLb->count(); ++i) offered << d->comLb->itemText(i);
            d->cmdCC->click();
        });
        w.cmdAdd_Click();
        offered.sort();
        QCOMPARE(offered, QStringList({"铜卡", "银卡"}));
        // Still the two rows from Shop and the GOLD row: cancelling adds nothing.
        QCOMPARE(shop.folder.scalar("select count(*) from spdz where spid = 'G1'").toInt(), 3);

        // Every level has a row: no dialog.
        shop.folder.exec("insert into spdz (spid, lv, zkl) values ('G3', '银卡', 1), ('G3', '铜卡', 1), ('G3', 'gold', 1)");
        FrmDiscount full;
        QVERIFY(full.SetInfo("G3"));
        // G3 has 金卡 from Shop, and the three new rows cover the other levels, gold again in
        // another letter case. Only a message is expected, so no dialog handler is set.
        rec.answer();
        full.cmdAdd_Click();
        QCOMPARE(rec.texts(), QStringList({"没有会员类别项可添加！"}));
    }

    void addRate_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QStringList>("row");
        QTest::newRow("85 of 4") << 4.0 << "85" << 85.0 << QStringList({"银卡", "85%", "3.4元"});
        // The leading blank and the text after the number are ignored: 90% of 4 is 3.6.
        QTest::newRow("leading number") << 4.0 << " 90折" << 90.0 << QStringList({"银卡", "90%", "3.6元"});
        // 0 is stored as 100, so the item is not given away for nothing.
        QTest::newRow("0 is no discount") << 4.0 << "0" << 100.0 << QStringList({"银卡", "100%", "4元"});
        QTest::newRow("no number is no discount") << 4.0 << "abc" << 100.0 << QStringList({"银卡", "100%", "4元"});
        QTest::newRow("above 100 as typed") << 4.0 << "120" << 120.0 << QStringList({"银卡", "120%", "4.8元"});
        // Without a rate the price is shown as it stands, with one it is rounded.
        QTest::newRow("0 shows the plain price") << 9.996 << "0" << 100.0 << QStringList({"银卡", "100%", "9.996元"});
        QTest::newRow("100 shows it rounded") << 9.996 << "100" << 100.0 << QStringList({"银卡", "100%", "10元"});
    }
    void addRate()
    {
        QFETCH(double, price);
        QFETCH(QString, typed);
        QFETCH(double, stored);
        QFETCH(QStringList, row);
        Shop shop;
        // The price is changed before SetInfo, which loads the item into the window.
        shop.folder.exec("update sp set sj = ? where spid = 'G3'", {price});
        MsgRecorder rec;
        FrmDiscount w;
        QVERIFY(w.SetInfo("G3"));
        OnNextModal([&](QWidget *dlg) {
            auto *d = qobject_cast<frmAddDz *>(dlg);
            d->comLb->setCurrentText("银卡");
            d->txtZk->setText(typed);
            d->cmdAdd->click();
        });
        w.cmdAdd_Click();
        QVERIFY(rec.shown.isEmpty());
        QCOMPARE(shop.folder.scalar("select zkl from spdz where spid = 'G3' and lv = '银卡'").toDouble(), stored);
        // Row 0 is the 金卡 rate from Shop, so the new rate has to be row 1.
        QCOMPARE(RowTexts(w.Lv, 1), row);
    }

    void addRefusals_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "" << "请将信息填写完整！";
        QTest::newRow("beyond range") << "9999999999999999" << "折扣超出允许的范围！";
    }
    void addRefusals()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Shop shop;
        MsgRecorder rec;
        rec.answer();
        FrmDiscount w;
        QVERIFY(w.SetInfo("G3"));
        OnNextModal([&](QWidget *dlg) {
            auto *d = qobject_cast<frmAddDz *>(dlg);
            d->txtZk->setText(typed);
            d->cmdAdd->click();
            // A refusal leaves the dialog open for another try. It therefore has to be cancelled
            // here, or cmdAdd_Click would not return.
            QVERIFY(d->isVisible());
            d->cmdCC->click();
        });
        w.cmdAdd_Click();
        QCOMPARE(rec.texts(), QStringList({message}));
        QCOMPARE(shop.rows("G3"), QString("金卡:60.0"));
        QCOMPARE(w.Lv->rowCount(), 1);
    }

    void deleteRemovesOnlyThatLevelOfThisItem()
    {
        Shop shop;
        // Gives G2 a rate for the level that is about to be deleted from G1. A delete that looked
        // only at the level would remove this one too.
        shop.folder.exec("insert into spdz (spid, lv, zkl) values ('G2', '金卡', 40)");
        MsgRecorder rec;
        FrmDiscount w;
        QVERIFY(w.SetInfo("G1"));
        w.Lv->setCurrentRow(FindRow(w.Lv, "金卡"));
        rec.answer(QMessageBox::No);
        w.cmdDel_Click();
        QCOMPARE(rec.lastText(), QString("您确实要删除选定的项目吗？"));
        QCOMPARE(shop.rows("G1"), QString("旧卡:70.0,金卡:85.0"));

        rec.answer(QMessageBox::Yes);
        // The row is not selected again: after the answer No, 金卡 must still be the current row.
        w.cmdDel_Click();
        QCOMPARE(shop.rows("G1"), QString("旧卡:70.0"));
        QCOMPARE(shop.rows("G2"), QString("金卡:40.0,银卡:50.0"));
        QCOMPARE(shop.rows("G3"), QString("金卡:60.0"));
        QCOMPARE(RowTexts(w.Lv, 0), QStringList({"旧卡", "70%", "6.99元"}));
        // After the delete the first remaining row is current again, so a further delete has a row
        // to work on.
        QCOMPARE(w.Lv->currentRow(), 0);
    }

    void applyReplacesExactlyTheCategorysRows()
    {
        Shop shop;
        MsgRecorder rec;
        FrmDiscount w;
        QVERIFY(w.SetInfo("G1"));
        // Two boxes follow each other: the question, answered Yes, and then the report of how many
        // items were changed.
        rec.answer(QMessageBox::Yes).answer();
        w.cmdAllLb_Click();
        QCOMPARE(rec.shown[0].text, QString("您确实要把当前商品的打折设置应用到[饮料]类下所有商品上吗？"));
        // The count includes G1 itself as well as the disabled G2.
        QCOMPARE(rec.shown[1].text, QString("共有2件商品应用了此打折设置！"));
        QCOMPARE(rec.shown[1].title, QString("设置成功"));
        QCOMPARE(rec.shown[1].icon, QMessageBox::Information);
        QCOMPARE(shop.rows("G1"), QString("旧卡:70.0,金卡:85.0"));
        // The rate of 50 that G2 had for 银卡 is gone: its rows are replaced, not merged with those
        // of G1.
        QCOMPARE(shop.rows("G2"), QString("旧卡:70.0,金卡:85.0"));  // disabled goods too
        QCOMPARE(shop.rows("G3"), QString("金卡:60.0"));

        // With an empty list every rate of the category goes.
        w.Lv->clear();
        rec.answer(QMessageBox::Yes).answer();
        w.cmdAllLb_Click();
        QCOMPARE(rec.lastText(), QString("共有2件商品应用了此打折设置！"));
        QCOMPARE(shop.folder.scalar("select count(*) from spdz where spid in ('G1', 'G2')").toInt(), 0);
        QCOMPARE(shop.rows("G3"), QString("金卡:60.0"));
    }

    void applyRefusalsAndFailure()
    {
        Shop shop;
        MsgRecorder rec;
        FrmDiscount bare;
        QVERIFY(bare.SetInfo("G4"));
        // One answer is enough, because an item without a category is refused before the question
        // is asked.
        rec.answer();
        bare.cmdAllLb_Click();
        QCOMPARE(rec.texts(), QStringList({"此商品没有类别！"}));

        FrmDiscount w;
        QVERIFY(w.SetInfo("G1"));
        rec.answer(QMessageBox::No);
        w.cmdAllLb_Click();
        QCOMPARE(shop.rows("G2"), QString("银卡:50.0"));

        // A failure part way leaves every item of the category as it was.
        shop.folder.exec("create trigger nog2 before insert on spdz when new.spid = 'G2' "
                         "begin select raise(abort, 'disk full'); end");
        rec.answer(QMessageBox::Yes).answer();
        w.cmdAllLb_Click();
        QCOMPARE(rec.shown.last().title, QString("错误提示"));
        QCOMPARE(shop.rows("G1"), QString("旧卡:70.0,金卡:85.0"));
        QCOMPARE(shop.rows("G2"), QString("银卡:50.0"));
    }
};

QTEST_MAIN(TstSpdz)
#include "tst_spdz.moc"
