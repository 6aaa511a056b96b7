// Reminders (birthdays and today's events) and the event editor.
#include "CardRoutes.h"
#include "FrmAddremind.h"
#include "FrmMain.h"
#include "FrmRemind.h"
#include "Globals.h"
#include "ListCells.h"
#include "ListView.h"
#include "MemberToolWindows.h"
#include "Numbers.h"
#include "TestSupport.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// Sorted, so the tests check which rows are listed and not in what order.
QStringList column0(const ListView *lv)
{
    QStringList out = ColumnTexts(lv);
    out.sort();
    return out;
}

// Runs open and reports whether it showed a modal window (closed at once).
bool showsModal(const std::function<void()> &open)
{
    bool shown = false;
    // guard owns the timer and is declared after shown, so it is destroyed first. The timer is
    // gone before the variable that its lambda refers to.
    QObject guard;
    auto *timer = new QTimer(&guard);
    // The timer can fire only while an event loop runs. A modal window runs one inside open(), so
    // the window is found and closed there and open() can return. If open() shows nothing, it
    // returns before any tick and the result is false.
    QObject::connect(timer, &QTimer::timeout, [&shown] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            shown = true;
            modal->close();
        }
    });
    timer->start(10);
    open();
    return shown;
}

} // namespace

class TstRemind : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        RegisterMemberToolWindows();
    }
    // Runs before every test and every data row, because these are globals that a former test may
    // have changed. The windows switch CardRouteMode to RouteNone while they live, and several
    // tests check that RouteDeskSearch is back afterwards. op1 is the operator expected in the czy
    // column.
    void init()
    {
        CardRouteMode = RouteDeskSearch;
        SavedCardRouteMode = RouteNone;
        OperatorName = "op1";
    }

    void birthdays_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("txtian");
        QTest::addColumn<QStringList>("births");  // "id=yyyy-MM-dd"
        QTest::addColumn<QStringList>("listed");
        const QStringList yearEnd{"a=1990-12-29", "b=1990-12-30", "c=1981-12-31", "d=2000-01-01", "e=2000-01-02"};
        // Today counts as the first day: 3 days from 30 December are the 30th, the 31st and 1
        // January, so b, c and d are listed. The birthday on the 29th has passed and the one on 2
        // January is a day too late.
        QTest::newRow("across the year end") << QDate(2025, 12, 30) << "3" << yearEnd << QStringList{"b", "c", "d"};
        // 2.9 counts as 2 days, the 30th and the 31st; rounding up would bring in d.
        QTest::newRow("fraction cut down") << QDate(2025, 12, 30) << "2.9" << yearEnd << QStringList{"b", "c"};
        QTest::newRow("one day: today only") << QDate(2025, 12, 30) << "1" << yearEnd << QStringList{"b"};
        QTest::newRow("no look-ahead") << QDate(2025, 12, 30) << "0" << yearEnd << QStringList{};
        QTest::newRow("not a number") << QDate(2025, 12, 30) << "abc" << yearEnd << QStringList{};
        // Two days from 28 February 2025 are the 28th and 1 March. Somebody born on 29 February
        // must not drop out in a year without that day. Both neighbouring days lie in the span, so
        // this row does not tell which of them is used.
        QTest::newRow("29 February in a common year")
            << QDate(2025, 2, 28) << "2" << QStringList{"a=1992-02-29", "b=1990-03-01", "c=1990-03-02"}
            << QStringList{"a", "b"};
        // b had a birthday the day before today, and the next one is 364 days ahead, so a span of
        // 400 days still reaches it.
        QTest::newRow("a year or more lists everybody")
            << QDate(2025, 3, 1) << "400" << QStringList{"a=1992-02-29", "b=1990-02-28", "c=1990-03-01"}
            << QStringList{"a", "b", "c"};
    }
    void birthdays()
    {
        QFETCH(QDate, today);
        QFETCH(QString, txtian);
        QFETCH(QStringList, births);
        QFETCH(QStringList, listed);
        TestFolder folder;
        folder.exec("update sysinfo set keyvalue = ? where infokey = 'txtian'", {txtian});
        for (const QString &b : births) {
            const QStringList parts = b.split('=');
            // The time is added because csny is stored as date and time in one text.
            folder.exec("insert into mber (id, name, csny) values (?, 'n', ?)", {parts[0], parts[1] + " 00:00:00"});
        }
        FrmRemind w(nullptr, today);
        QCOMPARE(column0(w.lvSr), listed);
        QCOMPARE(w.cmdSr->isEnabled(), ParseNum(txtian) >= 1);
        // The window is never shown, so isVisible() would be false for both lists. isVisibleTo()
        // tells which one would appear: the birthdays if there are some, otherwise the events.
        QCOMPARE(w.lvSr->isVisibleTo(&w), !listed.isEmpty());
        QCOMPARE(w.lvSj->isVisibleTo(&w), listed.isEmpty());
    }

    void birthdayRowsOfAnyStateAndNoDate()
    {
        TestFolder folder;
        // The walk-in member is already in a new database, so its row is updated and not inserted.
        folder.exec("update mber set csny = '1970-05-05 00:00:00' where id = ?", {WalkInMemberId});
        folder.exec("insert into mber (id, name, sex, lv, st, csny) values ('D', '禁用', 2, '金卡', 2, "
                    "'1980-05-06 00:00:00')");
        // A birthday that is null and one that is an empty text both have to be passed over
        // without an error.
        folder.exec("insert into mber (id, name, csny) values ('N1', 'none', null), ('N2', 'empty', '')");
        FrmRemind w(nullptr, QDate(2025, 5, 5));
        // D has its birthday on the day after today and st 2, and is listed all the same. The span
        // is left at the database's own setting, which therefore has to reach at least to
        // tomorrow.
        QCOMPARE(column0(w.lvSr), (QStringList{WalkInMemberId, "D"}));
        const int d = FindRow(w.lvSr, "D");
        QVERIFY(d >= 0);
        // The first cell, the id, is skipped. Sex 2 is shown as 女, and the date appears without
        // its year.
        QCOMPARE(RowTexts(w.lvSr, d).mid(1), (QStringList{"禁用", "女", "金卡", "05月06日"}));
        // The blue text marks the button whose list is in front; the other button has no style at
        // all. Both have to change together on a click.
        QVERIFY(w.cmdSr->styleSheet().contains("color: #0000ff"));
        QVERIFY(w.cmdSj->styleSheet().isEmpty());
        w.cmdSj->click();
        QVERIFY(w.lvSj->isVisibleTo(&w) && !w.lvSr->isVisibleTo(&w));
        QVERIFY(w.cmdSj->styleSheet().contains("color: #0000ff"));
        QVERIFY(w.cmdSr->styleSheet().isEmpty());
    }

    void todaysEvents()
    {
        TestFolder folder;
        // A span of 0 switches the birthdays off, so that the event list comes to the front by
        // itself.
        folder.exec("update sysinfo set keyvalue = '0' where infokey = 'txtian'");
        folder.exec("insert into mber (id, name) values ('M1', '张三')");
        // Groups of three: member, time, note. a and b are the first and the last second of 4
        // March and belong to the day; x is one second too early and y falls on the next midnight.
        const QVariantList rows{"M1", "2025-03-04 00:00:00", "a", "M1", "2025-03-04 23:59:59", "b",
                                "GONE", "2025-03-04 12:00:00", "c", "M1", "2025-03-03 23:59:59", "x",
                                "M1", "2025-03-05 00:00:00", "y"};
        for (int i = 0; i < rows.size(); i += 3)
            folder.exec("insert into sjtx (MberID, txsj, lx, ps) values (?, ?, '类型', ?)",
                        {rows[i], rows[i + 1], rows[i + 2]});
        FrmRemind w(nullptr, QDate(2025, 3, 4));
        QVERIFY(!w.cmdSr->isEnabled());
        QCOMPARE(w.lvSj->rowCount(), 3);
        QStringList cells;
        for (int i = 0; i < 3; ++i) cells << RowTexts(w.lvSj, i).join('|');
        cells.sort();
        // The event of GONE, who has no member row, stays in the list with an empty name. An inner
        // join would lose it.
        QCOMPARE(cells, (QStringList{"GONE||类型|c", "M1|张三|类型|a", "M1|张三|类型|b"}));
        QVERIFY(w.lvSj->isVisibleTo(&w));
        // Events alone are enough for a reminder, even with the birthdays switched off.
        QVERIFY(w.HasReminders());
    }

    void routeAndStartupChoice()
    {
        TestFolder folder;
        // The windows below are opened without a date, so the event is stamped with the present
        // time to be due today.
        folder.exec("insert into sjtx (MberID, txsj, ps) values ('M1', ?, 'due')",
                    {DateTimeText(QDateTime::currentDateTime())});
        {
            FrmRemind w;
            // Opening the window sets the route to RouteNone, and closing it with reject() has to
            // bring back the one from init().
            QCOMPARE(CardRouteMode, int(RouteNone));
            QVERIFY(w.chkShow->isChecked());
            w.chkShow->setChecked(false);
            w.reject();
            QCOMPARE(CardRouteMode, int(RouteDeskSearch));
        }
        QCOMPARE(folder.scalar("select keyvalue from sysinfo where infokey = 'showtx'").toString(), QString("no"));
        // Switched off: the start-up offer stays hidden although something is due.
        QVERIFY(!showsModal([] { Open::FrmRemind(nullptr, {.atStartup = true}); }));
        // A start-up call that shows nothing must leave the stored choice alone.
        QCOMPARE(folder.scalar("select keyvalue from sysinfo where infokey = 'showtx'").toString(), QString("no"));
        // Its button shows it anyway.
        QVERIFY(showsModal([] { Open::FrmRemind(nullptr, {}); }));
        // With the choice back on and the event still due, the start-up call has to show the
        // window.
        folder.exec("update sysinfo set keyvalue = 'yes' where infokey = 'showtx'");
        QVERIFY(showsModal([] { Open::FrmRemind(nullptr, {.atStartup = true}); }));
        // Now the choice is on but nothing is due: no events, and a birthday span of 0. The
        // start-up call stays silent and does not change the setting.
        folder.exec("delete from sjtx");
        folder.exec("update sysinfo set keyvalue = '0' where infokey = 'txtian'");
        QVERIFY(!showsModal([] { Open::FrmRemind(nullptr, {.atStartup = true}); }));
        QCOMPARE(folder.scalar("select keyvalue from sysinfo where infokey = 'showtx'").toString(), QString("yes"));
        QCOMPARE(CardRouteMode, int(RouteDeskSearch));
    }

    // A failed read never switches the start-up display off.
    void failedReadKeepsTheStartupChoice_data()
    {
        QTest::addColumn<QString>("broken");
        QTest::addColumn<QString>("settings");  // where the settings are afterwards
        QTest::newRow("the events cannot be read") << "drop table sjtx" << "sysinfo";
        // The table is renamed and not dropped, so that its showtx value can still be read
        // afterwards under the new name.
        QTest::newRow("the settings cannot be read") << "alter table sysinfo rename to gone" << "gone";
    }
    void failedReadKeepsTheStartupChoice()
    {
        QFETCH(QString, broken);
        QFETCH(QString, settings);
        TestFolder folder;
        folder.exec(broken);
        MsgRecorder rec;
        // One answer covers the box at the opening. If the close brought up a box too, the count
        // of 2 below would no longer hold.
        rec.answer();
        {
            FrmRemind w;
            w.reject();
        }
        rec.answer();
        Open::FrmRemind(nullptr, {.atStartup = true});
        // One box each at the opening, none at the close.
        QCOMPARE(rec.shown.size(), 2);
        QCOMPARE(rec.shown[0].title, QString("错误提示"));
        QCOMPARE(folder.scalar("select keyvalue from " + settings + " where infokey = 'showtx'").toString(),
                 QString("yes"));
        // The route has to be restored even when the read failed.
        QCOMPARE(CardRouteMode, int(RouteDeskSearch));
    }

    void addEvent_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("written");
        QTest::newRow("listed type") << "欠款未付" << "还差 20 元" << true;
        QTest::newRow("type of its own") << "自定义" << "x" << true;
        QTest::newRow("type left empty") << "" << "x" << true;
        // Only a text of no length is refused; a single blank is accepted and stored as it is.
        QTest::newRow("a blank is a text") << "欠款未付" << " " << true;
        QTest::newRow("empty text refused") << "欠款未付" << "" << false;
    }
    void addEvent()
    {
        QFETCH(QString, type);
        QFETCH(QString, text);
        QFETCH(bool, written);
        TestFolder folder;
        FrmMain main;
        // The editor is not told which member it works for. The new event is expected under
        // NowMberID of the main window, so main has to stay alive through the click on OK.
        main.NowMberID = "M1";
        MsgRecorder rec;
        if (!written) rec.answer();
        FrmAddremind w;
        QCOMPARE(CardRouteMode, int(RouteNone));
        QCOMPARE(w.windowTitle(), QString("增加事件"));
        // -1 stands for a new event; the edit tests pass 0 together with the ID of the row.
        w.SetMode(-1);
        w.dtTime->setDateTime(QDateTime(QDate(2025, 7, 8), QTime(9, 10, 11)));
        // The type box opens empty; left so, the event has no type.
        QCOMPARE(w.comLx->currentText(), QString());
        if (!type.isEmpty()) w.comLx->setEditText(type);
        w.txtPs->setText(text);
        w.cmdOK->click();
        QCOMPARE(w.IsOK, written);
        QCOMPARE(rec.texts(), written ? QStringList{} : QStringList{"说明不能为空！"});
        QCOMPARE(folder.scalar("select count(*) from sjtx").toInt(), written ? 1 : 0);
        if (written) {
            // In SQLite, joining with || gives null as soon as one part is null. The row with an
            // empty type therefore also proves that lx is stored as an empty text: M1|2025-07-08
            // 09:10:11||op1|x.
            QCOMPARE(folder.scalar("select MberID || '|' || txsj || '|' || lx || '|' || czy || '|' || ps from sjtx")
                         .toString(),
                     QString("M1|2025-07-08 09:10:11|%1|op1|%2").arg(type, text));
            QCOMPARE(w.result(), int(QDialog::Accepted));
        }
    }

    void editEvent()
    {
        TestFolder folder;
        folder.exec("insert into sjtx (MberID, txsj, lx, czy, ps) values ('M2', '2024-01-02 03:04:05', '欠款未付', "
                    "'old', '旧')");
        const qint64 id = folder.scalar("select ID from sjtx").toLongLong();
        FrmMain main;
        // A different member is current in the main window. Saving an edited event must keep its
        // own member, M2.
        main.NowMberID = "OTHER";
        OnNextModal([](QWidget *modal) {
            auto *w = qobject_cast<FrmAddremind *>(modal);
            QVERIFY(w);
            QCOMPARE(w->windowTitle(), QString("修改事件"));
            QCOMPARE(w->dtTime->dateTime(), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
            QCOMPARE(w->comLx->currentText(), QString("欠款未付"));
            QCOMPARE(w->txtPs->text(), QString("旧"));
            w->txtPs->setText("新");
            w->cmdOK->click();
        });
        QCOMPARE(Open::FrmAddremind(nullptr, {.mode = 0, .id = id}), true);
        // Only the text was edited, yet czy changes from old to op1: the operator who saves takes
        // over the event.
        QCOMPARE(folder.scalar("select MberID || '|' || txsj || '|' || czy || '|' || ps from sjtx").toString(),
                 QString("M2|2024-01-02 03:04:05|op1|新"));
        QCOMPARE(CardRouteMode, int(RouteDeskSearch));
    }

    void editOfAVanishedEvent()
    {
        TestFolder folder;
        MsgRecorder rec;
        rec.answer();
        FrmAddremind w;
        // The table is empty, so no row has ID 999. Saving must report this and must not turn the
        // edit into an insert.
        w.SetMode(0, 999);
        w.txtPs->setText("x");
        w.cmdOK->click();
        QCOMPARE(rec.texts(), QStringList{"此事件已不存在！"});
        QVERIFY(!w.IsOK);
        QCOMPARE(folder.scalar("select count(*) from sjtx").toInt(), 0);
    }
};

QTEST_MAIN(TstRemind)
#include "tst_remind.moc"
