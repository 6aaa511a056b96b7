// Receipts and sheets printed through a real print queue: a cupsd of the
// test's own (private configuration, socket and spool) with a cups-pdf queue.
// It runs in a mount namespace whose /etc/cups is the test's folder, so that
// cups-pdf reads the test's configuration and writes its PDFs, spool and log
// there: nothing of the machine's printing is touched.
#include "Export.h"
#include "Globals.h"
#include "ShellOpen.h"
#include "TestSupport.h"
#include "Ticket.h"

#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <csignal>
#include <unistd.h>

namespace {

const QString Queue = QStringLiteral("Receipt_PDF");
const QString CupsPdfBackend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");
const QString CupsPdfPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");

bool writeFile(const QString &path, const QString &text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) >= 0;
}

QString readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A cupsd in the foreground in a process group of its own; stop() ends the
// group (cupsd, its filters and backends), also when a test failed.
class CupsServer {
public:
    ~CupsServer() { stop(); }

    // Empty when the server runs with the queue as its default; else why not.
    QString start()
    {
        if (geteuid() != 0) return "the cups-pdf backend runs only for a cupsd started as root";
        for (const QString &tool : {QStringLiteral("cupsd"), QStringLiteral("lpadmin"), QStringLiteral("lpstat"),
                                    QStringLiteral("pdftotext"), QStringLiteral("unshare")})
            if (QStandardPaths::findExecutable(tool, {"/usr/sbin", "/usr/bin", "/sbin", "/bin"}).isEmpty())
                return tool + " is not installed";
        if (!QFile::exists(CupsPdfBackend) || !QFile::exists(CupsPdfPpd)) return "cups-pdf is not installed";
        if (!dir_.isValid()) return "no temporary folder";
        // Filters run as the lp user: every folder on their way must be open to them.
        QFile::setPermissions(dir_.path(), QFileDevice::Permissions(0x7755));
        for (const char *sub : {"etc", "spool", "cache", "state", "log", "tmp", "pdf-out", "pdf-spool", "pdf-log"}) {
            QDir().mkpath(path(sub));
            QFile::setPermissions(path(sub), QFileDevice::Permissions(0x7777));
        }
        const QString files = QStringLiteral(
                                  "ServerRoot %1\nRequestRoot %2\nTempDir %3\nCacheDir %4\nStateDir %5\n"
                                  "ErrorLog %6/error_log\nAccessLog %6/access_log\nPageLog %6/page_log\n"
                                  "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\nSystemGroup root\nSandboxing Relaxed\n")
                                  .arg(path("etc"), path("spool"), path("tmp"), path("cache"), path("state"), path("log"));
        const QString server = QStringLiteral("Listen %1\nBrowsing No\nWebInterface No\nLogLevel info\nPreserveJobFiles Yes\n"
                                              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n")
                                   .arg(socket());
        const QString cupsPdf = QStringLiteral("Out %1\nAnonDirName %1\nSpool %2\nLog %3\nUserUMask 0022\nGrp root\n")
                                    .arg(path("pdf-out"), path("pdf-spool"), path("pdf-log"));
        if (!writeFile(path("etc/cups-files.conf"), files) || !writeFile(path("etc/cupsd.conf"), server)
            || !writeFile(path("etc/cups-pdf.conf"), cupsPdf))
            return "cannot write the configuration";

        // cups-pdf reads /etc/cups/cups-pdf.conf and nothing else: inside the
        // namespace that is the test's own file.
        const QString script = QStringLiteral(
                                   "mount --bind %1 /etc/cups && exec cupsd -f -c %1/cupsd.conf -s %1/cups-files.conf")
                                   .arg(path("etc"));
        cupsd_.setProcessChannelMode(QProcess::MergedChannels);
        cupsd_.setChildProcessModifier([] { setpgid(0, 0); });
        cupsd_.start("unshare", {"--mount", "--propagation", "private", "sh", "-c", script});
        if (!cupsd_.waitForStarted(5000)) return "cannot start unshare: " + cupsd_.errorString();
        group_ = cupsd_.processId();
        qputenv("CUPS_SERVER", socket().toLocal8Bit());
        QElapsedTimer clock;
        clock.start();
        while (!run("lpstat", {"-r"}).contains("is running")) {
            if (cupsd_.state() == QProcess::NotRunning || clock.elapsed() > 10000) {
                const QString why = "cupsd did not start: " + QString::fromLocal8Bit(cupsd_.readAll()).trimmed() + " "
                                    + readFile(path("log/error_log")).right(500);
                stop();
                return why;
            }
            QTest::qWait(50);
        }
        run("lpadmin", {"-p", Queue, "-E", "-v", "cups-pdf:/", "-P", CupsPdfPpd});
        run("lpadmin", {"-d", Queue});
        if (!run("lpstat", {"-d"}).contains(Queue)) return "cannot add the cups-pdf queue";
        return {};
    }

    void stop()
    {
        if (group_ <= 0) return;
        ::kill(-group_, SIGTERM);
        if (!cupsd_.waitForFinished(5000)) ::kill(-group_, SIGKILL);
        cupsd_.waitForFinished(2000);
        // Filters that outlived cupsd belong to the same group.
        ::kill(-group_, SIGKILL);
        group_ = 0;
    }

    QString path(const QString &sub) const { return dir_.path() + "/" + sub; }
    QString socket() const { return path("cups.sock"); }

    // Output of a CUPS tool run against this server.
    static QString run(const QString &tool, const QStringList &args)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(tool, args);
        p.waitForFinished(20000);
        return QString::fromLocal8Bit(p.readAll());
    }

    // Jobs cupsd has taken, finished or not.
    int jobCount() const { return int(run("lpstat", {"-W", "all", "-o", Queue}).count('\n')); }

    // Waits until cupsd has finished every job and cups-pdf has written a PDF
    // for each; the texts of the documents of the jobs printed since the last
    // call, oldest first (fewer than n when not all of them came through).
    // The texts are read from the documents as the queue took them: cups-pdf's
    // PostScript round trip keeps the glyphs but not always which characters
    // they are (ghostscript turns some font subsets into Type 3 fonts).
    QStringList waitForJobs(int n)
    {
        QElapsedTimer clock;
        clock.start();
        QStringList printed;
        while (clock.elapsed() < 60000) {
            printed = QDir(path("pdf-out")).entryList({"*.pdf"}, QDir::Files);
            if (printed.size() >= n && run("lpstat", {"-o", Queue}).trimmed().isEmpty()) break;
            QTest::qWait(100);
        }
        for (const QString &file : printed) QFile::remove(path("pdf-out/" + file));
        // The spooled documents, d<job>-001, kept by PreserveJobFiles.
        const QStringList documents = QDir(path("spool")).entryList({"d*-001"}, QDir::Files, QDir::Name);
        QStringList texts;
        for (const QString &document : documents.mid(seenDocuments_, printed.size())) {
            QProcess p;
            p.start("pdftotext", {"-layout", path("spool/" + document), "-"});
            p.waitForFinished(20000);
            texts << QString::fromUtf8(p.readAllStandardOutput());
        }
        seenDocuments_ = int(documents.size());
        return texts;
    }

private:
    QTemporaryDir dir_;
    QProcess cupsd_;
    pid_t group_ = 0;
    int seenDocuments_ = 0;
};

// The lines of a text that carry something, without their margins.
QStringList printedLines(const QString &text)
{
    QStringList lines;
    for (const QString &line : text.split('\n'))
        if (!line.trimmed().isEmpty()) lines << line.trimmed();
    return lines;
}

} // namespace

class TstCupsPrint : public QObject {
    Q_OBJECT

    CupsServer cups;
    TestFolder *folder = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        const QString why = cups.start();
        if (!why.isEmpty()) QSKIP(qPrintable("no print queue of the test's own: " + why));
    }
    void cleanupTestCase() { cups.stop(); }

    void init()
    {
        folder = new TestFolder;
        PrinterName = Queue;
        TicketTitle1 = QStringLiteral("Velmora旗舰店");
        TicketTitle2 = "Tel 400-000-0000";
        TicketFoot1 = QStringLiteral("谢谢惠顾");
        TicketFoot2 = QStringLiteral("欢迎再次光临");
        TicketCopies = 1;
    }
    void cleanup() { delete folder; }

    // The receipt arrives once per copy, its lines in order.
    void receiptOncePerCopy()
    {
        TicketCopies = 2;
        const QString body = QStringLiteral("会员卡号 0000A1B2C3D4\n会员姓名 张三\n消费金额 12.5元\n本次积分 12\n");
        const QDateTime before = QDateTime::currentDateTime();
        {
            MsgRecorder rec;
            PrintTicket(body);
            QVERIFY(rec.shown.isEmpty());
        }
        const QStringList receipts = cups.waitForJobs(2);
        QCOMPARE(receipts.size(), 2);
        for (const QString &receipt : receipts) {
            const QStringList lines = printedLines(receipt);
            // The date line, after the second separator, is the time of printing.
            const int dateLine = int(lines.lastIndexOf(QString(28, '-'))) + 1;
            const QDateTime printed = StoredDateTime(lines.value(dateLine));
            QVERIFY2(printed >= before.addSecs(-1) && printed <= QDateTime::currentDateTime(), qPrintable(receipt));
            QCOMPARE(lines, printedLines(TicketText(body, printed)));
        }
    }

    // Letter case counts in the printer's name: the message, and no job.
    void caseDifferingQueueName()
    {
        PrinterName = Queue.toLower();
        const int jobs = cups.jobCount();
        MsgRecorder rec;
        rec.answer();
        PrintTicket(QStringLiteral("消费金额：1元\n"));
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("系统设置选择的打印机不存在，无法打印小票！")});
        QCOMPARE(cups.jobCount(), jobs);
    }

    // The sheet print of a list goes to the same queue, the system's default.
    void sheetPrint()
    {
        QVERIFY(QFile::copy(MBRDESK_RESOURCES_DIR "/m.xlsx", folder->path() + "m.xlsx"));
        OperatorRights = "111111111111";
        QTreeWidget list;
        list.setHeaderLabels({QStringLiteral("卡号"), QStringLiteral("姓名"), QStringLiteral("余额")});
        list.addTopLevelItem(new QTreeWidgetItem(QStringList{"0000A1B2C3D4", QStringLiteral("张三"), QStringLiteral("12.5元")}));
        {
            HookGuard shell(SetShellOpenHook, [](const QString &) {});
            OnNextModal([](QWidget *preview) { static_cast<QDialog *>(preview)->reject(); });
            MsgRecorder rec;
            QVERIFY(ExportToExcel(&list, QStringLiteral("会员列表"), true));
        }
        const QStringList sheets = cups.waitForJobs(1);
        QCOMPARE(sheets.size(), 1);
        const QStringList lines = printedLines(sheets.first());
        QVERIFY2(lines.size() == 3, qPrintable(sheets.first()));
        QCOMPARE(lines.at(0), QStringLiteral("会员列表"));
        QCOMPARE(lines.at(1).split(QRegularExpression("\\s+")), (QStringList{QStringLiteral("卡号"), QStringLiteral("姓名"), QStringLiteral("余额")}));
        QCOMPARE(lines.at(2).split(QRegularExpression("\\s+")), (QStringList{"0000A1B2C3D4", QStringLiteral("张三"), QStringLiteral("12.5元")}));
    }
};

QTEST_MAIN(TstCupsPrint)
#include "tst_cupsprint.moc"
