// Times the report windows over one year of records on a database made by gendb:
//   bench_reports <folder> [--runs N] [--only TEXT]
// Prints the median of N runs (after one warm-up) of each report's query over
// the year 2025, with the rows it shows and its budget of 2 s.
#include "BenchSupport.h"
#include "ToolHelp.h"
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

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const QDate First(2025, 1, 1);
const QDate Last(2025, 12, 31);

QString only;  // run only the reports whose description contains it

// Resident memory in MB, from /proc.
double residentMb()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

void report(const char *what, double ms, const QTreeWidget *list)
{
    std::printf("%-44s %9.1f ms  (budget 2000 ms, %s)  %8d rows  %7.0f MB resident\n", what, ms,
                ms < 2000 ? "ok" : "OVER", list->topLevelItemCount(), residentMb());
}

// One report window: set it up, time its query, then let it go.
template <class Window>
void bench(int runs, const char *what, const std::function<void(Window &)> &prepare,
           const std::function<void(Window &)> &query, const std::function<QTreeWidget *(Window &)> &list)
{
    if (!QString::fromUtf8(what).contains(only)) return;
    Window w;
    prepare(w);
    const double ms = timing::medianMs(runs, [&] { query(w); });
    report(what, ms, list(w));
}

template <class Window>
void year(Window &w)
{
    w.dtStart->setDate(First);
    w.dtEnd->setDate(Last);
}

template <class Window>
QTreeWidget *lvTb(Window &w)
{
    return w.lvTb;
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
    std::printf("median of %d runs, records of %s to %s\n", runs, qPrintable(First.toString("yyyy-MM-dd")),
                qPrintable(Last.toString("yyyy-MM-dd")));

    bench<FrmMemXf>(runs, "consumption summary, every member", [](FrmMemXf &w) {
        w.dtStart->setDate(First);
        w.dtEnd->setDate(Last);
    }, [](FrmMemXf &w) { w.cmdSearch_Click(); }, [](FrmMemXf &w) { return w.lvXfjl; });
    bench<FrmMemXf>(runs, "consumption summary, one member", [&](FrmMemXf &w) {
        w.dtStart->setDate(First);
        w.dtEnd->setDate(Last);
        w.txtID->setText(known);
    }, [](FrmMemXf &w) { w.cmdSearch_Click(); }, [](FrmMemXf &w) { return w.lvXfjl; });
    bench<FrmMemXf>(runs, "consumption detail, one member", [&](FrmMemXf &w) {
        w.dtStart2->setDate(First);
        w.dtEnd2->setDate(Last);
        w.txtID2->setText(known);
    }, [](FrmMemXf &w) { w.cmdSearch2_Click(); }, [](FrmMemXf &w) { return w.lvXfmx; });
    bench<FrmMemXf>(runs, "consumption detail, part of a number", [&](FrmMemXf &w) {
        w.dtStart2->setDate(First);
        w.dtEnd2->setDate(Last);
        w.txtID2->setText("A17C");
    }, [](FrmMemXf &w) { w.cmdSearch2_Click(); }, [](FrmMemXf &w) { return w.lvXfmx; });
    bench<FrmMemXf>(runs, "consumption detail, every member", [](FrmMemXf &w) {
        w.dtStart2->setDate(First);
        w.dtEnd2->setDate(Last);
    }, [](FrmMemXf &w) { w.cmdSearch2_Click(); }, [](FrmMemXf &w) { return w.lvXfmx; });
    bench<FrmGoodsXf>(runs, "goods sales and profit", year<FrmGoodsXf>, [](FrmGoodsXf &w) { w.cmdSearch->click(); },
                      lvTb<FrmGoodsXf>);
    bench<FrmYyqk>(runs, "turnover per day", year<FrmYyqk>, [](FrmYyqk &w) { w.cmdSearch1_Click(); },
                   [](FrmYyqk &w) { return w.lvTb1; });
    bench<FrmYyqk>(runs, "turnover per month", [](FrmYyqk &w) {
        w.comY1->setCurrentText("2025");
        w.comM1->setCurrentText("1");
        w.comY2->setCurrentText("2025");
        w.comM2->setCurrentText("12");
    }, [](FrmYyqk &w) { w.cmdSearch2_Click(); }, [](FrmYyqk &w) { return w.lvTb2; });
    bench<FrmCzjl>(runs, "recharges", year<FrmCzjl>, [](FrmCzjl &w) { w.cmdSearch_Click(); }, lvTb<FrmCzjl>);
    bench<FrmJfcx>(runs, "points exchanges", year<FrmJfcx>, [](FrmJfcx &w) { w.cmdSearch_Click(); }, lvTb<FrmJfcx>);
    bench<FrmThjl>(runs, "returns", year<FrmThjl>, [](FrmThjl &w) { w.cmdSearch_Click(); }, lvTb<FrmThjl>);
    bench<FrmZgjl>(runs, "transfers", year<FrmZgjl>, [](FrmZgjl &w) { w.cmdSearch_Click(); }, lvTb<FrmZgjl>);
    bench<FrmRizhi>(runs, "operation log", year<FrmRizhi>, [](FrmRizhi &w) { w.cmdSearch_Click(); },
                    lvTb<FrmRizhi>);
    bench<FrmYuee>(runs, "balances of every member", [](FrmYuee &) {}, [](FrmYuee &w) { w.cmdAll_Click(); },
                   lvTb<FrmYuee>);
    return 0;
}
