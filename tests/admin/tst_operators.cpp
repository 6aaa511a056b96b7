// Operators: the rights list, adding, deleting and changing the password.
#include "FrmAddOp.h"
#include "FrmCardset.h"
#include "FrmChangeChar.h"
#include "FrmOp.h"
#include "Globals.h"
#include "PasswordHash.h"
#include "TestSupport.h"
#include "frmDxLogin.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <memory>

namespace {

// Texts in row order, so a comparison against the result pins the order of the list as well as its
// content.
QStringList names(const QListWidget *list)
{
    QStringList n;
    for (int i = 0; i < list->count(); ++i) n << list->item(i)->text();
    return n;
}

// One character per row, '1' only for a full tick. Row 0 comes first, so the result can be
// compared directly with the rights string in column per.
QString ticks(const QListWidget *list)
{
    QString t;
    for (int i = 0; i < list->count(); ++i) t += list->item(i)->checkState() == Qt::Checked ? '1' : '0';
    return t;
}

// Goes through the current item, as a click on the name would. Choosing the name that is already
// current is no change for Qt, so a test that needs a reload has to select another name first.
void select(FrmOp &w, const QString &name)
{
    w.listName->setCurrentItem(w.listName->findItems(name, Qt::MatchExactly).value(0));
}

} // namespace

class TstOperators : public QObject {
    Q_OBJECT

private:
    // Replaced before each test and each data row, so nothing one row writes is seen by the next.
    std::unique_ptr<TestFolder> db;

    // The column name is pasted into the SQL because a placeholder can only stand for a value; the
    // operator's name is bound.
    QString stored(const QString &column, const QString &name) const
    {
        return db->scalar("select " + column + " from czy where name = ?", {name}).toString();
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<TestFolder>();
        // Bob gets a real hash, since the tests check it with PasswordHash::verify, and a rights
        // string of only four positions, which rightsOfAnOperator depends on.
        db->exec("insert into czy (name, pwd, per) values ('bob', ?, '1010')", {PasswordHash::make("old")});
        // The password window takes its operator from this global; changePassword expects to find
        // bob there.
        OperatorName = "bob";
    }

    // Runs after a failed test too. The windows are locals of the test functions and are gone by
    // then.
    void cleanup() { db.reset(); }

    // Positions past the end of a short rights string count as granted; showing
    // them writes nothing, the first tick writes all twelve.
    void rightsOfAnOperator()
    {
        FrmOp w;
        QCOMPARE(names(w.listName), QStringList({"admin", "bob"}));
        select(w, "bob");
        QCOMPARE(w.listPer->count(), 12);
        QCOMPARE(w.listPer->item(7)->text(), QString("打印数据/导出Excel"));
        // The four stored positions 1010, followed by eight missing ones shown as 1.
        QCOMPARE(ticks(w.listPer), QString("101011111111"));
        QVERIFY(w.listPer->isEnabled());
        QVERIFY(w.lblAdmin->isHidden());
        QCOMPARE(stored("per", "bob"), QString("1010"));
        // Clearing position 0 turns 1010 into 0010, and the eight positions so far only shown as
        // granted are now stored with it.
        w.listPer->item(0)->setCheckState(Qt::Unchecked);
        QCOMPARE(stored("per", "bob"), QString("001011111111"));
    }

    // The list of admin is disabled; were it changed all the same, nothing is stored.
    void adminCannotBeRestricted()
    {
        FrmOp w;
        // Bob first, so that the disabled list and the visible label come from the switch to admin
        // and not from the state the window opened in.
        select(w, "bob");
        select(w, "admin");
        QCOMPARE(ticks(w.listPer), QString("111111111111"));
        QVERIFY(!w.listPer->isEnabled());
        QVERIFY(!w.lblAdmin->isHidden());
        // Disabling a list stops only the user; code can still change an item, which is how this
        // reaches the window's own guard.
        w.listPer->item(11)->setCheckState(Qt::Unchecked);
        QCOMPARE(stored("per", "admin"), QString("111111111111"));
        select(w, "bob");
        QVERIFY(w.listPer->isEnabled());
        QVERIFY(w.lblAdmin->isHidden());
    }

    // An operator whose row went after the list was filled: the twelve rights
    // stand unticked, and a tick writes no row.
    void operatorWhoseRowIsGone()
    {
        FrmOp w;
        // Makes admin current, so that selecting bob after the delete is a real change and reads
        // the database again.
        select(w, "admin");
        db->exec("delete from czy where name = 'bob'");
        select(w, "bob");
        QCOMPARE(w.listPer->count(), 12);
        // A missing row differs from a short string: here nothing counts as granted.
        QCOMPARE(ticks(w.listPer), QString(12, '0'));
        QVERIFY(w.listPer->isEnabled() && w.lblAdmin->isHidden());
        w.listPer->item(0)->setCheckState(Qt::Checked);
        // Only admin is left; a count of 2 would mean the tick had inserted bob again.
        QCOMPARE(db->scalar("select count(*) from czy").toInt(), 1);
    }

    // Every password box of these windows, the card key's too, shows "*".
    void passwordBoxesShowStars()
    {
        FrmAddOp add;
        FrmChangeChar change;
        FrmCardset card;
        frmDxLogin sms;
        QStringList masked;
        for (QWidget *window : std::initializer_list<QWidget *>{&add, &change, &card, &sms})
            for (QLineEdit *box : window->findChildren<QLineEdit *>())
                if (box->echoMode() == QLineEdit::Password
                    && box->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, box) == '*')
                    masked << box->objectName();
        // Follows the order of the windows above; a box that lost its masking would be missing
        // here.
        QCOMPARE(masked, QStringList({"txtPwd1", "txtPwd2", "txtOldPwd", "txtNewPwd1", "txtNewPwd2", "txtPwd", "txtPwd"}));
    }

    void addOperator_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pwd1");
        QTest::addColumn<QString>("pwd2");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty name") << "   " << "" << "" << "操作员用户名不能为空！";
        QTest::newRow("passwords differ") << "carol" << "a" << "b" << "两次密码输入不一致！";
        // Both passwords are empty and so agree, leaving the name as the only thing to refuse. BOB
        // clashes with the stored bob.
        QTest::newRow("name taken in other case") << "BOB" << "" << "" << "您输入的操作员用户名已经存在！";
        QTest::newRow("added, trimmed") << "  carol " << "pw" << "pw" << "操作员添加成功！";
        QTest::newRow("empty password") << "dave" << "" << "" << "操作员添加成功！";
    }

    void addOperator()
    {
        QFETCH(QString, name);
        QFETCH(QString, pwd1);
        QFETCH(QString, pwd2);
        QFETCH(QString, message);
        MsgRecorder rec;
        // Queued before the click, because the click returns only once the message has been
        // answered.
        rec.answer();
        FrmAddOp w;
        w.txtName->setText(name);
        w.txtPwd1->setText(pwd1);
        w.txtPwd2->setText(pwd2);
        w.cmdOK->click();
        QCOMPARE(rec.lastText(), message);
        const bool added = message == "操作员添加成功！";
        // Admin and bob make 2; a refused entry must not add a third row.
        QCOMPARE(db->scalar("select count(*) from czy").toInt(), added ? 3 : 2);
        if (!added) return;
        // The row is looked up under the trimmed name, so "  carol " has to be stored as "carol".
        const QString trimmed = name.trimmed();
        QCOMPARE(stored("per", trimmed), QString("111011101000"));
        // The stored text must not be the password itself. With an empty password this check is
        // waived and verify below decides alone.
        QVERIFY(stored("pwd", trimmed) != pwd1 || pwd1.isEmpty());
        QVERIFY(PasswordHash::verify(stored("pwd", trimmed), pwd1));
    }

    // Three attempts on one window: admin is refused, bob is kept after No, and bob is deleted
    // after Yes.
    void deleteOperator()
    {
        FrmOp w;
        MsgRecorder rec;
        rec.answer();
        select(w, "admin");
        w.cmdDel->click();
        QCOMPARE(rec.lastText(), QString("操作员admin为系统自带管理员，不可被删除！"));

        select(w, "bob");
        rec.answer(QMessageBox::No);
        w.cmdDel->click();
        QCOMPARE(rec.shown.last().title, QString("确认"));
        // No is the default, so a hasty Enter deletes nothing.
        QCOMPARE(rec.shown.last().defaultButton, QMessageBox::No);
        QCOMPARE(rec.lastText(), QString("您确实要删除操作员[bob]吗？"));
        QCOMPARE(names(w.listName), QStringList({"admin", "bob"}));

        // Two answers, one for the question and one for the success message that follows it.
        rec.answer(QMessageBox::Yes).answer();
        w.cmdDel->click();
        QCOMPARE(rec.lastText(), QString("删除成功！"));
        QCOMPARE(names(w.listName), QStringList({"admin"}));
        QCOMPARE(w.listPer->count(), 0);
        QCOMPARE(db->scalar("select count(*) from czy where name = 'bob'").toInt(), 0);
    }

    void changePassword_data()
    {
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("new1");
        QTest::addColumn<QString>("new2");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("valid");  // the password that opens the account afterwards
        QTest::newRow("new passwords differ") << "old" << "a" << "b" << "新密码两次输入的不一致！" << false << "old";
        // Differs from the stored password in case only. The window closes after this error,
        // whereas differing new passwords leave it open for another try.
        QTest::newRow("wrong old password") << "OLD" << "new" << "new" << "您输入的旧密码错误！" << true << "old";
        QTest::newRow("changed") << "old" << "new" << "new" << "密码修改成功！" << true << "new";
        QTest::newRow("changed to none") << "old" << "" << "" << "密码修改成功！" << true << "";
    }

    void changePassword()
    {
        QFETCH(QString, old);
        QFETCH(QString, new1);
        QFETCH(QString, new2);
        QFETCH(QString, message);
        QFETCH(bool, closes);
        QFETCH(QString, valid);
        FrmChangeChar w;
        // Without this the window would never be visible, and the check for closing below could
        // not tell the cases apart.
        w.show();
        QCOMPARE(w.txtCzy->text(), QString("bob"));
        QVERIFY(w.txtCzy->isReadOnly());
        MsgRecorder rec;
        rec.answer();
        w.txtOldPwd->setText(old);
        w.txtNewPwd1->setText(new1);
        w.txtNewPwd2->setText(new2);
        w.cmdCh->click();
        QCOMPARE(rec.lastText(), message);
        QCOMPARE(w.isVisible(), !closes);
        // Reads the database and not the window: after a refusal the old password must still fit
        // the stored hash.
        QVERIFY(PasswordHash::verify(stored("pwd", "bob"), valid));
    }
};

// The class with Q_OBJECT sits in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TstOperators)
#include "tst_operators.moc"
