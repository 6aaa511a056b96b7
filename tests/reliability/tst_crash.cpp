// A child posts random operations through their windows and is killed at
// random moments; after each kill the database opens, passes the engine's
// check and keeps every ledger rule.
#include "Ledger.h"
#include "Postings.h"
#include "TestSupport.h"
#include "db/Engine.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <csignal>
#include <cstdio>

namespace {

const char *kChildFlag = "--post-until-killed";

// The child: posts until it is killed, saying "ready" once the desk is up.
int postUntilKilled(const QString &folder, quint32 seed)
{
    Desk desk(folder);
    AnswerEveryBox boxes;
    QRandomGenerator random(seed);
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        const Posting &p = Postings()[int(random.bounded(quint32(Postings().size())))];
        p.run(desk, [](QWidget *, const std::function<void()> &confirm) { confirm(); });
        boxes.shown.clear();
    }
}

} // namespace

class TstCrash : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void killedWhilePosting()
    {
        TestFolder folder;
        // The seeded desk, with a member to delete and one to move, in this folder.
        {
            Desk seeded;
            QVERIFY(QFile::remove(folder.dbPath()));
            Connection::closeForReal();
            QVERIFY(QFile::copy(seeded.dbPath(), folder.dbPath()));
        }
        Ledger::Openings openings;
        QString seeded;
        {
            Connection conn;
            conn.open(folder.dbPath(), TestFolder::password());
            openings = Ledger::openingsOf(conn);
            seeded = Ledger::dump(conn);
        }
        Connection::closeForReal();
        QRandomGenerator random(QRandomGenerator::global()->generate());
        const quint32 seed = random.generate();
        qInfo("seed %u", seed);
        const int kills = 40;
        int inTransaction = 0;
        for (int round = 0; round < kills; ++round) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QCoreApplication::applicationFilePath(), {kChildFlag, folder.path(), QString::number(seed + round)});
            QVERIFY(child.waitForStarted());
            QVERIFY2(child.waitForReadyRead(30000) && child.readLine().startsWith("ready"), "the child did not start");
            QTest::qSleep(int(random.bounded(20, 400)));
            ::kill(pid_t(child.processId()), SIGKILL);
            QVERIFY(child.waitForFinished(10000));
            if (QFile::exists(folder.dbPath() + "-journal")) ++inTransaction;
            Connection conn;
            conn.open(folder.dbPath(), TestFolder::password());
            const QStringList broken = Ledger::violations(conn, openings);
            QVERIFY2(broken.isEmpty(), qPrintable(QString("after kill %1: %2").arg(round + 1).arg(broken.join("; "))));
            if (round == kills - 1) QVERIFY2(Ledger::dump(conn) != seeded, "nothing was posted");
            conn.close();
            Connection::closeForReal();
        }
        qInfo("%d of %d kills landed inside a write transaction", inTransaction, kills);
    }
};

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == kChildFlag) return postUntilKilled(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toUInt());
    TstCrash test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crash.moc"
