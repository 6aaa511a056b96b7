#include "Export.h"
#include "Globals.h"
#include "PdfPrinters.h"
#include "SaveFile.h"
#include "SheetPages.h"
#include "ShellOpen.h"
#include "TestSupport.h"
#include "Workbook.h"
#include "ZipEntry.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTreeWidget>
#include <QXmlStreamReader>

#include <zip.h>

namespace {

struct Cell {
    QString type;
    int style = 0;
    QString text;
    bool formula = false;
};

// The cells of the first sheet by name ("C1").
QMap<QString, Cell> sheetCells(const QString &path)
{
    QMap<QString, Cell> cells;
    QXmlStreamReader xml(ZipEntry(path, "xl/worksheets/sheet1.xml"));
    QString current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == u"c") {
            current = xml.attributes().value("r").toString();
            cells[current].type = xml.attributes().value("t").toString();
            cells[current].style = xml.attributes().value("s").toInt();
        } else if (xml.name() == u"t") {
            cells[current].text += xml.readElementText();
        } else if (xml.name() == u"f") {
            cells[current].formula = true;
        }
    }
    return cells;
}

// The font and alignment of a cell format, e.g. "宋体 20 bold center".
QString formatOf(const QString &path, int index)
{
    QXmlStreamReader xml(ZipEntry(path, "xl/styles.xml"));
    QStringList fonts;      // "name size[ bold]"
    QList<QStringList> xfs; // font index, alignment
    QStringView section;
    QString name, size, bold;
    while (!xml.atEnd()) {
        xml.readNext();
        const auto a = xml.attributes();
        if (xml.isEndElement() && xml.name() == u"font") fonts << QString(name + " " + size + bold);
        if (!xml.isStartElement()) continue;
        if (xml.name() == u"fonts" || xml.name() == u"cellXfs" || xml.name() == u"cellStyleXfs") section = xml.name();
        if (xml.name() == u"font") name.clear(), size.clear(), bold.clear();
        if (xml.name() == u"name") name = a.value("val").toString();
        if (xml.name() == u"sz") size = a.value("val").toString();
        if (xml.name() == u"b") bold = " bold";
        if (section == u"cellXfs" && xml.name() == u"xf") xfs << QStringList{a.value("fontId").toString(), ""};
        if (section == u"cellXfs" && xml.name() == u"alignment") xfs.last()[1] = a.value("horizontal").toString();
    }
    if (index < 0 || index >= xfs.size()) return {};
    return fonts.value(xfs.at(index).at(0).toInt()) + " " + xfs.at(index).at(1);
}

QString fileText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class TstExport : public QObject {
    Q_OBJECT

    TestFolder *folder = nullptr;
    QTreeWidget *list = nullptr;
    QStringList opened;
    QStringList dialogAnswers;
    int dialogs = 0;

    void copyTemplate() { QVERIFY(QFile::copy(MBRDESK_RESOURCES_DIR "/m.xlsx", folder->path() + "m.xlsx")); }

private slots:
    void init()
    {
        folder = new TestFolder(false);
        copyTemplate();
        OperatorRights = "111111111111";
        list = new QTreeWidget;
        list->setHeaderLabels({QStringLiteral("卡号"), QStringLiteral("姓名"), QStringLiteral("余额"), QStringLiteral("折扣")});
        list->addTopLevelItem(new QTreeWidgetItem(QStringList{"000000000000", QStringLiteral("散客"), QStringLiteral("10元"), "100%"}));
        list->addTopLevelItem(new QTreeWidgetItem(QStringList{"=1+1", QStringLiteral("  张三 "), QStringLiteral("-0.5元"), "1E3"}));
        list->addTopLevelItem(new QTreeWidgetItem(QStringList{"A1B2C3", QStringLiteral("李四")}));
        opened.clear();
        dialogAnswers.clear();
        dialogs = 0;
        SetShellOpenHook([this](const QString &target) { opened << target; });
        SetSaveFileHook([this](const QString &) {
            ++dialogs;
            return dialogAnswers.isEmpty() ? QString() : dialogAnswers.takeFirst();
        });
    }

    void cleanup()
    {
        SetShellOpenHook({});
        SetSaveFileHook({});
        delete list;
        delete folder;
    }

    void cellsAreTheListsTexts()
    {
        MsgRecorder rec;
        dialogAnswers << folder->path() + "members.xlsx";
        QVERIFY(ExportToExcel(list, QStringLiteral("会员列表"), false));
        const QString target = folder->path() + "members.xlsx";
        QCOMPARE(opened, QStringList{target});

        const auto cells = sheetCells(target);
        QCOMPARE(cells.value("C1").text, QStringLiteral("会员列表"));
        QCOMPARE(formatOf(target, cells.value("C1").style), QStringLiteral("宋体 20 bold center"));
        const QMap<QString, QString> expected{
            {"C1", QStringLiteral("会员列表")},
            {"A3", QStringLiteral("卡号")}, {"B3", QStringLiteral("姓名")}, {"C3", QStringLiteral("余额")}, {"D3", QStringLiteral("折扣")},
            {"A4", "000000000000"}, {"B4", QStringLiteral("散客")}, {"C4", QStringLiteral("10元")}, {"D4", "100%"},
            {"A5", "=1+1"}, {"B5", QStringLiteral("  张三 ")}, {"C5", QStringLiteral("-0.5元")}, {"D5", "1E3"},
            {"A6", "A1B2C3"}, {"B6", QStringLiteral("李四")},
        };
        QCOMPARE(cells.keys(), expected.keys());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            QCOMPARE(cells.value(it.key()).text, it.value());
            QCOMPARE(cells.value(it.key()).type, QString("inlineStr"));
            QVERIFY(!cells.value(it.key()).formula);
        }
        // The template is never changed.
        QCOMPARE(ZipEntry(folder->path() + "m.xlsx", "xl/worksheets/sheet1.xml"),
                 ZipEntry(MBRDESK_RESOURCES_DIR "/m.xlsx", "xl/worksheets/sheet1.xml"));
    }

    void emptyListWritesTheTitleOnly()
    {
        MsgRecorder rec;
        list->clear();
        dialogAnswers << folder->path() + "empty";
        QVERIFY(ExportToExcel(list, QStringLiteral("充值记录"), false));
        const auto cells = sheetCells(folder->path() + "empty.xlsx");
        QCOMPARE(cells.keys(), QStringList{"C1"});
        QCOMPARE(cells.value("C1").text, QStringLiteral("充值记录"));
    }

    void extension_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("none") << "report" << "report.xlsx";
        QTest::newRow("capitals") << "report.XLSX" << "report.XLSX";
        QTest::newRow("older extension") << "report.xls" << "report.xls.xlsx";
        QTest::newRow("dot only") << "report." << "report..xlsx";
    }

    void extension()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        MsgRecorder rec;
        dialogAnswers << folder->path() + typed;
        QVERIFY(ExportToExcel(list, "t", false));
        QCOMPARE(opened, QStringList{folder->path() + written});
        QCOMPARE(sheetCells(folder->path() + written).value("A4").text, QString("000000000000"));
    }

    void overwrite_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }

    void overwrite()
    {
        QFETCH(bool, yes);
        const QString target = folder->path() + "old.xlsx";
        {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("yesterday's report") > 0);
        }
        MsgRecorder rec;
        rec.answer(yes ? QMessageBox::Yes : QMessageBox::No);
        dialogAnswers << folder->path() + "old";
        QCOMPARE(ExportToExcel(list, "t", false), yes);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("此报表已经存在，是否覆盖？")});
        QCOMPARE(rec.shown.first().title, QStringLiteral("提示 "));
        QCOMPARE(rec.shown.first().icon, QMessageBox::Question);
        QCOMPARE(rec.shown.first().buttons, QMessageBox::Yes | QMessageBox::No);
        if (yes) {
            QCOMPARE(opened, QStringList{target});
            QCOMPARE(sheetCells(target).value("C1").text, QString("t"));
        } else {
            QVERIFY(opened.isEmpty());
            QCOMPARE(fileText(target), QString("yesterday's report"));
        }
    }

    void cancelledDialogDoesNothing()
    {
        MsgRecorder rec;
        QVERIFY(!ExportToExcel(list, "t", false));
        QCOMPARE(dialogs, 1);
        QVERIFY(opened.isEmpty());
    }

    void refusedWithoutRight8()
    {
        OperatorRights = "111111101111";
        MsgRecorder rec;
        rec.answer().answer();
        dialogAnswers << folder->path() + "x";
        QVERIFY(!ExportToExcel(list, "t", false));
        QVERIFY(!ExportToExcel(list, "t", true));
        QCOMPARE(rec.texts(), QStringList(2, QStringLiteral("您没有权限执行此操作！")));
        QCOMPARE(dialogs, 0);
        QVERIFY(!QFile::exists(folder->path() + "x.xlsx"));
        QVERIFY(!QFile::exists(folder->path() + "print.xlsx"));
    }

    void missingTemplate()
    {
        QVERIFY(QFile::remove(folder->path() + "m.xlsx"));
        MsgRecorder rec;
        rec.answer();
        dialogAnswers << folder->path() + "x";
        QVERIFY(!ExportToExcel(list, "t", false));
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("模版文件不存在！")});
        QCOMPARE(rec.shown.first().icon, QMessageBox::Warning);
        QVERIFY(!QFile::exists(folder->path() + "x.xlsx"));
        QVERIFY(opened.isEmpty());
    }

    // A folder that cannot be written or a damaged template: the operator is
    // told, nothing is left behind and nothing opened; the result stays true.
    void workbookNotWritten_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("damaged");
        QTest::newRow("unwritable folder") << "no-such-folder/x" << false;
        QTest::newRow("damaged template") << "x" << true;
    }
    void workbookNotWritten()
    {
        QFETCH(QString, target);
        QFETCH(bool, damaged);
        if (damaged) {
            QFile f(folder->path() + "m.xlsx");
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("not a workbook");
        }
        MsgRecorder rec;
        rec.answer();
        dialogAnswers << folder->path() + target;
        QVERIFY(ExportToExcel(list, "t", false));
        QCOMPARE(rec.shown.size(), 1);
        QVERIFY2(rec.shown[0].text.startsWith(QStringLiteral("报表无法写入“%1.xlsx”：").arg(folder->path() + target)),
                 qPrintable(rec.shown[0].text));
        QCOMPARE(rec.shown[0].icon, QMessageBox::Critical);
        QCOMPARE(rec.shown[0].title, QStringLiteral("错误提示"));
        QVERIFY(opened.isEmpty());
        QVERIFY(!QFile::exists(folder->path() + target + ".xlsx"));
        QVERIFY(!QFile::exists(folder->path() + "no-such-folder"));
    }

    // A shop's own template: its shop line, its formatted header cell and a
    // note beside the first row stay; the list is written around them.
    void templateCellsStay()
    {
        const QString path = folder->path() + "m.xlsx";
        const QByteArray sheet =
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
            "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><dimension ref=\"A2:F4\"/>"
            "<sheetData>"
            "<row r=\"2\" ht=\"20\" customHeight=\"1\"><c r=\"A2\" s=\"1\" t=\"inlineStr\"><is><t>旗舰店</t></is></c></row>"
            "<row r=\"3\" spans=\"4:4\"><c r=\"D3\" s=\"1\"/></row>"
            "<row r=\"4\"><c r=\"F4\" t=\"inlineStr\"><is><t>备注</t></is></c></row>"
            "</sheetData></worksheet>";
        const QByteArray styles =
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
            "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
            "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"宋体\"/></font><font><b/><sz val=\"12\"/><name val=\"黑体\"/></font></fonts>"
            "<fills count=\"1\"><fill><patternFill patternType=\"none\"/></fill></fills>"
            "<borders count=\"1\"><border/></borders>"
            "<cellStyleXfs count=\"1\"><xf fontId=\"0\"/></cellStyleXfs>"
            "<cellXfs count=\"2\"><xf fontId=\"0\" xfId=\"0\"/><xf fontId=\"1\" xfId=\"0\" applyFont=\"1\"/></cellXfs>"
            "</styleSheet>";
        zip_t *zip = zip_open(QFile::encodeName(path).constData(), 0, nullptr);
        QVERIFY(zip);
        for (const auto &[name, data] : {std::pair{"xl/worksheets/sheet1.xml", &sheet}, std::pair{"xl/styles.xml", &styles}})
            QVERIFY(zip_file_add(zip, name, zip_source_buffer(zip, data->constData(), zip_uint64_t(data->size()), 0),
                                 ZIP_FL_OVERWRITE) >= 0);
        QCOMPARE(zip_close(zip), 0);

        MsgRecorder rec;
        dialogAnswers << folder->path() + "shop";
        QVERIFY(ExportToExcel(list, QStringLiteral("会员列表"), false));
        const QString target = folder->path() + "shop.xlsx";
        const auto cells = sheetCells(target);
        QCOMPARE(cells.value("A2").text, QStringLiteral("旗舰店"));
        QCOMPARE(formatOf(target, cells.value("A2").style), QStringLiteral("黑体 12 bold "));
        QCOMPARE(cells.value("D3").text, QStringLiteral("折扣"));
        QCOMPARE(cells.value("D3").style, 1);
        QCOMPARE(cells.value("F4").text, QStringLiteral("备注"));
        QCOMPARE(cells.value("A4").text, QString("000000000000"));
        QCOMPARE(formatOf(target, cells.value("C1").style), QStringLiteral("宋体 20 bold center"));

        // Rows and cells in order, the row's own format kept, no stale hints.
        const QString xml = QString::fromUtf8(ZipEntry(target, "xl/worksheets/sheet1.xml"));
        QVERIFY(xml.contains(QStringLiteral("<row r=\"2\" ht=\"20\" customHeight=\"1\">")));
        QVERIFY(!xml.contains("spans") && !xml.contains("dimension"));
        QStringList order;
        QXmlStreamReader r(xml);
        while (!r.atEnd())
            if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"c") order << r.attributes().value("r").toString();
        QCOMPARE(order, (QStringList{"C1", "A2", "A3", "B3", "C3", "D3", "A4", "B4", "C4", "D4", "F4", "A5", "B5", "C5",
                                     "D5", "A6", "B6"}));
    }

    // Rows from a source as they come: a row without text writes nothing, a
    // cell given by setText takes the source's place, and a cell past the
    // sheet's last row fails the whole workbook.
    void rowSource_data()
    {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<bool>("fits");
        QTest::newRow("up to the last row") << QList<QStringList>{{"a"}, {"src", "b"}, {}} << true;
        QTest::newRow("past the last row") << QList<QStringList>{{"a"}, {}, {"", "b"}} << false;
    }
    void rowSource()
    {
        QFETCH(QList<QStringList>, rows);
        QFETCH(bool, fits);
        Workbook book;
        QString error;
        QVERIFY2(book.open(folder->path() + "m.xlsx", &error), qPrintable(error));
        book.setText(1048576, 2, "set");
        book.setRows(1048575, [rows, next = 0](QStringList &cells) mutable {
            if (next >= rows.size()) return false;
            cells = rows.at(next++);
            return true;
        });
        const QString target = folder->path() + "rows.xlsx";
        QCOMPARE(book.saveAs(target, &error), fits);
        if (!fits) {
            QCOMPARE(error, QStringLiteral("超出工作表的范围"));
            QVERIFY(!QFile::exists(target));
            QCOMPARE(QDir(folder->path()).entryList({".*"}, QDir::Files | QDir::Hidden), QStringList());  // no temporary file left
            return;
        }
        QMap<QString, QString> texts;
        const auto cells = sheetCells(target);
        for (auto it = cells.cbegin(); it != cells.cend(); ++it) texts[it.key()] = it->text;
        QCOMPARE(texts, (QMap<QString, QString>{{"A1048575", "a"}, {"A1048576", "src"}, {"B1048576", "set"}}));
    }

    // The printed sheet keeps card numbers and amounts whole: a long text
    // wraps in its own column, and columns that cannot all stay readable on
    // one page go on further pages.
    void printKeepsColumnsReadable_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("longText");
        QTest::addColumn<int>("minPages");
        QTest::newRow("one long name") << 11 << QString(60, QChar(0x540D)) << 1;
        QTest::newRow("thirty columns") << 30 << QString() << 2;
    }
    void printKeepsColumnsReadable()
    {
        QFETCH(int, columns);
        QFETCH(QString, longText);
        QFETCH(int, minPages);
        const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
        if (pdftotext.isEmpty()) QSKIP("pdftotext (poppler-utils) is not installed");
        SheetContent sheet;
        sheet.title = QStringLiteral("会员信息");
        QStringList row;
        for (int c = 0; c < columns; ++c) {
            sheet.headers << QStringLiteral("列%1").arg(c);
            row << (c == 1 && !longText.isEmpty() ? longText : QString("5A17C0DE%1").arg(c, 4, 10, QChar('0')));
        }
        sheet.rowCount = 1;
        sheet.row = [row](int) { return row; };
        const QString pdf = folder->path() + "sheet.pdf";
        {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            PaintSheet(printer, sheet);
        }
        QProcess extract;
        extract.start(pdftotext, {pdf, "-"});
        QVERIFY(extract.waitForFinished(30000));
        const QString text = QString::fromUtf8(extract.readAllStandardOutput());
        for (int c = 0; c < columns; ++c)
            if (c != 1 || longText.isEmpty())
                QVERIFY2(text.contains(QString("5A17C0DE%1").arg(c, 4, 10, QChar('0'))), qPrintable(text));
        QVERIFY(!text.contains(QChar(0x2026)));
        QVERIFY(text.count('\f') >= minPages);
    }

    // Each print rebuilds print.xlsx without asking, previews the sheet and
    // prints it on the default printer.
    void printTwice()
    {
        PdfPrinters printers({"Receipt-58", "Office"}, "Office");
        MsgRecorder rec;
        const QString printFile = folder->path() + "print.xlsx";
        for (const QString &title : {QStringLiteral("第一次"), QStringLiteral("第二次")}) {
            bool previewed = false;
            OnNextModal([&previewed](QWidget *w) {
                previewed = w->inherits("QPrintPreviewDialog");
                static_cast<QDialog *>(w)->reject();
            });
            QVERIFY(ExportToExcel(list, title, true));
            QVERIFY(previewed);
            QCOMPARE(sheetCells(printFile).value("C1").text, title);
        }
        QCOMPARE(dialogs, 0);
        QCOMPARE(opened, (QStringList{printFile, printFile}));
        QCOMPARE(printers.jobPrinters(), (QStringList{"Office", "Office"}));
        QVERIFY(QFile(printers.jobs().first()).size() > 0);
    }
};

QTEST_MAIN(TstExport)
#include "tst_export.moc"
