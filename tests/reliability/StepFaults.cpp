#include "StepFaults.h"

#include "Ledger.h"
#include "Postings.h"
#include "db/Engine.h"

#include <QTest>
#include <QWidget>

namespace {

QString stateOf(const QString &dbPath, const Ledger::Openings &openings, QStringList *broken = nullptr)
{
    const FaultVfs::Pause pause;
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

// The texts of the boxes shown beyond those of a posting without faults.
QStringList extraBoxes(const QList<MsgRequest> &shown, QStringList clean)
{
    QStringList texts;
    for (const auto &box : shown)
        if (!clean.removeOne(box.text)) texts << box.text;
    return texts;
}

// How a box says that the posting went through although a later step failed.
const QString kPostingStands = QStringLiteral("，请勿重复操作！\n随后");

} // namespace

void PostingRows()
{
    QTest::addColumn<int>("posting");
    for (int i = 0; i < Postings().size(); ++i) QTest::newRow(qPrintable(Postings()[i].name)) << i;
}

void EveryStepFails(int posting, FaultVfs::Fault fault)
{
    const Posting &p = Postings()[posting];
    // The state before the confirmation and the one a posting leaves, and
    // the boxes a posting shows.
    QString before, posted;
    QStringList clean;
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
        for (const auto &box : boxes.shown) clean << box.text;
    }
    int failed = 0, afterCommit = 0;
    for (int step = 1;; ++step) {
        const QString where = QString("step %1").arg(step);
        Desk desk;
        AnswerEveryBox boxes;
        bool failedPosting = false;
        p.run(desk, [&](QWidget *window, const std::function<void()> &confirm) {
            FaultVfs::failAt(step, fault);
            confirm();
            // Still armed when it has not come: a step after the window may take it.
            if (!FaultVfs::fired()) return;
            QStringList broken;
            const QString after = stateOf(desk.dbPath(), openings, &broken);
            QCOMPARE(broken, QStringList());
            if (after != before) return;
            FaultVfs::failAt(0);
            failedPosting = true;
            ++failed;
            QVERIFY2(errorBoxes(boxes.shown).size() == 1, qPrintable(where + ": " + errorBoxes(boxes.shown).join(" / ")));
            QVERIFY2(window->isVisible(), qPrintable(where + ": the window closed"));
            boxes.shown.clear();
            confirm();
            QCOMPARE(errorBoxes(boxes.shown).join('\n'), QString());
        });
        const bool fired = failedPosting || FaultVfs::fired();
        FaultVfs::failAt(0);
        if (QTest::currentTestFailed()) return;
        QStringList broken;
        COMPARE_STATE(stateOf(desk.dbPath(), openings, &broken), posted, where + ", posted");
        QCOMPARE(broken, QStringList());
        if (!fired) break;
        if (failedPosting) continue;
        // After the commit: nothing reads as a failed posting.
        const QStringList extra = extraBoxes(boxes.shown, clean);
        QVERIFY2(errorBoxes(boxes.shown).isEmpty(), qPrintable(where + ": " + errorBoxes(boxes.shown).join(" / ")));
        for (const QString &text : extra) QVERIFY2(text.contains(kPostingStands), qPrintable(where + ": " + text));
        if (!extra.isEmpty()) ++afterCommit;
    }
    qInfo("%d steps failed the posting, %d after the commit said it stands", failed, afterCommit);
    QVERIFY2(failed >= 1, "no step failed the posting");
    // Every posting but the transfer refreshes the desk or the member list
    // after its commit, and every refresh reads.
    if (fault == FaultVfs::Fault::Read && p.name != "transfer")
        QVERIFY2(afterCommit > 0, "no fault after the commit said that the posting stands");
}
