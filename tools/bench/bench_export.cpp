// Exports a generated list to a workbook, as the report windows do:
//   bench_export [--rows N]
// Prints the time of the export and the resident memory before it and at its
// peak (VmHWM), so that the export's own share shows beside the list's. The
// rows default to the most a sheet takes below the title and headers.
#include "BenchSupport.h"
#include "DeployConfig.h"
#include "Export.h"
#include "Globals.h"
#include "ListView.h"
#include "MsgBox.h"
#include "ProgramFolder.h"
#include "SaveFile.h"
#include "ShellOpen.h"
#include "ToolHelp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace {
const char Usage[] = "usage: bench_export [--rows N]\n";

// A consumption detail: card, name, goods, quantity, price, amount, operator and time.
const QList<ListColumn> DetailColumns{{"卡号"}, {"姓名", CellFormat::Text, true}, {"商品", CellFormat::Text, true},
                                      {"数量", CellFormat::Number}, {"单价", CellFormat::Yuan}, {"金额", CellFormat::Yuan},
                                      {"操作员", CellFormat::Text, true}, {"时间"}};

ListRows detailRows(ListRows list, int rows)
{
    for (int i = 0; i < rows; ++i) {
        list.text(QString::asprintf("%012d", 100000 + i % 100000));
        list.text(QStringLiteral("会员%1").arg(i % 5000));
        list.text(QStringLiteral("商品%1").arg(i % 800));
        list.number(1 + i % 7);
        list.number(2.5 + i % 40);
        list.number((1 + i % 7) * (2.5 + i % 40));
        list.text(QStringLiteral("操作员%1").arg(i % 6));
        list.text(QString::asprintf("2026-%02d-%02d %02d:%02d:%02d", 1 + i % 12, 1 + i % 28, i % 24, i % 60, i % 59));
    }
    return list;
}
} // namespace

int main(int argc, char *argv[])
{
    if (ToolHelp::printedOnRequest(argc, argv, Usage)) return 0;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rows = args.size() > 2 && args[1] == "--rows" ? std::max(1, args[2].toInt()) : 1048573;

    QTemporaryDir folder;
    if (!folder.isValid() || !QFile::copy(ProgramFolder::resource("m.xlsx"), folder.filePath("m.xlsx"))) {
        std::fprintf(stderr, "bench_export: cannot prepare a program folder with m.xlsx\n");
        return 1;
    }
    qputenv("MBRDESK_HOME", folder.path().toLocal8Bit());
    DeployConfig::reload();
    OperatorRights = "111111111111";
    const QString target = folder.filePath("detail.xlsx");
    SetSaveFileHook([&target](const QString &) { return target; });
    SetShellOpenHook([](const QString &) {});
    QString refusal;
    SetMsgHook([&refusal](const MsgRequest &box) {
        refusal = box.text;
        return QMessageBox::Ok;
    });

    ListView list(nullptr, "lvDetail", DetailColumns);
    list.setRows(detailRows(list.newRows(), rows));
    const double before = timing::statusMb("VmHWM");
    QElapsedTimer clock;
    clock.start();
    const bool done = ExportToExcel(&list, QStringLiteral("消费明细"), false);
    const double ms = clock.nsecsElapsed() / 1e6;
    if (!done || !QFileInfo(target).isFile()) {
        std::fprintf(stderr, "bench_export: the export failed: %s\n", qPrintable(refusal));
        return 1;
    }
    std::printf("export of %d rows: %.0f ms, workbook %.1f MB\n", rows, ms, QFileInfo(target).size() / 1048576.0);
    std::printf("peak resident memory: %.0f MB with the list filled, %.0f MB after the export\n", before,
                timing::statusMb("VmHWM"));
    return 0;
}
