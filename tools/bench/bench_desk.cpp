// Times the member desk on a database made by gendb:
//   bench_desk <folder> [--runs N]
// Prints the median of N runs (after one warm-up) of showing the known ordinary
// member and the walk-in member, and of the desk search for them (contactless,
// and the magnetic-stripe pattern search for the ordinary member).
#include "BenchSupport.h"
#include "ToolHelp.h"
#include "FrmMain.h"
#include "GenDb.h"
#include "Globals.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

void report(const char *what, double ms, double budgetMs, int consumptions)
{
    std::printf("%-40s %9.1f ms  (budget %6.0f ms, %s)  %d consumptions\n", what, ms, budgetMs,
                ms < budgetMs ? "ok" : "OVER", consumptions);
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
    const int knownCount = desk.lvInfo->rowCount();
    const double knownSearch = timing::medianMs(runs, search(known));
    const double walkInShow = timing::medianMs(runs, show(WalkInMemberId));
    const int walkInCount = desk.lvInfo->rowCount();
    const double walkInSearch = timing::medianMs(runs, search(WalkInMemberId));

    // Magnetic-stripe mode: the pattern search over every member.
    CardType = 1;
    const double knownPattern = timing::medianMs(runs, search(known));
    CardType = 0;

    std::printf("median of %d runs\n", runs);
    report("ShowMber, ordinary member", knownShow, 50, knownCount);
    report("desk search + display, ordinary member", knownSearch, 50, knownCount);
    // Part of a number or name, like the member list's searches: their budget.
    report("stripe pattern search, ordinary member", knownPattern, 300, knownCount);
    report("ShowMber, walk-in member", walkInShow, 1500, walkInCount);
    report("desk search + display, walk-in member", walkInSearch, 1500, walkInCount);
    return 0;
}
