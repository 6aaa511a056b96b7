// The goods sale window: the cart (stock check, discount, rounding, edit,
// delete, search), the points and receipt of a checkout, the goods browser,
// and a whole sale from the desk's button.
#include "FrmApay.h"
#include "FrmCpay.h"
#include "FrmMpay.h"
#include "FrmSpxf.h"
#include "ListCells.h"
#include "PdfPrinters.h"
#include "SaleTestDesk.h"
#include "SaleWindows.h"
#include "WindowRegistry.h"
#include "frmSpll.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Reads a cart row as its eight cell texts in column order. Column 0 is the goods code, 5 the
// quantity and 7 the amount, which other tests read directly.
QStringList cartRow(const FrmSpxf &w, int row)
{
    QStringList cells;
    for (int c = 0; c < 8; ++c) cells << w.lvSp->text(row, c);
    return cells;
}

// Runs a checkout and cancels the payment window, keeping its class name.
QString checkoutCancelled(FrmSpxf &w)
{
    QString opened;
    // The handler has to be in place before the click, because the payment window is modal and the
    // click returns once that window is closed. The captured variable is therefore filled by the
    // time it is returned, and it stays empty if no window opened.
    OnNextModal([&](QWidget *modal) {
        opened = modal->objectName();
        // Cancelling leaves the sale window open with its cart, so the caller can read Jf and
        // Receipt as the checkout computed them, or check out again.
        modal->findChild<QPushButton *>("cmdCC")->click();
    });
    w.cmdOK->click();
    return opened;
}

} // namespace

// Each test builds its own sale window on top of a fresh desk. Settings, catalogue rows and the
// desk's labels are changed before the window is constructed, so a case does not depend on when
// the window reads them. Prompts are answered in advance through MsgRecorder and modal windows
// through OnNextModal, since both would otherwise wait for a user.
class TstGoodsSale : public QObject {
    Q_OBJECT

    std::unique_ptr<SaleTestDesk> desk;

private Q_SLOTS:
    // Qt Test calls this before every test function and every data row, so stock, settings and
    // postings of one row do not reach the next.
    void init() { desk = std::make_unique<SaleTestDesk>(); }
    // Runs after a failed check as well: QVERIFY and QCOMPARE return from the test function, so
    // tidying at its end could be skipped.
    void cleanup() { desk.reset(); }

    void openFlagAndRoute()
    {
        // Starts from a value other than 0, so that both the window's change to 0 and the later
        // return to 1 can be seen.
        CardRouteMode = 1;
        {
            FrmSpxf w;
            QVERIFY(isSpxfOpen);
            QCOMPARE(CardRouteMode, 0);
            QCOMPARE(w.lblID->text(), QString("会员卡号：M1"));
            QCOMPARE(w.lblLv->text(), QString("会员级别：gold"));
            // Closing the window, not destroying it, has to clear the flag and restore the route,
            // hence the checks while w still exists.
            w.reject();
            QVERIFY(!isSpxfOpen);
            QCOMPARE(CardRouteMode, 1);
        }
        // Repeated after the destructor has run, which must not disturb the restored route.
        QCOMPARE(CardRouteMode, 1);
    }

    void addSpChecksStock_data()
    {
        QTest::addColumn<double>("adding");
        QTest::addColumn<QString>("kcSetting");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("message");
        // 3 of A1 (stock 5) are already in the cart.
        QTest::newRow("up to the stock") << 2.0 << "no" << 2 << "";
        // 3 in the cart and 3 more make 6, above the stock of 5, so the second line is refused.
        // The row before stops at exactly 5, which is still allowed.
        QTest::newRow("beyond the stock") << 3.0 << "no" << 1 << "此商品库存不足！";
        // The same 6 pieces pass once the kc setting is "yes".
        QTest::newRow("beyond, selling without stock") << 3.0 << "yes" << 2 << "";
    }
    void addSpChecksStock()
    {
        QFETCH(double, adding);
        QFETCH(QString, kcSetting);
        QFETCH(int, lines);
        QFETCH(QString, message);
        desk->db.exec("update sysinfo set keyvalue = ? where infokey = 'kc'", {kcSetting});
        FrmSpxf w;
        w.AddSp("A1", 3);
        MsgRecorder rec;
        // An answer is queued just for the rows that expect a message; the others compare the last
        // text with an empty string.
        if (!message.isEmpty()) rec.answer();
        w.AddSp("A1", adding);
        QCOMPARE(rec.lastText(), message);
        QCOMPARE(w.lvSp->rowCount(), lines);
        // Accepted or refused, adding must leave the button with its normal caption and enabled,
        // or the next goods could not be added.
        QCOMPARE(w.cmdTianjia->text(), QString("添加(&A)"));
        QVERIFY(w.cmdTianjia->isEnabled());
    }

    void missingGoodsAddsNothing()
    {
        FrmSpxf w;
        MsgRecorder rec;
        // AddSp passes over an unknown code without a message. The search box differs: there an
        // unknown text is reported to the user.
        w.AddSp("NOPE", 1);
        QCOMPARE(w.lvSp->rowCount(), 0);
        QVERIFY(rec.shown.isEmpty());
    }

    void discountAndRounding_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("amount");
        // C1 costs 9.99; gold has 90% and a goods discount of 95% for C1.
        QTest::newRow("goods discount of the level") << "gold" << "95%" << "9.49元" << "28.47元";
        // The unit price is rounded before it is multiplied: 9.99 at 80% is 7.992, shown as 7.99,
        // and three make 23.97. Rounding only the total would give 23.976 and so 23.98.
        QTest::newRow("level default") << "silver" << "80%" << "7.99元" << "23.97元";
        // A level without a row in lv, like an empty level, means the full price and not an error.
        QTest::newRow("level not in lv") << "nobody" << "100%" << "9.99元" << "29.97元";
        QTest::newRow("no level") << "" << "100%" << "9.99元" << "29.97元";
        // Single precision holds 88.8 as 88.8000030517578.
        QTest::newRow("discount binary cannot hold") << "bronze" << "88.8%" << "8.87元" << "26.61元";
    }
    void discountAndRounding()
    {
        QFETCH(QString, level);
        QFETCH(QString, discount);
        QFETCH(QString, price);
        QFETCH(QString, amount);
        desk->db.exec("insert into lv (name, zk) values ('silver', 80), ('bronze', 88.8)");
        // The silver2 row is a decoy for the silver case: that case must still get the 80% from
        // lv, so levels have to match as a whole and not by their beginning.
        desk->db.exec("insert into spdz (spid, lv, zkl) values ('C1', 'gold', 95), ('C1', 'silver2', 50)");
        // The sale window takes the level from the desk's label, so the label is changed before
        // the window is built.
        desk->main->lblLv->setText(level);
        FrmSpxf w;
        w.AddSp("C1", 3);
        QCOMPARE(cartRow(w, 0),
                 (QStringList{"C1", "cake", "9.99元", discount, price, "3", "0", amount}));
        QCOMPARE(w.lblJe->text(), amount);
        // After an add the quantity box shows the quantity of the new line, ready to be edited.
        QCOMPARE(w.txtNum->text(), QString("3"));
        // What the posting stores in the goods line.
        QCOMPARE(w.CartLines().at(0).discount, discount.chopped(1).toDouble());
    }

    // The posting reads each line's own numbers, including those of an edited
    // quantity (the cells are written from them when shown).
    void linesKeepTheirNumbersBesideTheCells()
    {
        FrmSpxf w;
        w.AddSp("A1", 2);
        // The edit applies to the current line, which is the one just added. With 3 pieces the A1
        // line becomes price 10, discount 90, discounted price 9 and amount 27, with 2 points per
        // unit.
        w.txtNum->setText("3");
        w.cmdEdit_Click();
        const SaleLine line = w.CartLines().at(0);
        QCOMPARE((QList<double>{line.price, line.discount, line.discountedPrice, line.quantity, line.pointsPerUnit,
                                line.amount}),
                 (QList<double>{10, 90, 9, 3, 2, 27}));
    }

    void sameGoodsTwiceGivesTwoLines()
    {
        FrmSpxf w;
        w.AddSp("A1", 1);
        w.AddSp("A1", 2);
        // Equal goods are not merged. The second add makes its own line of 2 at 9, selects it, and
        // the total is 9 + 18 = 27.
        QCOMPARE(w.lvSp->rowCount(), 2);
        QCOMPARE(w.lvSp->text(0, 7), QString("9元"));
        QCOMPARE(w.lvSp->text(1, 7), QString("18元"));
        QCOMPARE(w.Je, 27.0);
        QCOMPARE(w.lvSp->currentRow(), 1);
    }

    void quantityEdit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("amount");  // of the edited line
        // Cart: A1 x2 (edited), A1 x1, B1 x4; A1 has 5 in stock; kc is "yes".
        QTest::newRow("within the stock with the other A1 line") << "4" << "" << "36元";
        // The other A1 line counts too: 5 typed and 1 in the second line make 6, above the stock
        // of 5. The edit is refused and the line keeps 2 pieces for 18. Typing 4 reaches exactly 5
        // and is accepted.
        QTest::newRow("beyond, whatever kc says") << "5" << "此商品库存不足！" << "18元";
        QTest::newRow("zero") << "0" << "请输入商品的有效数量！" << "18元";
        QTest::newRow("negative") << "-2" << "请输入商品的有效数量！" << "18元";
    }
    void quantityEdit()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, amount);
        // With "yes", adding beyond the stock is allowed, so the refused row shows that editing
        // applies the stock limit regardless of this setting.
        desk->db.exec("update sysinfo set keyvalue = 'yes' where infokey = 'kc'");
        FrmSpxf w;
        w.AddSp("A1", 2);
        w.AddSp("A1", 1);
        w.AddSp("B1", 4);
        // The last add left the B1 line selected; the edit works on the current row, so the first
        // line has to be chosen.
        w.lvSp->setCurrentRow(0);
        w.txtNum->setText(typed);
        MsgRecorder rec;
        if (!message.isEmpty()) rec.answer();
        w.cmdEdit->click();
        QCOMPARE(rec.lastText(), message);
        QCOMPARE(w.lvSp->text(0, 7), amount);
        // The two untouched lines give 1 x 9 and 4 x 22.5 = 90. An accepted 4 makes the total 36 +
        // 99 = 135; a refused edit must leave it at 18 + 99 = 117, with the old quantity still in
        // the cell.
        QCOMPARE(w.Je, 9.0 * w.lvSp->text(0, 5).toDouble() + 9 + 90);
    }

    void deleteLine()
    {
        FrmSpxf w;
        {
            // With an empty cart there is no line to delete, and the user is told so. The block
            // ends this recorder before the silent deletion below.
            MsgRecorder rec;
            rec.answer();
            w.cmdDel->click();
            QCOMPARE(rec.lastText(), QString("没有指定商品！"));
        }
        w.AddSp("A1", 1);
        w.AddSp("B1", 1);
        // B1 was added last and is the current line, so it goes and A1 remains with its 9. The
        // total has to follow the deletion.
        w.cmdDel->click();
        QCOMPARE(w.lvSp->rowCount(), 1);
        QCOMPARE(w.Je, 9.0);
    }

    void search()
    {
        // Sixty matching goods, T00 to T59, are more than the result list shows, which brings its
        // limit of 50 into play.
        for (int i = 0; i < 60; ++i)
            desk->db.exec("insert into sp (spid, name, sj, zt, kc) values (?, 'tea', 1, -1, 1)",
                          {QString("T%1").arg(i, 2, 10, QChar('0'))});
        desk->db.exec("insert into sp (spid, name, sj, zt, kc) values ('P1', '100%juice', 1, -1, 1)");
        FrmSpxf w;
        MsgRecorder rec;

        // A disabled goods is not found; "%" is a character, not a wildcard.
        for (const QString &text : {QString("cake"), QString("zzz")}) {
            rec.answer();
            w.txtIDName->setText(text);
            w.cmdTianjia->click();
            QCOMPARE(rec.lastText(), QString("您输入的商品不存在！"));
        }
        w.txtIDName->setText("%j");
        // Return in the search box works like the add button. A single match goes straight into
        // the cart and the result list stays hidden.
        QTest::keyClick(w.txtIDName, Qt::Key_Return);
        QCOMPARE(w.lvSp->rowCount(), 1);
        QCOMPARE(w.lvSp->text(0, 0), QString("P1"));
        QVERIFY(w.picShowList->isHidden());

        w.txtIDName->setText("tea");
        w.cmdTianjia->click();
        QVERIFY(!w.picShowList->isHidden());
        // Several matches open the list instead of adding anything; it holds 50 of the 60 teas.
        QCOMPARE(w.lvShowList->rowCount(), 50);
        w.lvShowList->setCurrentRow(3);
        // Return on a list row adds that goods, hides the list and empties the search box. The
        // hidden list keeps its rows, so the chosen code can still be compared below.
        QTest::keyClick(w.lvShowList, Qt::Key_Return);
        QVERIFY(w.picShowList->isHidden());
        QCOMPARE(w.lvSp->rowCount(), 2);
        QCOMPARE(w.lvSp->text(1, 0), w.lvShowList->text(3, 0));
        QCOMPARE(w.txtIDName->text(), QString());
        // Both messages come from the two failed searches; the successful ones showed none.
        QCOMPARE(rec.shown.size(), 2);
    }

    void points_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("yuan");
        QTest::addColumn<int>("points");
        // A1 x3 at 9 = 27 with 2 points each, B1 x1 at 22.5 by amount.
        QTest::newRow("fixed and by amount") << "M1" << "10" << 8;
        // Without a usable yuan value the amount earns nothing, and the 3 x 2 fixed points of A1
        // remain. Zero is handled the same way as an empty setting, so there is no division by it.
        QTest::newRow("no yuan per point") << "M1" << "" << 6;
        QTest::newRow("yuan 0") << "M1" << "0" << 6;
        // The walk-in account earns nothing, not even the fixed points of A1.
        QTest::newRow("walk-in") << "000000000000" << "10" << 0;
    }
    void points()
    {
        QFETCH(QString, member);
        QFETCH(QString, yuan);
        QFETCH(int, points);
        // The member is put on the desk before the window opens, because the sale is made for
        // whoever is shown there.
        desk->onDesk(member);
        desk->db.exec("update sysinfo set keyvalue = ? where infokey = 'yuan'", {yuan});
        FrmSpxf w;
        w.AddSp("A1", 3);
        w.AddSp("B1", 1);
        // The second checkout must compute the points afresh. For the first row it gives 8 again
        // and not 16: 6 fixed points for A1, and 22.5 / 10 cut to 2 for B1. The 27 yuan of A1 do
        // not count by amount as well.
        for (int round = 0; round < 2; ++round) {
            QCOMPARE(checkoutCancelled(w), QString("FrmCpay"));
            QCOMPARE(w.Jf, points);
            // The points line is left out of the receipt when nothing is earned.
            QCOMPARE(w.Receipt.contains("本次消费获得积分："), points > 0);
        }
        QCOMPARE(w.lvSp->rowCount(), 2);
        QVERIFY(isSpxfOpen);
    }

    // 0.3 / 0.1 is 2.9999999999999996 in binary: the sale earns 3 points, as a
    // direct consumption of the same amount does.
    void pointsOfAQuotientBinaryCannotHoldExactly()
    {
        // Zero points per unit makes this goods earn by its amount, which is what the test needs.
        desk->db.exec("insert into sp (spid, name, sj, jf, zt, kc) values ('D1', 'dime', 0.3, 0, -1, 5)");
        desk->db.exec("update sysinfo set keyvalue = '0.1' where infokey = 'yuan'");
        // Without a level the full 0.3 is charged. A 90% discount would make it 0.27, and the
        // quotient under test would not occur.
        desk->main->lblLv->setText("");
        FrmSpxf w;
        w.AddSp("D1", 1);
        QCOMPARE(checkoutCancelled(w), QString("FrmCpay"));
        QCOMPARE(w.Jf, 3);
    }

    // Points of goods sold by fractional quantities are cut after the product
    // is brought to 9 decimals, as the points of an amount are.
    void pointsOfFractionalQuantities_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("pointsPerUnit");
        QTest::addColumn<int>("points");
        // In binary 2.3 x 100 is 229.99999999999997, which a plain cut would turn into 229.
        // Brought to 9 decimals first, it is 230.
        QTest::newRow("2.3 x 100") << 2.3 << 100.0 << 230;
        QTest::newRow("1.15 x 100") << 1.15 << 100.0 << 115;
        QTest::newRow("0.1 x 3") << 0.1 << 3.0 << 0;
        // The correction must not become ordinary rounding: 7.5 is cut to 7, not raised to 8.
        QTest::newRow("2.5 x 3 cut") << 2.5 << 3.0 << 7;
        QTest::newRow("0.7 x 10") << 0.7 << 10.0 << 7;
        QTest::newRow("4.35 x 100") << 4.35 << 100.0 << 435;
    }
    void pointsOfFractionalQuantities()
    {
        QFETCH(double, quantity);
        QFETCH(double, pointsPerUnit);
        QFETCH(int, points);
        // The stock of 10 covers the largest quantity, so no row meets the stock check.
        desk->db.exec("insert into sp (spid, name, sj, jf, zt, kc) values ('K1', 'rice', 1, ?, -1, 10)", {pointsPerUnit});
        // With no yuan value, Jf can come only from quantity times points per unit.
        desk->db.exec("update sysinfo set keyvalue = '' where infokey = 'yuan'");
        FrmSpxf w;
        w.AddSp("K1", quantity);
        QCOMPARE(checkoutCancelled(w), QString("FrmCpay"));
        QCOMPARE(w.Jf, points);
    }

    // A negative price typed in the catalogue would pay the member out through
    // a sale: a total below 0 opens no payment.
    void totalBelowZeroIsRefused()
    {
        desk->db.exec("insert into sp (spid, name, sj, jf, zt, kc) values ('N1', 'voucher', -30, 0, -1, 5)");
        FrmSpxf w;
        w.AddSp("N1", 1);
        // The ordinary line shows that the total decides: -30 at 90% is -27, and with 22.5 for B1
        // the sum is -4.5.
        w.AddSp("B1", 1);
        QVERIFY(w.Je < 0);
        QTimer closePayment;  // only ever fires while a payment window is open
        bool paymentOpened = false;
        connect(&closePayment, &QTimer::timeout, this, [&] {
            paymentOpened = true;
            QApplication::activeModalWidget()->close();
        });
        // Started before the click, because a payment window opened by mistake would block inside
        // it. The timer would then fire in that window's event loop, close it and let the test
        // fail instead of hang.
        closePayment.start(300);
        MsgRecorder rec;
        rec.answer();
        w.cmdOK->click();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("商品总计金额不能为负数！")});
        QVERIFY(!paymentOpened);
        // The refusal leaves no posting behind, and the sale window stays open so the cart can be
        // corrected.
        QCOMPARE(desk->count("con"), 0);
        QVERIFY(isSpxfOpen);
    }

    void emptyCartOpensThePaymentWithZero()
    {
        // A stored payment mode of 1 preselects the optXPay button when the window opens.
        desk->db.exec("update sysinfo set keyvalue = '1' where infokey = 'fs'");
        FrmSpxf w;
        QVERIFY(w.optXPay->isChecked());
        QString total;
        OnNextModal([&](QWidget *modal) {
            // The label is read inside the handler, while the payment window still exists. An
            // empty cart is not refused: the window opens with a total of 0, and closing it posts
            // nothing.
            total = modal->findChild<QLabel *>("lblXfje")->text();
            modal->close();
        });
        w.cmdOK->click();
        QCOMPARE(total, QString("0"));
        QCOMPARE(desk->count("con"), 0);
    }

    void receipt_data()
    {
        QTest::addColumn<int>("cardType");
        QTest::addColumn<QString>("idLine");
        // The receipt carries the card number for card type 1 and leaves that line out for type 0.
        QTest::newRow("contactless card") << 0 << "";
        QTest::newRow("magnetic stripe") << 1 << "会员卡号：M1\n";
    }
    void receipt()
    {
        QFETCH(int, cardType);
        QFETCH(QString, idLine);
        // CardType is global and is set before the sale window is created and the receipt
        // composed.
        CardType = cardType;
        desk->db.exec("update sysinfo set keyvalue = '10' where infokey = 'yuan'");
        FrmSpxf w;
        w.AddSp("A1", 3);
        w.AddSp("B1", 1);
        w.optXPay->setChecked(true);
        // Confirms the cash payment without typing an amount.
        OnNextModal([](QWidget *modal) { modal->findChild<QPushButton *>("cmdOK")->click(); });
        w.cmdOK->click();
        // The total is 27 + 22.5 = 49.5 and the points are 6 + 2 = 8. The balance stays at 100
        // because the sale was paid in cash and not from the card.
        QCOMPARE(w.Receipt, "会员姓名：Ann\n" + idLine +
                                "会员级别：gold\n"
                                "apple*3   金额：27元\n"
                                "bread*1   金额：22.5元\n"
                                "本次消费总金额：49.5元\n"
                                "本次消费获得积分：8\n"
                                "最新余额：100元\n");
    }

    void browserTree()
    {
        desk->db.exec("insert into splb (name) values ('fruit'), ('drink'), ('été')");
        // X1 names a category that does not exist. D2 and D3 differ from their categories only in
        // letter case, and D3 does so in accented letters, which a comparison limited to ASCII
        // would keep apart.
        desk->db.exec("insert into sp (spid, name, lb, sj) values ('X1', 'odd', 'gone', 1), ('D2', 'tea', 'Drink', 3), "
                      "('D3', 'kvass', 'ÉTÉ', 2)");
        FrmSpxf w;
        frmSpll b(w);
        // Three categories and one last node that collects whatever fits none of them.
        QCOMPARE(b.listLb->topLevelItemCount(), 4);
        QStringList tree;
        for (int i = 0; i < 4; ++i) {
            QTreeWidgetItem *node = b.listLb->topLevelItem(i);
            QStringList goods;
            for (int j = 0; j < node->childCount(); ++j) goods << node->child(j)->text(0);
            // Sorting leaves the order of goods within a node open, while the order of the nodes
            // themselves is checked.
            goods.sort();
            tree << node->text(0) + ":" + goods.join(",");
        }
        // Empty, missing and unknown categories and disabled goods alike; the
        // category's letter case does not matter, as in the database.
        QCOMPARE(tree, (QStringList{"fruit:A1|apple", "drink:D2|tea", "été:D3|kvass",
                                    "未分类商品:B1|bread,C1|cake,X1|odd"}));
    }

    // A goods code is any text, "|" included: the node keeps its goods' code.
    void browserCodeWithABar()
    {
        // The code A exists beside A|2 on purpose. Cutting the node text at its first bar would
        // find A and quietly sell the wrong goods, at 10 instead of 25.
        desk->db.exec(QStringLiteral("insert into sp (spid, name, sj, jf, zt, kc) values "
                                     "('A', '可乐', 10, 0, -1, 9), ('A|2', '大瓶可乐', 25, 0, -1, 9), "
                                     "('B|X', '杯子', 4, 0, -1, 9)"));
        FrmSpxf w;
        frmSpll b(w);
        for (const QString &node : {QStringLiteral("A|2|大瓶可乐"), QStringLiteral("B|X|杯子")}) {
            // Goods are child nodes, so the search has to be recursive. The node text is the code,
            // a bar and the name.
            b.listLb->setCurrentItem(b.listLb->findItems(node, Qt::MatchExactly | Qt::MatchRecursive).value(0));
            b.cmdAdd->click();
        }
        QCOMPARE(ColumnTexts(b.lvSel, 0), (QStringList{"A|2", "B|X"}));
        // Confirming carries the chosen goods into the cart of the sale window that was handed to
        // the browser. Names and prices there prove that the right goods were looked up.
        b.cmdOK->click();
        QCOMPARE(ColumnTexts(w.lvSp, 1), (QStringList{QStringLiteral("大瓶可乐"), QStringLiteral("杯子")}));
        QCOMPARE(ColumnTexts(w.lvSp, 2), (QStringList{QStringLiteral("25元"), QStringLiteral("4元")}));
    }

    void browserQuantity_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("negative") << "-1" << false;
        QTest::newRow("no number") << "abc" << false;
        // Quantities need not be whole numbers, and 2.5 has to reach the cart uncut.
        QTest::newRow("fraction") << "2.5" << true;
    }
    void browserQuantity()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        FrmSpxf w;
        frmSpll b(w);
        b.listLb->setCurrentItem(b.listLb->findItems("C1|cake", Qt::MatchExactly | Qt::MatchRecursive).value(0));
        b.txtNum->setText(typed);
        MsgRecorder rec;
        if (!accepted) rec.answer();
        b.cmdAdd->click();
        QCOMPARE(rec.lastText(), accepted ? QString() : QString("请输入商品的有效数量！"));
        QCOMPARE(b.lvSel->rowCount(), accepted ? 1 : 0);
        // Confirmed in both cases: a refused quantity must not have left a line that reaches the
        // cart.
        b.cmdOK->click();
        QCOMPARE(w.lvSp->rowCount(), accepted ? 1 : 0);
        if (accepted) QCOMPARE(w.lvSp->text(0, 5), QString("2.5"));
    }

    void browserConfirmGoesOnAfterARefusal()
    {
        FrmSpxf w;
        frmSpll b(w);
        const auto add = [&](const QString &node, const QString &quantity) {
            b.listLb->setCurrentItem(b.listLb->findItems(node, Qt::MatchExactly | Qt::MatchRecursive).value(0));
            b.txtNum->setText(quantity);
            b.cmdAdd->click();
        };
        add("B1|bread", "1");
        // The browser accepts 6 pieces although 5 are in stock; the stock is checked on
        // confirming. The line sits between two good ones to show that a refusal does not stop
        // those after it.
        add("A1|apple", "6");
        add("B1|bread", "2");
        {
            // A category node adds nothing.
            b.listLb->setCurrentItem(b.listLb->topLevelItem(0));
            b.cmdAdd->click();
        }
        // Three lines: repeated goods are kept apart here too, and the click on the category node
        // added none.
        QCOMPARE(b.lvSel->rowCount(), 3);
        MsgRecorder rec;
        rec.answer();
        b.cmdOK->click();
        QCOMPARE(rec.texts(), QStringList{"此商品库存不足！"});
        // The two B1 lines arrive in the order they were chosen, and the refused A1 leaves no gap.
        QCOMPARE(w.lvSp->rowCount(), 2);
        QCOMPARE(w.lvSp->text(0, 5), QString("1"));
        QCOMPARE(w.lvSp->text(1, 5), QString("2"));
    }

    void browserEmptyCatalogue()
    {
        desk->db.exec("delete from sp");
        FrmSpxf w;
        frmSpll b(w);
        MsgRecorder rec;
        // Two answers are queued, one for the message of each button below.
        rec.answer().answer();
        b.cmdAdd->click();
        b.cmdDel->click();
        QCOMPARE(rec.texts(), (QStringList{"没有任何商品！", "您尚未选择任何商品！"}));
    }

    // F5's button on the desk: a card sale that posts, remembers the payment
    // mode, prints, upgrades the level and refreshes the desk.
    void wholeSaleFromTheDesk()
    {
        RegisterSaleWindows();
        PdfPrinters printers({"receipt"});
        PrinterName = "receipt";
        TicketCopies = 1;
        desk->db.exec("update sysinfo set keyvalue = 'yes' where infokey in ('boolprint', 'lvup')");
        // Mode 2 must preselect optCxpay. The sale then switches to optCPay, so the stored value
        // has to change to 0 for the check after the sale.
        desk->db.exec("update sysinfo set keyvalue = '2' where infokey = 'fs'");
        desk->db.exec("insert into lv (name, zk, jf) values ('platinum', 80, 15)");
        OnNextModal([](QWidget *modal) {
            auto *sale = qobject_cast<FrmSpxf *>(modal);
            QVERIFY(sale);
            QVERIFY(sale->optCxpay->isChecked());
            sale->AddSp("A1", 3);
            sale->optCPay->setChecked(true);
            // Handlers are nested because the windows are: the one for the payment window has to
            // be set before the sale's OK is clicked, since that click blocks until the payment is
            // done.
            OnNextModal([](QWidget *pay) {
                pay->findChild<QLineEdit *>("txtPwd")->setText("123");
                pay->findChild<QPushButton *>("cmdOK")->click();
            });
            sale->cmdOK->click();
        });
        // Returns after the whole sale, because the sale window is modal. The checks below
        // therefore see the finished posting.
        desk->main->dcButton11->click();
        QVERIFY(!isSpxfOpen);
        QCOMPARE(desk->scalar("select keyvalue from sysinfo where infokey = 'fs'").toString(), QString("0"));
        // Three A1 at 9 cost 27, taken from the card's balance of 100. The desk has to show the
        // same 73 without being reloaded by hand.
        QCOMPARE(desk->scalar("select ye from mber where id = 'M1'").toDouble(), 73.0);
        QCOMPARE(desk->scalar("select lv from mber where id = 'M1'").toString(), QString("platinum"));
        // One job, as TicketCopies is 1.
        QCOMPARE(printers.jobs().size(), 1);
        QCOMPARE(desk->main->lblKnye->text(), QString("73元"));
        QCOMPARE(desk->main->lvInfo->rowCount(), 1);
        // A global and not part of the desk object, so it is set back to null for the tests that
        // follow.
        Open::FrmSpxf = nullptr;
    }

    // The walk-in account buys in cash from the desk's button: the sale is
    // recorded and the stock taken, and the account earns no points.
    void walkInSaleFromTheDesk()
    {
        RegisterSaleWindows();
        desk->onDesk(WalkInMemberId);
        desk->db.exec("update sysinfo set keyvalue = '10' where infokey = 'yuan'");
        // Points and balance are read before the sale, as the test states that they do not change
        // and not what they are.
        const QVariant pointsBefore = desk->scalar("select jf from mber where id = ?", {WalkInMemberId});
        const QVariant balanceBefore = desk->scalar("select ye from mber where id = ?", {WalkInMemberId});
        OnNextModal([](QWidget *modal) {
            auto *sale = qobject_cast<FrmSpxf *>(modal);
            QVERIFY(sale);
            sale->AddSp("A1", 3);
            sale->AddSp("B1", 2);
            sale->optXPay->setChecked(true);
            OnNextModal([](QWidget *pay) {
                // 100 is handed over for a sale of 80. The record below has to hold the 80 paid
                // and not the cash received.
                pay->findChild<QLineEdit *>("txtXjfk")->setText("100");
                pay->findChild<QPushButton *>("cmdOK")->click();
            });
            sale->cmdOK->click();
        });
        desk->main->dcButton11->click();
        QVERIFY(!isSpxfOpen);
        // Joins the fields into one text, so a single comparison covers the record and a mismatch
        // shows them together. No discount applies: 3 x 10 + 2 x 25 = 80, all in cash, with 0
        // points.
        QCOMPARE(desk->scalar("select MberID || '|' || boolsp || '|' || czkfk || '|' || xjfk || '|' || jf from con")
                     .toString(),
                 WalkInMemberId + "|-1|0.0|80.0|0");
        QCOMPARE(desk->scalar("select group_concat(spid || '*' || sl || '=' || je, ',') from xiangxi").toString(),
                 QString("A1*3.0=30.0,B1*2.0=50.0"));
        // The stock of 5 less the 3 sold.
        QCOMPARE(desk->scalar("select kc from sp where spid = 'A1'").toDouble(), 2.0);
        QCOMPARE(desk->scalar("select jf from mber where id = ?", {WalkInMemberId}), pointsBefore);
        QCOMPARE(desk->scalar("select ye from mber where id = ?", {WalkInMemberId}), balanceBefore);
        QCOMPARE(desk->main->lvInfo->rowCount(), 1);
        Open::FrmSpxf = nullptr;
    }
};

// QTEST_MAIN supplies main() with the application object that widgets need. The moc output is
// included after it because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TstGoodsSale)
#include "tst_goodssale.moc"
