// Every write, sync and journal step of each posting fails in turn: the
// database stays as it was, the window says so and stays open, and the retry
// posts exactly once.
#include "FaultVfs.h"
#include "Ledger.h"
#include "Postings.h"
#include "db/Engine.h"

#include <QTest>
#include <QWidget>

namespace {

QString stateOf(const QString &dbPath, const Ledger::Openings &openings, QStringList *broken = nullptr)
{
    Connection::closeForReal();
    Connection conn;
    conn.open(dbPath, QStringLiteral("test-key"));
    if (broken) *broken = Ledger::violations(conn, openings);
    const QString text = Ledger::dump(conn);
    conn.close();
    Connection::closeForReal();
    return text;
}

Ledger::Openings openingsAt(const QString &dbPath)
{
    Connection conn;
    conn.open(dbPath, QStringLiteral("test-key"));
    auto openings = Ledger::openingsOf(conn);
    // The member moving to a new card takes its opening there.
    openings.insert("M9", openings.value("M3"));
    return openings;
}

// The first line where two states differ, for the failure message.
QString firstDifference(const QString &a, const QString &b)
{
    const QStringList x = a.split('\n'), y = b.split('\n');
    for (int i = 0; i < qMax(x.size(), y.size()); ++i)
        if (x.value(i) != y.value(i)) return x.value(i) + "  <>  " + y.value(i);
    return {};
}

#define COMPARE_STATE(actual, expected, what)                                                                   \
    do {                                                                                                       \
        const QString a_ = (actual), e_ = (expected);                                                          \
        QVERIFY2(a_ == e_, qPrintable(QString("%1: %2").arg(what, firstDifference(a_, e_))));                    \
    } while (false)

QStringList errorBoxes(const QList<MsgRequest> &shown)
{
    QStringList texts;
    for (const auto &box : shown)
        if (box.title == QStringLiteral("错误提示")) texts << box.text;
    return texts;
}

} // namespace

class TstFaults : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { FaultVfs::install(); }

    void everyStepFails_data()
    {
        QTest::addColumn<int>("posting");
        for (int i = 0; i < Postings().size(); ++i) QTest::newRow(qPrintable(Postings()[i].name)) << i;
    }
    void everyStepFails()
    {
        QFETCH(int, posting);
        const Posting &p = Postings()[posting];
        // The state before the confirmation and the one a posting leaves.
        QString before, posted;
        Ledger::Openings openings;
        {
            Desk desk;
            openings = openingsAt(desk.dbPath());
            AnswerEveryBox boxes;
            p.run(desk, [&](QWidget *, const std::function<void()> &confirm) {
                before = stateOf(desk.dbPath(), openings);
                confirm();
            });
            QVERIFY(!before.isEmpty());
            QStringList broken;
            posted = stateOf(desk.dbPath(), openings, &broken);
            QCOMPARE(broken, QStringList());
            QCOMPARE(errorBoxes(boxes.shown).join('\n'), QString());
            QVERIFY(posted != before);
        }
        int failed = 0;
        for (int step = 1;; ++step) {
            const QString where = QString("step %1").arg(step);
            Desk desk;
            AnswerEveryBox boxes;
            bool fired = false;
            p.run(desk, [&](QWidget *window, const std::function<void()> &confirm) {
                FaultVfs::failAt(step);
                confirm();
                fired = FaultVfs::fired();
                FaultVfs::failAt(0);
                if (!fired) return;
                QStringList broken;
                const QString after = stateOf(desk.dbPath(), openings, &broken);
                QCOMPARE(broken, QStringList());
                // A step after the commit (the desk's refresh) leaves the posting standing.
                if (after != before) {
                    COMPARE_STATE(after, posted, where + ", after the commit");
                    return;
                }
                ++failed;
                QVERIFY2(errorBoxes(boxes.shown).size() == 1, qPrintable(where + ": " + errorBoxes(boxes.shown).join(" / ")));
                QVERIFY2(window->isVisible(), qPrintable(where + ": the window closed"));
                boxes.shown.clear();
                confirm();
                QCOMPARE(errorBoxes(boxes.shown).join('\n'), QString());
            });
            if (QTest::currentTestFailed()) return;
            QStringList broken;
            COMPARE_STATE(stateOf(desk.dbPath(), openings, &broken), posted, where + ", posted");
            QCOMPARE(broken, QStringList());
            if (!fired) break;
        }
        QVERIFY2(failed >= 3, qPrintable(QString("only %1 steps failed the posting").arg(failed)));
    }
};

QTEST_MAIN(TstFaults)
#include "tst_faults.moc"
