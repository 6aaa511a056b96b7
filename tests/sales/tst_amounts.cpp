// Every money entry box of the sales windows against the one money range: what
// is typed, what is refused with which message, and what is stored.
#include "FrmChongzhi.h"
#include "FrmMain.h"
#include "FrmMpay.h"
#include "FrmSpxf.h"
#include "FrmTuihuo.h"
#include "FrmZhijieXf.h"
#include "Globals.h"
#include "ListView.h"
#include "MemberListPanel.h"
#include "Numbers.h"
#include "TestSupport.h"
#include "frmZz.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

namespace {

const QString Largest = QStringLiteral("999999999999.99");
const QString FirstRefused = QStringLiteral("1000000000000");

QString rangeText(const QString &what)
{
    return what + QStringLiteral("超出允许的范围（须小于1000000000000元）！");
}

} // namespace

class TstAmounts : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> db;
    std::unique_ptr<FrmMain> main;

    QString stored(const QString &sql) const { return db->scalar(sql).toString(); }

    // Types the text into the entry's box and confirms; the amount it stored
    // (the cart line's amount, the change of a cash tender), "" when nothing was.
    QString confirm(const QString &entry, const QString &typed)
    {
        if (entry == "quantity") {
            FrmSpxf w;
            w.AddSp("P1", 1);
            w.txtNum->setText(typed);
            w.cmdEdit->click();
            const QString amount = w.lvSp->text(0, 7);
            return amount == "1元" ? QString() : amount;
        }
        if (entry == "direct") {
            FrmZhijieXf w;
            w.txtXfje->setText(typed);
            w.optXj->click();
            w.cmdOK->click();
            return stored("select xjfk from con where boolsp = 0");
        }
        if (entry == "cash tender") {
            // A total of 5: what is stored is the total, so the change tells the tenders apart.
            const GoodsSale sale{"M1", {}, 5, 0};
            FrmMpay w(sale, "n");
            w.txtXjfk->setText(typed);
            w.cmdOK->click();
            return w.IsOK ? w.lblZlje->text() : QString();
        }
        if (entry == "received" || entry == "credited") {
            FrmChongzhi w;
            w.SetID("M2");
            if (entry == "credited") w.chkSd->click();
            (entry == "received" ? w.txtSsje : w.txtCzje)->setText(typed);
            w.cmdOK->click();
            return stored("select Czje from czjl");
        }
        if (entry == "return") {
            FrmTuihuo w;
            w.load();
            w.Opt2->click();
            w.txtThje->setText(typed);
            w.cmdOK->click();
            return stored("select je from thjl");
        }
        main->PicGl->ShowMberList({"select * from mber where id = ?", {"M1"}});
        frmZz w;
        w.load();
        w.txtIDName->setText("M2");
        w.cmdFind_Click();
        w.txtJe->setText(typed);
        w.cmdOK->click();
        return stored("select je from zzjl");
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<TestFolder>();
        // M1 holds the largest amount and paid it once; M2 holds nothing.
        db->exec("insert into mber (id, name, st, ye, jf, pwd) values ('M1', 'Ann', 0, ?, 0, '')", {Largest.toDouble()});
        db->exec("insert into mber (id, name, st, ye, jf, pwd) values ('M2', 'Bob', 0, 0, 0, '')");
        db->exec("insert into sp (spid, name, sj, jf, zt, kc) values ('P1', 'pen', 1, 0, -1, 1e13)");
        db->exec("insert into con (MberID, boolsp, czkfk, xjfk, jf, createtime, czy) "
                 "values ('M1', -1, ?, 0, 0, '2025-03-01 10:00:00', 'op')",
                 {Largest.toDouble()});
        DecimalPlaces = 2;
        YuanPerPoint = 0;
        OperatorName = "op";
        OperatorRights = "111111111111";
        main = std::make_unique<FrmMain>();
        MsgRecorder rec;
        main->ShowMber("M1");
    }
    void cleanup()
    {
        main.reset();
        db.reset();
    }

    void edges_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("stored");
        struct Entry {
            QString name;
            QString notANumber;  // the refusal of 0, -1 and letters
            QString rangeWhat;
            QString success;     // the box of a posting, with %1 for the amount
        };
        const QString recharged = QStringLiteral("充值成功，此会员最新余额为%1元！");
        const Entry entries[] = {
            {"quantity", QStringLiteral("请输入商品的有效数量！"), QStringLiteral("商品金额"), {}},
            {"direct", QStringLiteral("消费金额必须大于0元！"), QStringLiteral("消费金额"), {}},
            {"cash tender", QStringLiteral("付款不足！"), QStringLiteral("现金付款金额"), {}},
            {"received", QStringLiteral("充值金额不能为0！"), QStringLiteral("实收金额"), recharged},
            {"credited", QStringLiteral("充值金额不能为0！"), QStringLiteral("充值金额"), recharged},
            {"return", QStringLiteral("退货金额必须大于0元！"), QStringLiteral("退货金额"), {}},
            {"transfer", QStringLiteral("转账金额必须大于0元！"), QStringLiteral("转账金额"),
             QStringLiteral("转账成功！")},
        };
        for (const Entry &e : entries) {
            const auto row = [&](const char *name, const QString &typed, const QString &storedAmount) {
                QStringList shown;
                if (storedAmount.isEmpty())
                    shown << (typed == FirstRefused ? rangeText(e.rangeWhat) : e.notANumber);
                else if (!e.success.isEmpty())
                    shown << e.success.arg(storedAmount);
                QString stored = storedAmount;
                if (e.name == "quantity" && !stored.isEmpty()) stored += "元";
                if (e.name == "cash tender" && !stored.isEmpty()) stored = FormatNum(stored.toDouble() - 5);
                QTest::newRow(qPrintable(e.name + ": " + name)) << e.name << typed << shown << stored;
            };
            row("zero", "0", {});
            // A negative credited amount is a correction the operator may post.
            row("negative", "-1", e.name == "credited" ? "-1" : QString());
            row("letters", "abc", {});
            // Money is kept to 9 decimals: what is 0 there is refused as 0 is.
            if (e.name != "quantity") row("0 at the money's precision", "0.0000000001", {});
            row("a unit after the number", "5元", "5");
            row("the largest amount", Largest, Largest);
            row("the first amount refused", FirstRefused, {});
        }
    }
    void edges()
    {
        QFETCH(QString, entry);
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        QFETCH(QString, stored);
        MsgRecorder rec;
        rec.answer().answer();
        QCOMPARE(confirm(entry, typed), stored);
        QCOMPARE(rec.texts(), shown);
    }

    // A total beyond the range of the entry boxes is still compared as it is:
    // the cash must cover it.
    void cashShortOfATotalBeyondTheRange()
    {
        const GoodsSale sale{"M1", {}, 1e14 + 0.5, 0};
        FrmMpay w(sale, "n");
        w.txtXjfk->setText(Largest);
        MsgRecorder rec;
        rec.answer();
        w.cmdOK->click();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("付款不足！")});
        QVERIFY(!w.IsOK);
        QCOMPARE(stored("select count(*) from con"), QString("1"));
    }
};

QTEST_MAIN(TstAmounts)
#include "tst_amounts.moc"
