// Times the report windows over one year of records on a database made by gendb:
//   bench_reports <folder> [--runs N] [--only TEXT]
// Prints the median of N runs (after one warm-up) of each report's query over
// the year 2025, beside the floor of the same statements stepped raw (every
// column read as text, nothing built), the rows it shows and the resident
// memory; at the end the peak resident memory of the run. The consumption
// report shows its rows a page at a time: its "first rows" are what the
// operator waits for (the click to the first page shown, its first row current
// and, in the summary, that record's goods lines shown), its "all rows" the
// same followed by every further page, as scrolling to the end reads them.
#include "BenchSupport.h"
#include "FrmCzjl.h"
#include "FrmGoodsXf.h"
#include "FrmJfcx.h"
#include "FrmMemXf.h"
#include "FrmRizhi.h"
#include "FrmThjl.h"
#include "FrmYuee.h"
#include "FrmYyqk.h"
#include "FrmZgjl.h"
#include "GenDb.h"
#include "Globals.h"
#include "ReportFrame.h"
#include "ToolHelp.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <vector>

namespace {

const QDate First(2025, 1, 1);
const QDate Last(2025, 12, 31);
const QVariantList Year{"2025-01-01 00:00:00", "2025-12-31 23:59:59"};

QString only;  // run only the reports whose description contains it

void print(const char *what, double ms, double floorMs, int rows)
{
    std::printf("%-50s %8.1f ms  floor %8.1f ms  %5.2f x  %8d rows  %6.0f MB resident\n", what, ms, floorMs,
                ms / floorMs, rows, timing::statusMb("VmRSS"));
}

// One report window: set it up, time its query and the floor of its
// statements, then let it go.
template <class Window>
void bench(int runs, const char *what, const std::function<void(Window &)> &prepare,
           const std::function<void(Window &)> &query, const std::function<ListView *(Window &)> &list,
           const QList<timing::Statement> &floor)
{
    if (!QString::fromUtf8(what).contains(only)) return;
    Window w;
    prepare(w);
    const double ms = timing::medianMs(runs, [&] { query(w); });
    const double floorMs = timing::medianMs(runs, [&] { timing::stepRaw(floor); });
    print(what, ms, floorMs, list(w)->rowCount());
}

// The pages of a consumption list as the window reads them: the first page,
// then each page after the order key of the last record read, PageSize keys a
// page; the member of each card number the list reaches looked up once.
struct Pages {
    QString first;
    QString next;
    QVariantList params;
    QList<int> orderKey;
    int card;  // the position of the card number
};

QVariant columnKey(sqlite3_stmt *stmt, int position)
{
    if (sqlite3_column_type(stmt, position) == SQLITE_INTEGER) return qint64(sqlite3_column_int64(stmt, position));
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, position)));
}

// The floor of a paged list: up to pages pages stepped raw, every column read
// as text, and the member lookup of each new card number stepped raw.
void stepPages(const Pages &p, int pages)
{
    OpenDb();
    QSet<QByteArray> members;
    QVariantList after;
    qint64 bytes = 0;
    for (int page = 0; page < pages; ++page) {
        sqlite3_stmt *stmt = DbConn.prepare(after.isEmpty() ? p.first : p.next);
        int index = 1;
        for (const QVariant &v : p.params + after) bindValue(stmt, index++, v);
        bindValue(stmt, index, ListView::PageSize);
        const int columns = sqlite3_column_count(stmt);
        int keys = 0;
        QVariantList last;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                sqlite3_column_text(stmt, c);
                bytes += sqlite3_column_bytes(stmt, c);
            }
            QVariantList key;
            for (int position : p.orderKey) key << columnKey(stmt, position);
            if (keys == 0 || key != last) {
                ++keys;
                last = key;
            }
            const QByteArray card(reinterpret_cast<const char *>(sqlite3_column_text(stmt, p.card)),
                                  sqlite3_column_bytes(stmt, p.card));
            if (members.contains(card)) continue;
            members.insert(card);
            sqlite3_stmt *member = DbConn.prepare("select name, lv from mber where id = ?");
            bindValue(member, 1, QString::fromUtf8(card));
            while (sqlite3_step(member) == SQLITE_ROW) bytes += sqlite3_column_bytes(member, 0);
            DbConn.release(member);
        }
        DbConn.release(stmt);
        if (keys < ListView::PageSize) break;
        after = last;
    }
    CloseDb();
    // Keeps the reads from being optimised away.
    if (bytes < 0) std::abort();
}

// A consumption list: its first rows and, separately, all its rows, each
// beside its floor. first: the goods lines of the first record, for the summary.
void benchPages(int runs, const QString &what, const std::function<void(FrmMemXf &)> &prepare,
                const std::function<void(FrmMemXf &)> &query, const std::function<ListView *(FrmMemXf &)> &list,
                const Pages &pages, const QString &goodsOfFirst = {})
{
    if (!what.contains(only)) return;
    FrmMemXf w;
    prepare(w);
    QVariantList firstId;
    if (!goodsOfFirst.isEmpty()) {
        query(w);
        if (list(w)->rowCount() > 0) firstId << list(w)->key(0);
    }
    auto goods = [&] {
        if (!firstId.isEmpty()) timing::stepRaw({{goodsOfFirst, firstId}});
    };
    const double firstMs = timing::medianMs(runs, [&] { query(w); });
    const double firstFloor = timing::medianMs(runs, [&] {
        stepPages(pages, 1);
        goods();
    });
    print(qPrintable(what + ": first rows"), firstMs, firstFloor, list(w)->rowCount());
    ListModel *model = list(w)->list();
    const double allMs = timing::medianMs(runs, [&] {
        query(w);
        // As scrolling to the end asks for them: a page at a time.
        for (int rows = -1; rows != model->rowCount();) {
            rows = model->rowCount();
            model->fetchMore({});
        }
    });
    const double allFloor = timing::medianMs(runs, [&] {
        stepPages(pages, std::numeric_limits<int>::max());
        goods();
    });
    print(qPrintable(what + ": all rows"), allMs, allFloor, list(w)->rowCount());
}

template <class Window>
void year(Window &w)
{
    w.dtStart->setDate(First);
    w.dtEnd->setDate(Last);
}

template <class Window>
ListView *lvTb(Window &w)
{
    return w.lvTb;
}

// The statements of the consumption report: the summary and the consumptions
// of a detail page, newest first (time, then record number), and the goods
// lines of the detail's consumptions.
const QString Summary = "select c.ID, c.createtime, c.MberID, c.czkfk, c.xjfk, c.jf, c.czy, c.ps from con c "
                        "where c.createtime between ? and ?";
const QString SummaryAfter = "select c.ID, c.createtime, c.MberID, c.czkfk, c.xjfk, c.jf, c.czy, c.ps from con c "
                             "where c.createtime between ?1 and min(?2, %1)";
const QString Consumptions = "select c.ID, c.createtime, c.MberID from con c where c.createtime between ? and ?";
const QString ConsumptionsAfter = "select c.ID, c.createtime, c.MberID from con c "
                                  "where c.createtime between ?1 and min(?2, %1)";
const QString WithLines = " and exists (select 1 from xiangxi x where x.conid = c.ID)";
const QString Newest = " order by c.createtime desc, c.ID desc limit ?";
// After the row whose time and record number are %1 and %2.
const QString Below = " and (c.createtime < %1 or c.ID < %2) order by c.createtime desc, c.ID desc limit %3";

QString linesOf(const QString &consumptions)
{
    return "select c.createtime, x.spid, x.spmc, c.MberID, x.dj, x.zk, x.zhdj, x.sl, x.je, c.ID from (" +
           consumptions + ") c join xiangxi x on x.conid = c.ID order by c.createtime desc, c.ID desc, x.rowid";
}

// The page after a row of a statement of params values.
QString after(const QString &select, const QString &conditions, int params)
{
    auto n = [params](int i) { return "?" + QString::number(params + i); };
    return select.arg(n(1)) + conditions + Below.arg(n(1), n(2), n(3));
}

// The turnover statements of each period from first to last.
QList<timing::Statement> turnover(const QList<std::pair<QDate, QDate>> &periods)
{
    QList<timing::Statement> statements;
    for (const auto &[first, last] : periods) {
        const QVariantList range = DayRange(first, last);
        statements << timing::Statement{"select czkfk, xjfk from con where createtime between ? and ?", range}
                   << timing::Statement{"select je from thjl where createtime between ? and ?", range};
    }
    return statements;
}

QList<std::pair<QDate, QDate>> days()
{
    QList<std::pair<QDate, QDate>> periods;
    for (QDate d = First; d <= Last; d = d.addDays(1)) periods.append({d, d});
    return periods;
}

QList<std::pair<QDate, QDate>> months()
{
    QList<std::pair<QDate, QDate>> periods;
    for (int m = 1; m <= 12; ++m) periods.append({QDate(2025, m, 1), QDate(2025, m, 1).addMonths(1).addDays(-1)});
    return periods;
}

} // namespace

namespace {
const char Usage[] = "usage: bench_reports <folder made by gendb> [--runs N] [--only TEXT]\n";
}

int main(int argc, char *argv[])
{
    if (ToolHelp::printedOnRequest(argc, argv, Usage)) return 0;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fputs(Usage, stderr);
        return 1;
    }
    int runs = 5;
    for (int i = 2; i + 1 < args.size(); i += 2) {
        if (args[i] == "--runs") runs = std::max(1, args[i + 1].toInt());
        else if (args[i] == "--only") only = args[i + 1];
    }
    timing::useGeneratedDatabase(args[1]);

    const QString known = QString::fromLatin1(GenDb::KnownMemberId);
    std::printf("median of %d runs, records of %s to %s\n", runs, qPrintable(DateText(First)),
                qPrintable(DateText(Last)));

    const QString goods = "select spid, spmc, dj, zk, zhdj, sl, je from xiangxi where conid = ?";
    const auto summary = [](FrmMemXf &w) { w.cmdSearch_Click(); };
    const auto summaryList = [](FrmMemXf &w) { return w.lvXfjl; };
    benchPages(runs, "consumption summary, every member", year<FrmMemXf>, summary, summaryList,
               {Summary + Newest, after(SummaryAfter, {}, 2), Year, {1, 0}, 2}, goods);
    benchPages(runs, "consumption summary, one member", [&](FrmMemXf &w) {
        year(w);
        w.txtID->setText(known);
    }, summary, summaryList,
               {Summary + " and c.MberID = ?" + Newest, after(SummaryAfter, " and c.MberID = ?3", 3),
                Year + QVariantList{known}, {1, 0}, 2},
               goods);
    auto detailYear = [](FrmMemXf &w) {
        w.dtStart2->setDate(First);
        w.dtEnd2->setDate(Last);
    };
    const auto detail = [](FrmMemXf &w) { w.cmdSearch2_Click(); };
    const auto detailList = [](FrmMemXf &w) { return w.lvXfmx; };
    // The detail's card box is always a contains-match.
    auto detailPages = [](const QString &card) {
        const QString like = " and c.MberID like %1 escape '\\'";
        return Pages{linesOf(Consumptions + like.arg("?") + WithLines + Newest),
                     linesOf(after(ConsumptionsAfter, like.arg("?3") + WithLines, 3)),
                     Year + QVariantList{"%" + card + "%"}, {0, 9}, 3};
    };
    benchPages(runs, "consumption detail, one member", [&](FrmMemXf &w) {
        detailYear(w);
        w.txtID2->setText(known);
    }, detail, detailList, detailPages(known));
    benchPages(runs, "consumption detail, part of a number", [&](FrmMemXf &w) {
        detailYear(w);
        w.txtID2->setText("A17C");
    }, detail, detailList, detailPages("A17C"));
    benchPages(runs, "consumption detail, every member", detailYear, detail, detailList, detailPages({}));
    bench<FrmGoodsXf>(runs, "goods sales and profit", year<FrmGoodsXf>, [](FrmGoodsXf &w) { w.cmdSearch->click(); },
                      lvTb<FrmGoodsXf>,
                      {{"select x.spid, x.spmc, x.sl, x.je from con c join xiangxi x on x.conid = c.ID "
                        "where c.createtime between ? and ? order by c.createtime, c.ID",
                        Year}});
    bench<FrmYyqk>(runs, "turnover per day", year<FrmYyqk>, [](FrmYyqk &w) { w.cmdSearch1_Click(); },
                   [](FrmYyqk &w) { return w.lvTb1; }, turnover(days()));
    bench<FrmYyqk>(runs, "turnover per month", [](FrmYyqk &w) {
        w.comY1->setCurrentText("2025");
        w.comM1->setCurrentText("1");
        w.comY2->setCurrentText("2025");
        w.comM2->setCurrentText("12");
    }, [](FrmYyqk &w) { w.cmdSearch2_Click(); }, [](FrmYyqk &w) { return w.lvTb2; }, turnover(months()));
    auto records = [](const QString &select) { return QList<timing::Statement>{{select, Year}}; };
    bench<FrmCzjl>(runs, "recharges", year<FrmCzjl>, [](FrmCzjl &w) { w.cmdSearch_Click(); }, lvTb<FrmCzjl>,
                   records("select createtime, MberID, mbername, mberlb, ssje, Czje, yhsm, czy, ps from czjl "
                           "where createtime between ? and ?"));
    bench<FrmJfcx>(runs, "points exchanges", year<FrmJfcx>, [](FrmJfcx &w) { w.cmdSearch_Click(); }, lvTb<FrmJfcx>,
                   records("select MberID, mbername, mberlb, jf, createtime, czy, ps from dhjl "
                           "where createtime between ? and ?"));
    bench<FrmThjl>(runs, "returns", year<FrmThjl>, [](FrmThjl &w) { w.cmdSearch_Click(); }, lvTb<FrmThjl>,
                   records("select MberID, mbername, mberlb, je, createtime, thfs, czy, ps from thjl "
                           "where createtime between ? and ?"));
    bench<FrmZgjl>(runs, "transfers", year<FrmZgjl>, [](FrmZgjl &w) { w.cmdSearch_Click(); }, lvTb<FrmZgjl>,
                   records("select zcid, zcname, zclv, zrid, zrname, zrlv, je, createtime, czy, ps from zzjl "
                           "where createtime between ? and ?"));
    bench<FrmRizhi>(runs, "operation log", year<FrmRizhi>, [](FrmRizhi &w) { w.cmdSearch_Click(); },
                    lvTb<FrmRizhi>,
                    records("select czy, czlx, cznr, createtime from syslog where createtime between ? and ?"));
    bench<FrmYuee>(runs, "balances of every member", [](FrmYuee &) {}, [](FrmYuee &w) { w.cmdAll_Click(); },
                   lvTb<FrmYuee>, {{"select id, name, ye from mber", {}}});
    std::printf("peak resident memory %.0f MB (budget 400 MB)\n", timing::statusMb("VmHWM"));
    return 0;
}
