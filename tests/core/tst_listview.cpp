#include "Export.h"
#include "Globals.h"
#include "ListCells.h"
#include "ListView.h"
#include "SaveFile.h"
#include "ShellOpen.h"
#include "TestSupport.h"
#include "ZipEntry.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <memory>

namespace {

// Consumptions of M1, newest first with the record number as tie-break:
// 6, 4, 3, 2 share one time, so pages of three split them.
const QStringList NewestFirst{"6", "4", "3", "2", "5", "1", "7"};

void addConsumptions(const TestFolder &db)
{
    const QStringList times{"10:00", "12:00", "12:00", "12:00", "11:00", "12:00", "09:00"};
    for (int i = 0; i < times.size(); ++i)
        db.exec("insert into con (ID, MberID, createtime) values (?, 'M1', ?)", {i + 1, "2026-05-01 " + times[i] + ":00"});
    db.exec("insert into con (ID, MberID, createtime) values (8, 'M2', '2026-05-01 12:00:00')");
}

PagedQuery consumptionsOf(const QString &member)
{
    return {"select ID, createtime from con where MberID = ? order by createtime desc, ID desc limit ?",
            "select ID, createtime from con where MberID = ? and (createtime, ID) < (?, ?) "
            "order by createtime desc, ID desc limit ?",
            {member},
            {1, 0},
            [](const Recordset &rs, ListRows &row) {
                row.number(double(rs.whole(0)));
                row.read(rs, 1);
            }};
}

} // namespace

class TstListView : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> db;
    std::unique_ptr<ListView> lv;

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<TestFolder>();
        addConsumptions(*db);
        lv = std::make_unique<ListView>(nullptr, "lvTest",
                                        QList<ListColumn>{{"ID", CellFormat::Number}, {QStringLiteral("时间")}});
        // Room for about two rows: the view asks for no more until it scrolls.
        lv->resize(200, 60);
    }
    void cleanup()
    {
        lv.reset();
        db.reset();
    }

    // The first page at once; scrolling down reaches every row once, in order.
    void scrollingReachesEveryRow()
    {
        lv->setPages(consumptionsOf("M1"), 3);
        QCOMPARE(ColumnTexts(lv.get()), NewestFirst.mid(0, 3));
        QCOMPARE(lv->currentKey(), QVariant(6.0));
        lv->show();
        QCoreApplication::processEvents();
        QCOMPARE(lv->rowCount(), 3);  // nothing more until the operator scrolls
        for (int i = 0; i < 10; ++i) {
            lv->scrollToBottom();
            QCoreApplication::processEvents();
        }
        QCOMPARE(ColumnTexts(lv.get()), NewestFirst);
        QCOMPARE(lv->text(3, 1), QStringLiteral("2026-05-01 12:00:00"));
        QCOMPARE(lv->currentRow(), 0);
    }

    // A page that cannot be read ends the list there and says why.
    void failedPageEndsTheList()
    {
        lv->setPages(consumptionsOf("M1"), 3);
        db->exec("drop table con");
        MsgRecorder rec;
        rec.answer();
        lv->list()->fetchMore({});
        QCOMPARE(rec.shown.size(), 1);
        QVERIFY(!lv->list()->canFetchMore({}));
        QCOMPARE(ColumnTexts(lv.get()), NewestFirst.mid(0, 3));
    }

    // The workbook has every row of a paged list, not only those read so far,
    // or is not written when they cannot be read.
    void exportHasEveryRow()
    {
        QVERIFY(QFile::copy(MBRDESK_RESOURCES_DIR "/m.xlsx", db->path() + "m.xlsx"));
        OperatorRights = "111111111111";
        const QString target = db->path() + "list.xlsx";
        const HookGuard<std::function<QString(const QString &)>> save(SetSaveFileHook, [&](const QString &) { return target; });
        const HookGuard<std::function<void(const QString &)>> open(SetShellOpenHook, [](const QString &) {});
        lv->setPages(consumptionsOf("M1"), 3);
        QVERIFY(ExportToExcel(lv.get(), "t", false));
        QStringList ids;
        const QRegularExpression cell(R"re(<c r="A(\d+)"[^>]*><is><t[^>]*>([^<]*)</t>)re");
        for (const auto &m : cell.globalMatch(QString::fromUtf8(ZipEntry(target, "xl/worksheets/sheet1.xml"))))
            if (m.captured(1).toInt() >= 4) ids << m.captured(2);
        QCOMPARE(ids, NewestFirst);
        QCOMPARE(RowCount(lv.get()), NewestFirst.size());

        // The rest cannot be read: said so, and no workbook of part of the list.
        QVERIFY(QFile::remove(target));
        lv->setPages(consumptionsOf("M1"), 3);
        db->exec("drop table con");
        MsgRecorder rec;
        rec.answer();
        QVERIFY(!ExportToExcel(lv.get(), "t", false));
        QCOMPARE(rec.shown.size(), 1);
        QVERIFY(!QFile::exists(target));
    }
};

QTEST_MAIN(TstListView)
#include "tst_listview.moc"
