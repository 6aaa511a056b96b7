// The exported workbook read back by a real spreadsheet program: LibreOffice
// converts it headless to CSV and every cell must be the list's text.
#include "Export.h"
#include "Globals.h"
#include "SaveFile.h"
#include "ShellOpen.h"
#include "TestSupport.h"
#include "Workbook.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTreeWidget>

namespace {

// Rows of a CSV text (comma, double quotes, line breaks inside quotes).
QList<QStringList> parseCsv(const QString &text)
{
    // One pass over the characters: quoted tells whether commas and line breaks are text or
    // separators, while field and row collect what is not yet finished.
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // A doubled quote inside quotes is one literal quote, so "a ""b""" reads as a "b". It
            // must be tested before the closing quote, and i steps over the second one.
            if (c == '"' && i + 1 < text.size() && text.at(i + 1) == '"') field += '"', ++i;
            else if (c == '"') quoted = false;
            else field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row << field, field.clear();
        } else if (c == '\n' || c == '\r') {
            // CR LF counts as one break; without the skip, the LF would add a row holding one
            // empty field.
            if (c == '\r' && i + 1 < text.size() && text.at(i + 1) == '\n') ++i;
            rows << (row << field), row.clear(), field.clear();
        } else {
            field += c;
        }
    }
    // The last row may lack a line break. After a final break both are empty, so no extra row
    // appears.
    if (!field.isEmpty() || !row.isEmpty()) rows << (row << field);
    return rows;
}

} // namespace

class TstReadBack : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void spreadsheetReadsEveryCell()
    {
        const QString office = QStandardPaths::findExecutable("soffice");
        if (office.isEmpty()) QSKIP("soffice is not installed (libreoffice-calc-nogui)");
        TestFolder folder(false);
        OperatorRights = "111111111111";
        // The shop's own template: a line of its own in A2, which every export keeps.
        const QString shopLine = QStringLiteral("本店地址：中山路88号");
        {
            Workbook shopTemplate;
            QString error;
            QVERIFY2(shopTemplate.open(MBRDESK_RESOURCES_DIR "/m.xlsx", &error), qPrintable(error));
            shopTemplate.setText(2, 1, shopLine);
            QVERIFY2(shopTemplate.saveAs(folder.path() + "m.xlsx", &error), qPrintable(error));
        }

        const QStringList headers{QStringLiteral("卡号"), QStringLiteral("姓名"), QStringLiteral("余额"), QStringLiteral("备注")};
        // Texts a spreadsheet would alter if it took them for numbers or formulas: 000123456789
        // would lose its zeros, 1E3 become 1000 and =1+1 become 2. The others test the quoting,
        // outer spaces and a cell of 501 characters with a line break.
        const QList<QStringList> rows{
            {"000123456789", QStringLiteral("张三"), QStringLiteral("12.50元"), QStringLiteral("老顾客, 说\"常来\"")},
            {"0000A1B2C3D4", QStringLiteral("李四"), "-0.5", "1E3"},
            {"00012", QStringLiteral("  王五 "), "=1+1", QString(300, QChar(0x957f)) + "\n" + QString(200, 'x')},
        };
        QTreeWidget list;
        list.setHeaderLabels(headers);
        for (const QStringList &row : rows) list.addTopLevelItem(new QTreeWidgetItem(row));
        const QString title = QStringLiteral("会员列表");
        const QString target = folder.path() + "members.xlsx";
        {
            HookGuard saveAs(SetSaveFileHook, [&](const QString &) { return target; });
            HookGuard shell(SetShellOpenHook, [](const QString &) {});
            MsgRecorder rec;
            QVERIFY(ExportToExcel(&list, title, false));
        }

        QProcess convert;
        convert.setProcessChannelMode(QProcess::MergedChannels);
        // A profile inside the test folder keeps the user's own LibreOffice settings and any
        // running instance out of the conversion. 44 and 34 are the codes of the comma and double
        // quote that parseCsv expects, 76 selects UTF-8.
        convert.start(office, {"--headless", "--norestore", "-env:UserInstallation=file://" + folder.path() + "profile",
                               "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76", "--outdir", folder.path(), target});
        if (!convert.waitForStarted(10000)) QSKIP(qPrintable("soffice cannot be started: " + convert.errorString()));
        QVERIFY(convert.waitForFinished(180000));
        QFile csv(folder.path() + "members.csv");
        QVERIFY2(csv.open(QIODevice::ReadOnly), qPrintable(QString::fromLocal8Bit(convert.readAll())));

        // Sheet rows 1 to 3, each filled up to the list's four columns: the title stands in C1,
        // the shop's line in A2, the headers in row 3.
        QList<QStringList> expected{{"", "", title, ""}, {shopLine, "", "", ""}, headers};
        expected += rows;
        // Comparing the whole table also catches a surplus row or column.
        QCOMPARE(parseCsv(QString::fromUtf8(csv.readAll())), expected);
    }
};

// QTreeWidget needs the QApplication that this main creates.
QTEST_MAIN(TstReadBack)
#include "tst_readback.moc"
