/*
 * Drives the goods window, its editor and the catalogue functions against a scratch database, then
 * checks the stored rows, the list on screen, the messages and the operation log. A test that
 * opens a dialog first registers a handler with OnNextModal, then calls the window's click method,
 * which returns only once the handler has closed that dialog. Message boxes go to a MsgRecorder,
 * where the answers are queued before the call that raises them. Shop supplies the same starting
 * rows to each test, so the counts and codes in the checks can be traced back to its inserts.
 */
#include "FrmAddGoods.h"
#include "FrmGoods.h"
#include "Globals.h"
#include "GoodsCatalogue.h"
#include "GoodsWindows.h"
#include "ListCells.h"
#include "ListView.h"
#include "ProgressWindows.h"
#include "TestSupport.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

// Raw editor input, kept as text so that blanks, units and malformed numbers reach the parsing
// under test. The rows below fill it by position, so a new or moved member shifts their values.
// The category is not part of it and is chosen separately.
struct Typed {
    QString id, name, dw, jj, sj, jf, kc;
};

} // namespace

// QTest::addColumn and QFETCH need Typed as a registered meta-type. The macro specialises a Qt
// template and has to stand at global scope, which is why the unnamed namespace closes before it
// and opens again after it.
Q_DECLARE_METATYPE(Typed)

namespace {

// Leaves the category box alone, so the editor's preselection or the caller's choice survives, and
// does not press OK.
void fill(FrmAddGoods *d, const Typed &t)
{
    d->txtID->setText(t.id);
    d->txtName->setText(t.name);
    // Sets free text, so the unit need not be among the entries of the box.
    d->comDw->setEditText(t.dw);
    d->txtJj->setText(t.jj);
    d->txtSj->setText(t.sj);
    d->txtJf->setText(t.jf);
    d->txtKc->setText(t.kc);
}

// Fills the next goods editor and presses OK; Cancel when OK kept it open.
void fillEditor(const Typed &t, const QString &category = {})
{
    // This only registers the handler, which runs after fillEditor has returned. The arguments are
    // therefore captured by copy; references to them would dangle.
    OnNextModal([=](QWidget *w) {
        auto *d = qobject_cast<FrmAddGoods *>(w);
        // A failing check leaves only this lambda, not the test function. The failure is recorded,
        // but the code after the dialog still runs.
        QVERIFY(d);
        fill(d, t);
        // Without a category the one preselected by the editor stays.
        if (!category.isEmpty()) d->comLb->setCurrentText(category);
        d->cmdOK->click();
        // A refused OK leaves the modal editor open, and the click method that opened it would
        // then never return.
        if (d->isVisible()) d->cmdCC->click();
    });
}

// The list is written while the dialog is up, so it has to outlive the call that opens the editor.
void cancelNextEditor(QStringList *seenCodeAndName = nullptr)
{
    OnNextModal([=](QWidget *w) {
        auto *d = qobject_cast<FrmAddGoods *>(w);
        QVERIFY(d);
        if (seenCodeAndName) *seenCodeAndName = {d->txtID->text(), d->txtName->text()};
        d->cmdCC->click();
    });
}

void answerInputBox(const QString &text, bool accept = true)
{
    OnNextModal([=](QWidget *w) {
        auto *box = qobject_cast<QInputDialog *>(w);
        QVERIFY(box);
        // Title and prompt are checked here, so each use of the helper also proves that the right
        // input box came up.
        QCOMPARE(box->windowTitle(), QString("新增商品类别"));
        QCOMPARE(box->labelText(), QString("请输入新类别的名称："));
        box->setTextValue(text);
        accept ? box->accept() : box->reject();
    });
}

// Reads the entries in display order. In the goods window entry 0 is the all-categories one, so a
// category's row is one more than its position in the table.
QStringList categories(QListWidget *lb)
{
    QStringList t;
    for (int i = 0; i < lb->count(); ++i) t << lb->item(i)->text();
    return t;
}

// Choosing an entry loads its goods.
void pickCategory(FrmGoods &w, int row)
{
    w.Lb->setCurrentRow(row);
}

// Two categories, goods in both, one of them disabled.
struct Shop {
    // Has to be ready before a FrmGoods is built, because the window fills its category list from
    // this database.
    TestFolder folder;
    Shop()
    {
        // A global that ends up in the log rows: addGoods expects a text starting with "admin/".
        OperatorName = "admin";
        folder.exec("insert into splb (name) values ('饮料'), ('零食')");
        // In zt, -1 marks an enabled item and 0 a disabled one, so A2 is hidden by default. C% has
        // an empty category and is found only under all categories or by a search; the wildcard in
        // its code shows whether a search takes text literally.
        folder.exec("insert into sp (spid, name, lb, dw, jj, sj, jf, zt, kc) values "
                    "('A1', '可乐', '饮料', '瓶', 1.5, 3, 0, -1, 10), "
                    "('A2', '雪碧', '饮料', '瓶', 1.5, 3, 0, 0, 4), "
                    "('B1', '薯片', '零食', '包', 2, 4.5, 2, -1, 7), "
                    "('C%', '百分', '', '件', 0, 1, 0, -1, 0)");
        // Two discounts for A1 and one for B1: deleting A1 has to leave exactly the B1 row.
        folder.exec("insert into spdz (spid, lv, zkl) values ('A1', '金卡', 90), ('A1', '银卡', 95), ('B1', '金卡', 80)");
    }
    // The log starts empty, so the result is the number of entries written by the test itself.
    int logRows() const { return folder.scalar("select count(*) from syslog").toInt(); }
    // Makes every write of the operation log fail.
    void breakLog() const
    {
        // In SQLite, abort undoes the failing statement but keeps the surrounding transaction
        // open. Changes made earlier in that transaction disappear only if the code under test
        // rolls back.
        folder.exec("create trigger nolog before insert on syslog begin select raise(abort, 'log is full'); end");
    }
};

} // namespace

// QTest runs the private slots one by one and calls a slot ending in _data first to supply the
// rows of its namesake. No state passes between tests except globals such as OperatorName, since
// each builds its own database.
class TstGoods : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensThroughTheRegistryAndClosesTheBusyWindow()
    {
        Shop shop;
        MsgRecorder rec;
        RegisterGoodsWindows();
        // QPointer turns null if the window is destroyed during the call, and the delete at the
        // end then does nothing.
        QPointer<frmS> busy = new frmS;
        busy->show();
        OnNextModal([&](QWidget *w) {
            auto *goods = qobject_cast<FrmGoods *>(w);
            QVERIFY(goods);
            // By the time the goods window is up, the busy window must already be off the screen.
            QVERIFY(!busy->isVisible());
            QCOMPARE(goods->windowTitle(), QString("商品设置"));
            QCOMPARE(categories(goods->Lb), QStringList({"全部类别", "饮料", "零食"}));
            // Nothing is listed until a category or a search is chosen; the
            // check box alone loads nothing.
            QCOMPARE(goods->lvSp->rowCount(), 0);
            goods->chkXsjy->click();
            QCOMPARE(goods->lvSp->rowCount(), 0);
            // Ends the modal loop; without it Open::FrmGoods below would not return.
            goods->cmdClose->click();
        });
        QVERIFY(Open::FrmGoods);
        Open::FrmGoods(nullptr, busy.data());
        delete busy;
    }

    void listsByCategoryAndSearch()
    {
        Shop shop;
        MsgRecorder rec;
        FrmGoods w;
        pickCategory(w, 0);
        // A2 is missing because it is disabled and the check box is still off.
        QCOMPARE(ColumnTexts(w.lvSp), QStringList({"A1", "B1", "C%"}));
        QCOMPARE(w.lblAll->text(), QString("总计：3"));
        // Numbers appear without trailing zeros (4.5, 2), and zt -1 is shown as 有效 in column 7.
        QCOMPARE(RowTexts(w.lvSp, 1), QStringList({"B1", "薯片", "零食", "包", "2", "4.5", "2", "有效", "7"}));
        QCOMPARE(w.lvSp->currentRow(), 0);
        QVERIFY(w.picShow->isHidden() && w.Lb->isEnabled());

        pickCategory(w, 1);
        QCOMPARE(ColumnTexts(w.lvSp), QStringList({"A1"}));
        // Ticking the box reloads the same query with the disabled goods, in red.
        w.chkXsjy->click();
        QCOMPARE(ColumnTexts(w.lvSp), QStringList({"A1", "A2"}));
        QCOMPARE(w.lblAll->text(), QString("总计：2"));
        QCOMPARE(w.lvSp->text(1, 7), QString("无效"));
        // Checks the code cell of row 1, which is A2.
        QCOMPARE(w.lvSp->model()->index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));

        // A search ignores the selected category; its text is taken literally.
        w.txtIDName->setText("薯");
        w.cmdFind_Click();
        QCOMPARE(ColumnTexts(w.lvSp), QStringList({"B1"}));
        // Used as a wildcard, this would match all four goods.
        w.txtIDName->setText("%");
        w.cmdFind_Click();
        QCOMPARE(ColumnTexts(w.lvSp), QStringList({"C%"}));
        // An empty search lists everything, C% without a category included. A2 appears because the
        // box is still ticked.
        w.txtIDName->setText("");
        w.cmdFind_Click();
        QCOMPARE(ColumnTexts(w.lvSp), QStringList({"A1", "A2", "B1", "C%"}));
        QVERIFY(rec.shown.isEmpty());
    }

    void categoryChosenWithKeysOrMouse()
    {
        Shop shop;
        MsgRecorder rec;
        FrmGoods w;
        w.show();
        // Key and mouse events are sent to a window that is really on screen, so the test waits
        // for it to be exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Reaching the list chooses nothing yet.
        w.Lb->setFocus();
        QCOMPARE(w.lvSp->rowCount(), 0);
        // Down lands on row 1, the first real category, and passes over the all-categories entry
        // at row 0.
        QTest::keyClick(w.Lb, Qt::Key_Down);
        QCOMPARE(w.Lb->currentRow(), 1);
        QCOMPARE(ColumnTexts(w.lvSp), QStringList({"A1"}));
        QTest::keyClick(w.Lb, Qt::Key_Down);
        QCOMPARE(ColumnTexts(w.lvSp), QStringList({"B1"}));

        // A click on the chosen entry loads it again, one on another entry loads that one.
        shop.folder.exec("insert into sp (spid, name, lb, zt, kc) values ('B2', '饼干', '零食', -1, 1)");
        // visualItemRect gives viewport coordinates, so the click has to go to the viewport and
        // not to the list widget.
        const auto click = [&w](int row) {
            QTest::mouseClick(w.Lb->viewport(), Qt::LeftButton, {}, w.Lb->visualItemRect(w.Lb->item(row)).center());
        };
        click(2);
        QCOMPARE(ColumnTexts(w.lvSp), QStringList({"B1", "B2"}));
        click(1);
        QCOMPARE(ColumnTexts(w.lvSp), QStringList({"A1"}));

        // Ctrl and a click take the choice back: a new goods item then gets no category.
        QTest::mouseClick(w.Lb->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          w.Lb->visualItemRect(w.Lb->item(1)).center());
        // A list can have a current row that is not selected, so the selection is what counts
        // here.
        QVERIFY(w.Lb->selectedItems().isEmpty());
        // Starts as a value no category has; an untouched variable can then not pass for the
        // expected empty text.
        QString preselected = "?";
        OnNextModal([&preselected](QWidget *dlg) {
            auto *d = qobject_cast<FrmAddGoods *>(dlg);
            preselected = d->comLb->currentText();
            d->cmdCC->click();
        });
        w.cmdAddgoods_Click();
        QCOMPARE(preselected, QString());
        QVERIFY(rec.shown.isEmpty());
    }

    void addGoods_data()
    {
        QTest::addColumn<Typed>("typed");
        QTest::addColumn<QVariantList>("stored");  // jj, sj, jf, kc
        QTest::addColumn<QStringList>("row");
        QTest::newRow("plain") << Typed{"D1", "矿泉水", "瓶", "1", "2", "0", "100"} << QVariantList{1.0, 2.0, 0.0, 100.0}
                               << QStringList({"D1", "矿泉水", "零食", "瓶", "1", "2", "0", "有效", "100"});
        // Text is read up to the first character that is not part of a number: "12.5元" gives 12.5,
        // "abc" gives 0 and " 5件 " gives 5. The points lose their fraction, so " 3.7 " is stored
        // as 3.
        QTest::newRow("leading numbers, points cut toward zero")
            << Typed{"D2", "茶", "", "12.5元", "abc", " 3.7 ", " 5件 "} << QVariantList{12.5, 0.0, 3.0, 5.0}
            << QStringList({"D2", "茶", "零食", "", "12.5", "0", "3", "有效", "5"});
        // Cutting goes toward zero: -2.9 becomes -2, where rounding down would give -3.
        QTest::newRow("negative points, empty points")
            << Typed{"D3", "券", "张", "0", "0", "-2.9", "0"} << QVariantList{0.0, 0.0, -2.0, 0.0}
            << QStringList({"D3", "券", "零食", "张", "0", "0", "-2", "有效", "0"});
    }
    void addGoods()
    {
        QFETCH(Typed, typed);
        QFETCH(QVariantList, stored);
        QFETCH(QStringList, row);
        Shop shop;
        MsgRecorder rec;
        FrmGoods w;
        pickCategory(w, 1);  // another category is shown: the new row is appended all the same
        OnNextModal([&](QWidget *dlg) {
            auto *d = qobject_cast<FrmAddGoods *>(dlg);
            QCOMPARE(d->windowTitle(), QString("添加商品"));
            // The editor starts with the category selected in the list; the next line moves the
            // item to another one.
            QCOMPARE(d->comLb->currentText(), QString("饮料"));
            d->comLb->setCurrentText("零食");
            fill(d, typed);
            d->cmdOK->click();
        });
        w.cmdAddgoods_Click();
        QVERIFY(rec.shown.isEmpty());
        // Converted to double because the expected values are doubles, whatever type the columns
        // return.
        const QVariantList got{shop.folder.scalar("select jj from sp where spid = ?", {typed.id}).toDouble(),
                               shop.folder.scalar("select sj from sp where spid = ?", {typed.id}).toDouble(),
                               shop.folder.scalar("select jf from sp where spid = ?", {typed.id}).toDouble(),
                               shop.folder.scalar("select kc from sp where spid = ?", {typed.id}).toDouble()};
        QCOMPARE(got, stored);
        // A new item starts enabled.
        QCOMPARE(shop.folder.scalar("select zt from sp where spid = ?", {typed.id}).toInt(), -1);
        QCOMPARE(ColumnTexts(w.lvSp), QStringList({"A1", typed.id}));
        QCOMPARE(RowTexts(w.lvSp, 1), row);
        // The total belongs to the last load: it stays at 1 although the list now has two rows.
        QCOMPARE(w.lblAll->text(), QString("总计：1"));
        QCOMPARE(shop.logRows(), 1);
        QCOMPARE(shop.folder.scalar("select czy || '/' || czlx || '/' || cznr from syslog").toString(),
                 QString("admin/添加商品/添加商品[%1]，商品编号为[%2]。").arg(typed.name, typed.id));
    }

    // Each row breaks one rule and names the single message expected for it. Fields not under test
    // hold acceptable values, so no other check can answer first.
    void editorRefusals_data()
    {
        QTest::addColumn<Typed>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("no code") << Typed{"", "x", "", "1", "1", "0", "0"} << "请将信息填写完整！";
        QTest::newRow("no sale price") << Typed{"E", "x", "", "1", "", "0", "0"} << "请将信息填写完整！";
        // Blanks count as missing, not as the number 0.
        QTest::newRow("stock of blanks") << Typed{"E", "x", "", "1", "1", "0", "  "} << "请将信息填写完整！";
        QTest::newRow("points beyond range") << Typed{"E", "x", "", "1", "1", "99999999999", "0"} << "商品积分超出允许的范围！";
        // Uses exactly the limit named in the message, which shows that the limit itself is
        // already refused.
        QTest::newRow("price beyond range") << Typed{"E", "x", "", "1", "1000000000000", "0", "0"}
                                            << "商品售价超出允许的范围（须小于1000000000000元）！";
        // The limit value itself is refused for the stock as well.
        QTest::newRow("stock beyond range") << Typed{"E", "x", "", "1", "1", "0", "1000000000000"} << "库存量超出允许的范围！";
    }
    void editorRefusals()
    {
        QFETCH(Typed, typed);
        QFETCH(QString, message);
        Shop shop;
        MsgRecorder rec;
        rec.answer();
        FrmGoods w;
        // The editor stays open after a refusal, so the helper's Cancel is what lets the click
        // method return.
        fillEditor(typed);
        w.cmdAddgoods_Click();
        QCOMPARE(rec.texts(), QStringList({message}));
        // Four is the number of goods Shop inserts, so nothing was added.
        QCOMPARE(shop.folder.scalar("select count(*) from sp").toInt(), 4);
        QCOMPARE(shop.logRows(), 0);
    }

    void duplicateCodeClosesTheEditor()
    {
        Shop shop;
        MsgRecorder rec;
        rec.answer();
        FrmGoods w;
        pickCategory(w, 0);
        // The code differs in case only: codes ignore letter case.
        OnNextModal([&](QWidget *dlg) {
            auto *d = qobject_cast<FrmAddGoods *>(dlg);
            fill(d, {"a1", "新可乐", "瓶", "1", "2", "0", "1"});
            // No Cancel follows: this refusal comes only after the editor has closed, unlike those
            // in editorRefusals.
            d->cmdOK->click();
        });
        // Starts as true, so the check below also fails if no message appears at all.
        bool editorOpenAtTheMessage = true;
        {
            // Wraps the recorder instead of replacing it: the new hook notes whether a modal
            // window is still up, then passes the request on, so rec.texts() still sees the
            // message. The braces end the guard's life right after the call.
            const MsgHook recorder = CurrentMsgHook();
            HookGuard boxes(
                SetMsgHook,
                [&](const MsgRequest &box) {
                    editorOpenAtTheMessage = QApplication::activeModalWidget() != nullptr;
                    return recorder(box);
                },
                recorder);
            w.cmdAddgoods_Click();
        }
        QCOMPARE(rec.texts(), QStringList({"商品编号不能重复！"}));
        QVERIFY(!editorOpenAtTheMessage);
        // The existing item keeps its name; the attempt must not overwrite it.
        QCOMPARE(shop.folder.scalar("select name from sp where spid = 'A1'").toString(), QString("可乐"));
        QCOMPARE(shop.folder.scalar("select count(*) from sp").toInt(), 4);
        QCOMPARE(shop.logRows(), 0);
        // The three enabled goods from the load; no row was appended.
        QCOMPARE(w.lvSp->rowCount(), 3);
    }

    void failedLogUndoesTheAdd()
    {
        Shop shop;
        shop.breakLog();
        MsgRecorder rec;
        rec.answer();
        FrmGoods w;
        QStringList shownAgain;
        OnNextModal([&](QWidget *dlg) {
            fill(qobject_cast<FrmAddGoods *>(dlg), {"F1", "面包", "个", "1", "2", "0", "1"});
            qobject_cast<FrmAddGoods *>(dlg)->cmdOK->click();
            // After the failure the editor comes up a second time with the input kept. The handler
            // for it has to be registered from inside the first one, because cmdAddgoods_Click
            // does not return in between.
            cancelNextEditor(&shownAgain);
        });
        w.cmdAddgoods_Click();
        QCOMPARE(rec.shown.size(), 1);
        QCOMPARE(rec.shown[0].title, QString("错误提示"));
        QCOMPARE(shownAgain, QStringList({"F1", "面包"}));
        // The goods row is gone together with the log entry that could not be written.
        QCOMPARE(shop.folder.scalar("select count(*) from sp where spid = 'F1'").toInt(), 0);
        // No category was chosen, so the list was empty before and a failed add must not put a row
        // there.
        QCOMPARE(w.lvSp->rowCount(), 0);
    }

    void editWritesTheItemAndOneLogRow()
    {
        Shop shop;
        MsgRecorder rec;
        FrmGoods w;
        pickCategory(w, 0);
        // Row 1 is B1 because the disabled A2 is not listed.
        w.lvSp->setCurrentRow(1);  // B1
        OnNextModal([](QWidget *dlg) {
            auto *d = qobject_cast<FrmAddGoods *>(dlg);
            QCOMPARE(d->windowTitle(), QString("修改商品信息"));
            // The code identifies the item being edited, so it is shown but cannot be changed.
            QVERIFY(!d->txtID->isEnabled());
            QCOMPARE(QStringList({d->txtID->text(), d->txtName->text(), d->comLb->currentText(), d->comDw->currentText(),
                                  d->txtJj->text(), d->txtSj->text(), d->txtJf->text(), d->txtKc->text()}),
                     QStringList({"B1", "薯片", "零食", "包", "2", "4.5", "2", "7"}));
            d->txtName->setText("大薯片");
            d->txtSj->setText("5.5");
            d->comLb->setCurrentText("饮料");
            d->cmdOK->click();
        });
        w.cmdEditgoods_Click();
        // Includes zt, which the editor does not show, to prove that saving leaves the item
        // enabled.
        QCOMPARE(shop.folder.scalar("select name || '/' || lb || '/' || sj || '/' || zt from sp where spid = 'B1'").toString(),
                 QString("大薯片/饮料/5.5/-1"));
        QCOMPARE(shop.logRows(), 1);
        QCOMPARE(shop.folder.scalar("select czlx || '/' || cznr from syslog").toString(),
                 QString("修改商品信息/修改了商品编号为[B1]的商品信息。"));
        // The row shows the change at the next load only.
        QCOMPARE(w.lvSp->text(1, 1), QString("薯片"));

        // A cancelled edit adds no log row, so the count stays at 1.
        cancelNextEditor();
        w.cmdEditgoods_Click();
        QCOMPARE(shop.logRows(), 1);
        QVERIFY(rec.shown.isEmpty());
    }

    void editKeepsACategoryStoredInAnotherCase()
    {
        Shop shop;
        shop.folder.exec("insert into splb (name) values ('Drinks')");
        shop.folder.exec("insert into sp (spid, name, lb, zt, kc) values ('W1', 'water', 'drinks', -1, 1)");
        MsgRecorder rec;
        FrmGoods w;
        // Drinks was added after the two categories of Shop, which puts it at row 3. Its item is
        // stored as "drinks" and still has to be found.
        pickCategory(w, 3);
        QCOMPARE(ColumnTexts(w.lvSp), QStringList({"W1"}));
        QString shown;
        OnNextModal([&shown](QWidget *dlg) {
            auto *d = qobject_cast<FrmAddGoods *>(dlg);
            shown = d->comLb->currentText();
            // Confirmed without a change: the box must have matched the category despite its case,
            // and saving then writes the spelling of the category table.
            d->cmdOK->click();
        });
        w.cmdEditgoods_Click();
        QCOMPARE(shown, QString("Drinks"));
        QCOMPARE(shop.folder.scalar("select lb from sp where spid = 'W1'").toString(), QString("Drinks"));
        QVERIFY(rec.shown.isEmpty());
    }

    void editOfAVanishedItem()
    {
        Shop shop;
        MsgRecorder rec;
        FrmGoods w;
        pickCategory(w, 0);
        // The list still shows A1 as its current row. No dialog handler is registered, since the
        // message has to come before an editor opens.
        shop.folder.exec("delete from sp where spid = 'A1'");
        rec.answer();
        w.cmdEditgoods_Click();
        QCOMPARE(rec.texts(), QStringList({"此商品不存在！"}));

        // Gone while the editor was open: nothing written, no log row.
        w.lvSp->setCurrentRow(1);
        rec.answer();
        OnNextModal([&](QWidget *dlg) {
            // Deleting inside the handler places the loss after the editor has read the item and
            // before OK tries to save it.
            shop.folder.exec("delete from sp where spid = 'B1'");
            qobject_cast<FrmAddGoods *>(dlg)->cmdOK->click();
        });
        w.cmdEditgoods_Click();
        QCOMPARE(rec.texts(), QStringList({"此商品不存在！", "此商品不存在！"}));
        // Saving must not bring the deleted item back as a new row.
        QCOMPARE(shop.folder.scalar("select count(*) from sp where spid = 'B1'").toInt(), 0);
        QCOMPARE(shop.logRows(), 0);
    }

    void deleteGoodsTakesItsDiscounts()
    {
        Shop shop;
        MsgRecorder rec;
        FrmGoods w;
        pickCategory(w, 0);
        // Loading made row 0 current, so A1 is the item in question. Answering No has to leave
        // goods and log untouched.
        rec.answer(QMessageBox::No);
        w.cmdDelgoods_Click();
        QCOMPARE(rec.shown[0].text, QString("您确实要删除商品[A1|可乐]吗？"));
        QCOMPARE(rec.shown[0].defaultButton, QMessageBox::No);
        QCOMPARE(shop.folder.scalar("select count(*) from sp").toInt(), 4);
        QCOMPARE(shop.logRows(), 0);

        rec.answer(QMessageBox::Yes);
        w.cmdDelgoods_Click();
        QCOMPARE(shop.folder.scalar("select count(*) from sp where spid = 'A1'").toInt(), 0);
        // Only the discounts of A1 go; the one of B1 remains.
        QCOMPARE(shop.folder.scalar("select group_concat(spid) from spdz").toString(), QString("B1"));
        QCOMPARE(shop.folder.scalar("select czlx || '/' || cznr from syslog").toString(),
                 QString("删除商品/删除商品，商品编号为[A1]，商品名称为[可乐]。"));
        QCOMPARE(shop.logRows(), 1);
        QCOMPARE(ColumnTexts(w.lvSp), QStringList({"B1", "C%"}));
        // The selection moves to the row that took the deleted one's place, while the total below
        // still shows the 3 of the last load.
        QCOMPARE(w.lvSp->currentRow(), 0);
        QCOMPARE(w.lblAll->text(), QString("总计：3"));
    }

    void failedLogUndoesTheDelete()
    {
        Shop shop;
        shop.breakLog();
        MsgRecorder rec;
        FrmGoods w;
        pickCategory(w, 0);
        // Two boxes are expected in this order: the question, answered with Yes, and then the
        // error.
        rec.answer(QMessageBox::Yes).answer();
        w.cmdDelgoods_Click();
        QCOMPARE(rec.shown.last().title, QString("错误提示"));
        QCOMPARE(shop.folder.scalar("select count(*) from sp where spid = 'A1'").toInt(), 1);
        // Both discounts are back as well, so the rollback covers the two tables.
        QCOMPARE(shop.folder.scalar("select count(*) from spdz where spid = 'A1'").toInt(), 2);
        QCOMPARE(w.lvSp->rowCount(), 3);
    }

    void disableAndEnableWriteNoLog()
    {
        Shop shop;
        MsgRecorder rec;
        FrmGoods w;
        pickCategory(w, 0);
        w.mnuDis->trigger();
        QCOMPARE(shop.folder.scalar("select zt from sp where spid = 'A1'").toInt(), 0);
        // The cell keeps its old text until the next load, although the database already holds 0.
        QCOMPARE(w.lvSp->text(0, 7), QString("有效"));
        // Ticking the box reloads with disabled goods included: A1, just disabled, is at row 0 and
        // A2 at row 1.
        w.chkXsjy->click();
        w.lvSp->setCurrentRow(1);  // A2, disabled
        w.mnuEna->trigger();
        QCOMPARE(shop.folder.scalar("select zt from sp where spid = 'A2'").toInt(), -1);
        QCOMPARE(shop.logRows(), 0);
        QVERIFY(rec.shown.isEmpty());
    }

    // An empty message means that no box may appear; added tells whether a category and a log row
    // are expected.
    void addCategory_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("added");
        QTest::newRow("new, trimmed") << "  水果 " << true << "" << true;
        QTest::newRow("the all-categories entry") << " 全部类别 " << true << "不能使用这个名字！" << false;
        QTest::newRow("existing") << "饮料" << true << "您输入的类别已经存在！" << false;
        QTest::newRow("blanks only") << "   " << true << "" << false;
        QTest::newRow("cancelled") << "水果" << false << "" << false;
    }
    void addCategory()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, message);
        QFETCH(bool, added);
        Shop shop;
        MsgRecorder rec;
        if (!message.isEmpty()) rec.answer();
        FrmGoods w;
        answerInputBox(typed, accepted);
        w.cmdAddLb_Click();
        QCOMPARE(rec.texts(), message.isEmpty() ? QStringList() : QStringList({message}));
        // Shop has two categories. The window's list is always one longer, 3 or 4, because of the
        // all-categories entry.
        QCOMPARE(shop.folder.scalar("select count(*) from splb").toInt(), added ? 3 : 2);
        QCOMPARE(shop.folder.scalar("select count(*) from splb where name = '全部类别'").toInt(), 0);
        QCOMPARE(w.Lb->count(), added ? 4 : 3);
        QCOMPARE(shop.logRows(), added ? 1 : 0);
        if (added) {
            // The new entry goes to the end of the list, without the blanks typed around it.
            QCOMPARE(w.Lb->item(3)->text(), QString("水果"));
            QCOMPARE(shop.folder.scalar("select czlx || '/' || cznr from syslog").toString(),
                     QString("添加商品类别/添加商品类别，类别名称为[水果]。"));
        }
    }

    void deleteCategory()
    {
        Shop shop;
        shop.folder.exec("insert into splb (name) values ('空类')");
        // Disabled goods are not listed by default, yet they still have to block the deletion of
        // their category.
        shop.folder.exec("update sp set zt = 0 where lb = '零食'");
        MsgRecorder rec;
        FrmGoods w;
        // Nothing or the all-categories entry selected: nothing happens.
        w.cmdDelLb_Click();
        w.Lb->setCurrentRow(0);
        w.cmdDelLb_Click();
        QVERIFY(rec.shown.isEmpty());

        // Used by disabled goods only: refused all the same.
        rec.answer();
        w.Lb->setCurrentRow(2);
        w.cmdDelLb_Click();
        QCOMPARE(rec.texts(), QStringList({"此类别下已经有商品，请先删除此类别下的所有商品才能删除此类别！"}));

        // 空类 was inserted last and is not used by any goods, so this time the question appears.
        w.Lb->setCurrentRow(3);
        rec.answer(QMessageBox::No);
        w.cmdDelLb_Click();
        QCOMPARE(rec.lastText(), QString("您确实要删除[空类]吗？"));
        QCOMPARE(w.Lb->count(), 4);

        rec.answer(QMessageBox::Yes);
        w.cmdDelLb_Click();
        QCOMPARE(categories(w.Lb), QStringList({"全部类别", "饮料", "零食"}));
        // No neighbour is selected in place of the deleted category, so pressing Delete again has
        // no target.
        QVERIFY(w.Lb->selectedItems().isEmpty());
        QCOMPARE(shop.folder.scalar("select count(*) from splb where name = '空类'").toInt(), 0);
        QCOMPARE(shop.logRows(), 1);
        QCOMPARE(shop.folder.scalar("select czlx || '/' || cznr from syslog").toString(),
                 QString("删除商品类别/删除商品类别，类别名称为[空类]。"));
    }

    // Each change and its log row are one transaction: a log that cannot be
    // written leaves the catalogue as it was.
    void failedLogUndoesEveryChange()
    {
        // Calls the catalogue functions directly, without a window. std::function gives the
        // different lambdas one type, so they fit into a single array.
        const std::pair<const char *, std::function<void()>> changes[] = {
            {"add goods", [] { AddGoods({"F1", "面包", "饮料", "个", 1, 2, 0, 1}); }},
            {"edit goods", [] { UpdateGoods({"A1", "新可乐", "零食", "瓶", 1, 2, 0, 1}); }},
            {"delete goods", [] { DeleteGoods("A1", "可乐"); }},
            {"add category", [] { AddGoodsCategory("水果"); }},
            {"delete category", [] { DeleteGoodsCategory("空类"); }},
        };
        for (const auto &[name, change] : changes) {
            // A new database for each change, so that no change sees traces of the one before.
            Shop shop;
            shop.folder.exec("insert into splb (name) values ('空类')");
            // Joins goods, categories and discounts into one text that can be compared as a whole.
            // In SQL a null part makes the whole text null, so each table needs at least one row,
            // which Shop and the insert above provide.
            const auto catalogue = [&shop] {
                return shop.folder
                    .scalar("select (select group_concat(spid || name || lb || sj || kc) from sp) || '/' || "
                            "(select group_concat(name) from splb) || '/' || (select group_concat(spid || lv) from spdz)")
                    .toString();
            };
            const QString before = catalogue();
            shop.breakLog();
            // The functions pass the error on to their caller instead of swallowing it.
            QVERIFY_THROWS_EXCEPTION(DbError, change());
            // Prints the name of the change, as the loop would otherwise not show which one
            // failed.
            QVERIFY2(catalogue() == before, name);
        }
    }

    // Goods put into a category after the operator was asked keep it.
    void categoryInUseIsKept()
    {
        Shop shop;
        // Called without the window, so the refusal comes from the function itself. It returns
        // false and throws nothing.
        QVERIFY(!DeleteGoodsCategory("零食"));
        QCOMPARE(shop.folder.scalar("select count(*) from splb where name = '零食'").toInt(), 1);
        QCOMPARE(shop.logRows(), 0);
    }

    void emptyListRefusesDiscountAndExport()
    {
        Shop shop;
        MsgRecorder rec;
        rec.answer().answer();
        FrmGoods w;
        // No category was chosen, so the list is empty. No dialog handler is registered either:
        // both calls must stop at their message.
        w.cmdDiscount_Click();
        w.cmdExcel_Click();
        QCOMPARE(rec.texts(), QStringList({"请选择要设置折扣的商品！", "商品列表为空，无法导出！"}));
    }
};

// Creates the QApplication the widgets need. The moc file is included below because the class with
// Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TstGoods)
#include "tst_goods.moc"
