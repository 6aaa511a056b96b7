// Times the report windows over one year of records on a database made by gendb:
//   bench_reports <folder> [--runs N] [--only TEXT]
// Prints the median of N runs (after one warm-up) of each report's query over
// the year 2025, beside the floor of the same statements stepped raw (every
// column read as text, nothing built), the rows it shows and the resident
// memory; at the end the peak resident memory of the run.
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
#include "ReportFrame.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const QDate First(2025, 1, 1);
const QDate Last(2025, 12, 31);
const QVariantList Year{"2025-01-01 00:00:00", "2025-12-31 23:59:59"};

QString only;  // run only the reports whose description contains it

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
    std::printf("%-40s %8.1f ms  floor %8.1f ms  %5.2f x  %8d rows  %6.0f MB resident\n", what, ms, floorMs,
                ms / floorMs, list(w)->rowCount(), timing::statusMb("VmRSS"));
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

const QString Summary = "select c.ID, c.createtime, c.MberID, c.czkfk, c.xjfk, c.jf, c.czy, c.ps from con c "
                        "where c.createtime between ? and ?";
const QString Detail = "select c.createtime, x.spid, x.spmc, c.MberID, x.dj, x.zk, x.zhdj, x.sl, x.je "
                       "from con c join xiangxi x on x.conid = c.ID where c.createtime between ? and ?";
const QString Newest = " order by c.createtime desc, c.ID desc";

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

    const QString every = "select id, name, lv from mber";
    const QVariantList knownYear = Year + QVariantList{known};
    bench<FrmMemXf>(runs, "consumption summary, every member", year<FrmMemXf>,
                    [](FrmMemXf &w) { w.cmdSearch_Click(); }, [](FrmMemXf &w) { return w.lvXfjl; },
                    {{every, {}}, {Summary + Newest, Year}});
    bench<FrmMemXf>(runs, "consumption summary, one member", [&](FrmMemXf &w) {
        year(w);
        w.txtID->setText(known);
    }, [](FrmMemXf &w) { w.cmdSearch_Click(); }, [](FrmMemXf &w) { return w.lvXfjl; },
                    {{every + " where id = ?", {known}}, {Summary + " and c.MberID = ?" + Newest, knownYear}});
    auto detailYear = [](FrmMemXf &w) {
        w.dtStart2->setDate(First);
        w.dtEnd2->setDate(Last);
    };
    const QString like = " like ? escape '\\'";
    bench<FrmMemXf>(runs, "consumption detail, one member", [&](FrmMemXf &w) {
        detailYear(w);
        w.txtID2->setText(known);
    }, [](FrmMemXf &w) { w.cmdSearch2_Click(); }, [](FrmMemXf &w) { return w.lvXfmx; },
                    {{every + " where id" + like, {"%" + known + "%"}},
                     {Detail + " and c.MberID" + like + Newest, Year + QVariantList{"%" + known + "%"}}});
    bench<FrmMemXf>(runs, "consumption detail, part of a number", [&](FrmMemXf &w) {
        detailYear(w);
        w.txtID2->setText("A17C");
    }, [](FrmMemXf &w) { w.cmdSearch2_Click(); }, [](FrmMemXf &w) { return w.lvXfmx; },
                    {{every + " where id" + like, {"%A17C%"}},
                     {Detail + " and c.MberID" + like + Newest, Year + QVariantList{"%A17C%"}}});
    bench<FrmMemXf>(runs, "consumption detail, every member", detailYear, [](FrmMemXf &w) { w.cmdSearch2_Click(); },
                    [](FrmMemXf &w) { return w.lvXfmx; }, {{every, {}}, {Detail + Newest, Year}});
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
