// A child posts random operations through their windows and is killed at
// random moments; after each kill the database opens, passes the engine's
// check, keeps every ledger rule and holds exactly what the child reported:
// each posting reported done once, none reported failed.
#include "FaultVfs.h"
#include "Ledger.h"
#include "Postings.h"
#include "TestSupport.h"
#include "db/Engine.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace {

const char *kChildFlag = "--post-until-killed";
// The child's planted fault: every committed transaction is lost again.
const char *kLoseCommits = "--lose-commits";

// What the child reports, a line "begin|done|failed POSTING TAG" each, written
// with one write(2) before the operator sees the report: a kill never loses
// the line of a report already made.
class ReportLog {
public:
    explicit ReportLog(const QString &path) : fd_(::open(QFile::encodeName(path), O_WRONLY | O_APPEND | O_CREAT, 0600)) {}
    ~ReportLog() { ::close(fd_); }
    void write(const char *what, int posting, const QString &tag)
    {
        const QByteArray line = QByteArray(what) + ' ' + QByteArray::number(posting) + ' ' + tag.toUtf8() + '\n';
        if (::write(fd_, line.constData(), size_t(line.size())) != line.size()) std::perror("report log");
    }

private:
    int fd_;
};

// The child: posts until it is killed, saying "ready" once the desk is up. A
// posting is reported done when its window closes accepted or says so in an
// information box, and failed when its window stays open.
int postUntilKilled(const QString &folder, quint32 seed, const QString &logPath)
{
    Desk desk(folder);
    AnswerEveryBox boxes;
    ReportLog log(logPath);
    QRandomGenerator random(seed);
    std::printf("ready\n");
    std::fflush(stdout);
    for (int n = 0;; ++n) {
        const int posting = int(random.bounded(quint32(Postings().size())));
        const Posting &p = Postings()[posting];
        desk.tag = p.countTagged.isEmpty() ? QString() : QString("t%1-%2").arg(seed).arg(n);
        bool reported = desk.tag.isEmpty();
        const auto report = [&](const char *what) {
            if (!std::exchange(reported, true)) log.write(what, posting, desk.tag);
        };
        boxes.onShow = [&](const MsgRequest &box) {
            if (box.icon == QMessageBox::Information) report("done");
        };
        p.run(desk, [&](QWidget *window, const std::function<void()> &confirm) {
            if (!reported) log.write("begin", posting, desk.tag);
            QMetaObject::Connection accepted;
            if (auto *dialog = qobject_cast<QDialog *>(window))
                accepted = QObject::connect(dialog, &QDialog::accepted, [&] { report("done"); });
            confirm();
            QObject::disconnect(accepted);
            report("failed");
        });
        boxes.onShow = {};
        boxes.shown.clear();
    }
}

// Where the log and the database disagree: a posting reported done that the
// database does not hold exactly once, one reported failed that it holds, one
// cut short by the kill that it holds more than once. `done` counts the
// postings reported done.
QStringList logBreaches(Connection &conn, const QString &logPath, int *done = nullptr)
{
    QFile file(logPath);
    if (!file.open(QIODevice::ReadOnly)) return {"no report log"};
    QMap<QString, std::pair<int, QByteArray>> outcomes;  // tag: posting, last word
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() == 3) outcomes[QString::fromUtf8(words[2])] = {words[1].toInt(), words[0]};
    }
    QStringList breaches;
    if (done) *done = 0;
    for (auto it = outcomes.cbegin(); it != outcomes.cend(); ++it) {
        const auto &[posting, what] = it.value();
        const int held = conn.scalar(Postings()[posting].countTagged, {it.key()}).toInt();
        const bool kept = what == "done" ? held == 1 : what == "failed" ? held == 0 : held <= 1;
        if (done && what == "done") ++*done;
        if (!kept)
            breaches << QString("%1 %2, reported %3, is there %4 times")
                            .arg(Postings()[posting].name, it.key(), QString::fromLatin1(what))
                            .arg(held);
    }
    return breaches;
}

// The seeded desk, with a member to delete and one to move, in folder.
void seedInto(TestFolder &folder)
{
    Desk seeded;
    QVERIFY(QFile::remove(folder.dbPath()));
    Connection::closeForReal();
    QVERIFY(QFile::copy(seeded.dbPath(), folder.dbPath()));
}

Ledger::Openings openingsOf(const TestFolder &folder, QString *dump = nullptr)
{
    Connection conn;
    conn.open(folder.dbPath(), TestFolder::password());
    const Ledger::Openings openings = Ledger::openingsOf(conn);
    if (dump) *dump = Ledger::dump(conn);
    conn.close();
    Connection::closeForReal();
    return openings;
}

// Starts the child on folder; false when it does not come up.
bool startChild(QProcess &child, const TestFolder &folder, quint32 seed, const QString &logPath, QStringList more = {})
{
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                QStringList{kChildFlag, folder.path(), QString::number(seed), logPath} + more);
    return child.waitForStarted() && child.waitForReadyRead(30000) && child.readLine().startsWith("ready");
}

} // namespace

class TstCrash : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void killedWhilePosting()
    {
        TestFolder folder;
        seedInto(folder);
        if (QTest::currentTestFailed()) return;
        QString seeded;
        const Ledger::Openings openings = openingsOf(folder, &seeded);
        const QString logPath = folder.path() + "/reports.log";
        QRandomGenerator random(QRandomGenerator::global()->generate());
        const quint32 seed = random.generate();
        qInfo("seed %u", seed);
        const int kills = 40;
        int inTransaction = 0, done = 0;
        for (int round = 0; round < kills; ++round) {
            QProcess child;
            QVERIFY2(startChild(child, folder, seed + round, logPath), "the child did not start");
            QTest::qSleep(int(random.bounded(20, 400)));
            ::kill(pid_t(child.processId()), SIGKILL);
            QVERIFY(child.waitForFinished(10000));
            if (QFile::exists(folder.dbPath() + "-journal")) ++inTransaction;
            Connection conn;
            conn.open(folder.dbPath(), TestFolder::password());
            const QString after = QString("after kill %1: ").arg(round + 1);
            const QStringList broken = Ledger::violations(conn, openings);
            QVERIFY2(broken.isEmpty(), qPrintable(after + broken.join("; ")));
            const QStringList breaches = logBreaches(conn, logPath, &done);
            QVERIFY2(breaches.isEmpty(), qPrintable(after + breaches.join("; ")));
            if (round == kills - 1) QVERIFY2(Ledger::dump(conn) != seeded, "nothing was posted");
            conn.close();
            Connection::closeForReal();
        }
        QVERIFY2(done > 0, "no posting was reported done");
        qInfo("%d of %d kills landed inside a write transaction; %d postings reported done", inTransaction, kills, done);
    }

    // The planted fault loses committed postings and keeps every ledger rule:
    // only the report log catches it.
    void logCatchesLostPostings()
    {
        TestFolder folder;
        seedInto(folder);
        if (QTest::currentTestFailed()) return;
        const Ledger::Openings openings = openingsOf(folder);
        const QString logPath = folder.path() + "/reports.log";
        QProcess child;
        QVERIFY2(startChild(child, folder, 1, logPath, {kLoseCommits}), "the child did not start");
        const auto reportedDone = [&logPath] {
            QFile log(logPath);
            return log.open(QIODevice::ReadOnly) ? log.readAll().count("done ") : 0;
        };
        QTest::qWaitFor([&] { return reportedDone() >= 2; }, 30000);
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(10000));
        QVERIFY2(reportedDone() >= 2, "the child reported no postings done");
        Connection conn;
        conn.open(folder.dbPath(), TestFolder::password());
        QCOMPARE(Ledger::violations(conn, openings), QStringList());
        const QStringList breaches = logBreaches(conn, logPath);
        QVERIFY2(!breaches.isEmpty(), "the log check missed the lost postings");
        QVERIFY2(breaches.first().contains("reported done, is there 0 times"), qPrintable(breaches.join("; ")));
        conn.close();
        Connection::closeForReal();
    }
};

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc >= 5 && QByteArray(argv[1]) == kChildFlag) {
        if (argc == 6 && QByteArray(argv[5]) == kLoseCommits) FaultVfs::loseCommits();
        return postUntilKilled(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toUInt(), QString::fromLocal8Bit(argv[4]));
    }
    TstCrash test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crash.moc"
