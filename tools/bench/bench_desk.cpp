// Times the member desk on a database made by gendb:
//   bench_desk <folder> [--runs N]
// Prints the median of N runs (after one warm-up) of showing the known ordinary
// member and the walk-in member, and of the desk search for them (contactless,
// and the magnetic-stripe pattern search for the ordinary member), each beside
// the floor of the same reads stepped raw.
#include "BenchSupport.h"
#include "FrmMain.h"
#include "GenDb.h"
#include "Globals.h"
#include "ToolHelp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

void report(const char *what, double ms, double floorMs, double budgetMs, int consumptions)
{
    std::printf("%-40s %8.1f ms  floor %7.1f ms  %5.2f x  (budget %4.0f ms, %s)  %d consumptions\n", what, ms, floorMs,
                ms / floorMs, budgetMs, ms < budgetMs ? "ok" : "OVER", consumptions);
}

// What ShowMber reads for a member: the first page of each paged list, the
// count and sum of the consumptions, and the goods lines of the newest one.
QList<timing::Statement> deskReads(const QString &id, qint64 newest)
{
    const int page = ListView::PageSize;
    return {{"select * from mber where id = ?", {id}},
            {"select ID, createtime, czkfk, xjfk, jf, czy, ps from con where MberID = ?1 "
             "order by createtime desc, ID desc limit ?2",
             {id, page}},
            {"select count(*), total(case typeof(czkfk) when 'text' then 0 else czkfk end) + "
             "total(case typeof(xjfk) when 'text' then 0 else xjfk end) from con where MberID = ?",
             {id}},
            {"select ID, createtime, ssje, Czje, yhsm, czy, ps from czjl where MberID = ?1 "
             "order by createtime desc, ID desc limit ?2",
             {id, page}},
            {"select ID, txsj, lx, ps, czy from sjtx where MberID = ?", {id}},
            {"select ID, createtime, jf, ps, czy from dhjl where MberID = ?1 order by createtime desc, ID desc limit ?2",
             {id, page}},
            {"select spid, spmc, dj, zk, zhdj, sl, jf, je from xiangxi where conid = ?", {newest}}};
}

// The member's number of consumptions as the desk shows it ("1000次").
int consumptionsShown(const FrmMain &desk)
{
    return desk.lblXfcs->text().chopped(1).toInt();
}

} // namespace

namespace {
const char Usage[] = "usage: bench_desk <folder made by gendb> [--runs N]\n";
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
    const int runs = args.size() > 3 && args[2] == "--runs" ? std::max(1, args[3].toInt()) : 7;
    timing::useGeneratedDatabase(args[1]);
    CardType = 0;

    FrmMain desk;
    desk.show();
    QApplication::processEvents();

    const QString known = QString::fromLatin1(GenDb::KnownMemberId);
    auto show = [&](const QString &id) { return [&desk, id] { desk.ShowMber(id); }; };
    auto search = [&](const QString &id) {
        return [&desk, id] {
            desk.txtMber->setText(id);
            desk.cmdFind_Click();
        };
    };

    const double knownShow = timing::medianMs(runs, show(known));
    if (desk.NowMberID != known) {
        std::fprintf(stderr, "bench_desk: the known member %s is not in this database\n", GenDb::KnownMemberId);
        return 1;
    }
    const int knownCount = consumptionsShown(desk);
    const auto knownReads = deskReads(known, desk.lvInfo->key(0).toLongLong());
    const double knownFloor = timing::medianMs(runs, [&] { timing::stepRaw(knownReads); });
    const double knownSearch = timing::medianMs(runs, search(known));
    const double walkInShow = timing::medianMs(runs, show(WalkInMemberId));
    const int walkInCount = consumptionsShown(desk);
    const auto walkInReads = deskReads(WalkInMemberId, desk.lvInfo->key(0).toLongLong());
    const double walkInFloor = timing::medianMs(runs, [&] { timing::stepRaw(walkInReads); });
    const double walkInSearch = timing::medianMs(runs, search(WalkInMemberId));
    auto withSearch = [](QList<timing::Statement> reads, const timing::Statement &search) {
        reads.prepend(search);
        return reads;
    };
    const double knownSearchFloor = timing::medianMs(runs, [&] {
        timing::stepRaw(withSearch(knownReads, {"select id, name, lv from mber where id = ?", {known}}));
    });
    const double walkInSearchFloor = timing::medianMs(runs, [&] {
        timing::stepRaw(withSearch(walkInReads, {"select id, name, lv from mber where id = ?", {WalkInMemberId}}));
    });

    // Magnetic-stripe mode: the pattern search over every member.
    CardType = 1;
    const double knownPattern = timing::medianMs(runs, search(known));
    CardType = 0;
    const QString pattern = "%" + known + "%";
    const double patternFloor = timing::medianMs(runs, [&] {
        timing::stepRaw(withSearch(knownReads, {"select id, name, lv from mber where id like ? escape '\\' or name like ? "
                                                "escape '\\' or tel = ? limit 14",
                                                {pattern, pattern, known}}));
    });

    std::printf("median of %d runs; floor: the same reads stepped raw, nothing built\n", runs);
    report("ShowMber, ordinary member", knownShow, knownFloor, 25, knownCount);
    report("desk search + display, ordinary member", knownSearch, knownSearchFloor, 25, knownCount);
    // Part of a number or name, like the member list's searches: their budget.
    report("stripe pattern search, ordinary member", knownPattern, patternFloor, 200, knownCount);
    report("ShowMber, walk-in member", walkInShow, walkInFloor, 300, walkInCount);
    report("desk search + display, walk-in member", walkInSearch, walkInSearchFloor, 300, walkInCount);
    return 0;
}
