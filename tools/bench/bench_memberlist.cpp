// Times one page of the member list on a database made by gendb:
//   bench_memberlist <folder> [--runs N]
// Prints the median of N runs (after one warm-up) of the first and a late page
// of the plain list, a level filter and a search by part of a name and number.
#include "BenchSupport.h"
#include "Globals.h"
#include "ListView.h"
#include "MemberListPanel.h"
#include "ToolHelp.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
const char Usage[] = "usage: bench_memberlist <folder made by gendb> [--runs N]\n";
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

    MemberListPanel list;
    list.show();
    list.LoadLevels();
    if (list.comLv->count() < 2) {
        std::fprintf(stderr, "bench_memberlist: the database has no levels\n");
        return 1;
    }
    auto query = [&list](const QString &text, int level, int page) {
        return [&list, text, level, page] {
            list.txtIDName->setText(text);
            list.comLv->setCurrentIndex(level);
            list.cmdQuery_Click();
            if (page > 1) {
                list.NowMberListPage = page;
                list.ShowMberList(list.LastSql);
            }
        };
    };
    // The level filter's last page: a late page that exists whatever share of
    // the members the level holds.
    query("", 2, 1)();
    OpenDb();
    const qint64 levelMembers =
        DbConn.scalar("select count(*) from (" + list.LastSql.sql + ")", list.LastSql.params).toLongLong();
    CloseDb();
    const int levelLastPage = int(std::max<qint64>(1, (levelMembers + MemberListPanel::PageSize - 1) / MemberListPanel::PageSize));
    const QByteArray levelLastCase = "level filter, page " + QByteArray::number(levelLastPage);
    struct Case {
        const char *what;
        QString text;
        int level;
        int page;
        double budget;
    };
    const Case cases[] = {
        {"plain list, page 1", "", 0, 1, 20},
        {"plain list, page 1000", "", 0, 1000, 20},
        {"level filter, page 1", "", 2, 1, 20},
        {levelLastCase.constData(), "", 2, levelLastPage, 20},
        {"part of a name", QStringLiteral("王"), 0, 1, 200},
        {"part of a number", "C0DE00", 0, 1, 200},
        {"no match", "zzzz", 0, 1, 200},
    };
    std::printf("median of %d runs; floor: the same count and page queries stepped raw\n", runs);
    for (const Case &c : cases) {
        const double ms = timing::medianMs(runs, query(c.text, c.level, c.page));
        const MemberQuery &last = list.LastSql;
        const int size = MemberListPanel::PageSize;
        const QList<timing::Statement> reads{
            {"select count(*) from (" + last.sql + ")", last.params},
            {last.sql + " limit ? offset ?", last.params + QVariantList{size, qint64(c.page - 1) * size}}};
        const double floorMs = timing::medianMs(runs, [&] { timing::stepRaw(reads); });
        std::printf("%-28s %8.1f ms  floor %7.1f ms  %5.2f x  (budget %4.0f ms, %s)  %d rows shown\n", c.what, ms,
                    floorMs, ms / floorMs, c.budget, ms < c.budget ? "ok" : "OVER", list.lvMber->rowCount());
    }
    return 0;
}
