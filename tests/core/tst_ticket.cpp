/*
 * Checks the text of a receipt and the print jobs it turns into. The printer name, titles, footers
 * and number of copies are globals, which init resets before every test and data row, so a test
 * sets only those it varies. TicketText is compared as a string, while PrintTicket runs against
 * PdfPrinters, whose jobs are PDF files that the tests read back.
 */
#include "Globals.h"
#include "PdfPrinters.h"
#include "TestSupport.h"
#include "Ticket.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

const QString Line = QString(28, QChar('-'));

QByteArray pdfBytes(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives no bytes, so the checks on its content fail.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TstTicket : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        PrinterName = "Receipt-58";
        TicketTitle1.clear();
        TicketTitle2.clear();
        TicketFoot1.clear();
        TicketFoot2.clear();
        TicketCopies = 1;
    }

    void text_data()
    {
        QTest::addColumn<QString>("title1");
        QTest::addColumn<QString>("title2");
        QTest::addColumn<QString>("foot1");
        QTest::addColumn<QString>("foot2");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected");
        const QString body = QStringLiteral("商品A 2 20元\n合计：20元\n");
        // The body stands between two rules of 28 dashes, followed by the time, with every part
        // padded to two digits.
        const QString framed = Line + "\n" + body + Line + "\n2024-05-06 07:08:09\n";
        QTest::newRow("nothing set") << "" << "" << "" << "" << body << framed + "\n\n\n";
        QTest::newRow("everything set") << "好又多" << "欢迎光临" << "谢谢惠顾" << "电话 123" << body
                                        << "好又多\n欢迎光临\n" + framed + "谢谢惠顾\n电话 123\n\n\n";
        // An empty title takes up no line, so the second one moves to the top. Footers differ: a
        // second footer alone keeps the empty line of the first above it.
        QTest::newRow("second title only") << "" << "欢迎光临" << "" << "" << body << "欢迎光临\n" + framed + "\n\n\n";
        QTest::newRow("first footer only") << "" << "" << "谢谢惠顾" << "" << body << framed + "谢谢惠顾\n\n\n";
        QTest::newRow("second footer only") << "" << "" << "" << "电话 123" << body << framed + "\n电话 123\n\n\n";
        // A missing line break is added so that the lower rule starts on its own line. An empty
        // body gets none, and the two rules follow each other directly.
        QTest::newRow("body without last line break")
            << "" << "" << "" << "" << "合计：20元" << Line + "\n合计：20元\n" + Line + "\n2024-05-06 07:08:09\n\n\n\n";
        QTest::newRow("empty body") << "" << "" << "" << "" << "" << Line + "\n" + Line + "\n2024-05-06 07:08:09\n\n\n\n";
    }

    void text()
    {
        QFETCH(QString, title1);
        QFETCH(QString, title2);
        QFETCH(QString, foot1);
        QFETCH(QString, foot2);
        QFETCH(QString, body);
        QFETCH(QString, expected);
        TicketTitle1 = title1;
        TicketTitle2 = title2;
        TicketFoot1 = foot1;
        TicketFoot2 = foot2;
        // The time is passed in, which keeps the expected text constant.
        QCOMPARE(TicketText(body, QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9))), expected);
    }

    void eachCopyIsAJob_data()
    {
        QTest::addColumn<int>("copies");
        QTest::addColumn<int>("jobs");
        QTest::newRow("two") << 2 << 2;
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("none") << 0 << 0;
        // Zero or fewer copies print nothing and show no message.
        QTest::newRow("negative") << -3 << 0;
    }

    void eachCopyIsAJob()
    {
        QFETCH(int, copies);
        QFETCH(int, jobs);
        // The receipt printer is the second in the list, so a job sent to the first one would be
        // noticed.
        PdfPrinters printers({"Office", "Receipt-58"});
        MsgRecorder rec;
        TicketCopies = copies;
        PrintTicket(QStringLiteral("商品A 2 20元\n"));
        QCOMPARE(printers.jobs().size(), jobs);
        for (int i = 0; i < jobs; ++i) {
            QCOMPARE(printers.jobPrinters().at(i), QString("Receipt-58"));
            QVERIFY(pdfBytes(printers.jobs().at(i)).startsWith("%PDF"));
        }
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QString>("message");
        QTest::newRow("no printer set") << "" << QStringLiteral("您还没有设置小票打印机，请先在系统设置中设置小票打印机！");
        QTest::newRow("printer removed") << "Kitchen" << QStringLiteral("系统设置选择的打印机不存在，无法打印小票！");
        // Printer names are compared with their letter case, so "receipt-58" does not find
        // "Receipt-58".
        QTest::newRow("letter case differs") << "receipt-58" << QStringLiteral("系统设置选择的打印机不存在，无法打印小票！");
    }

    void refusals()
    {
        QFETCH(QString, printer);
        QFETCH(QString, message);
        PdfPrinters printers({"Receipt-58"});
        MsgRecorder rec;
        rec.answer();
        PrinterName = printer;
        PrintTicket(QStringLiteral("商品A\n"));
        QCOMPARE(rec.texts(), QStringList{message});
        QCOMPARE(rec.shown.first().title, QStringLiteral("提示"));
        QCOMPARE(rec.shown.first().icon, QMessageBox::Warning);
        QVERIFY(printers.jobs().isEmpty());
    }

    // The roll is 71 mm wide (201 pt), at least 197 mm (558 pt) long and
    // longer for a long receipt; the glyphs come from a font with Chinese.
    void receiptPage()
    {
        PdfPrinters printers({"Receipt-58"});
        MsgRecorder rec;
        // Two copies of the short receipt and one of the long give three jobs: 0 and 1 are the
        // short ones, 2 is the long one.
        TicketCopies = 2;
        PrintTicket(QStringLiteral("商品A 2 20元\n"));
        TicketCopies = 1;
        QString longBody;
        for (int i = 1; i <= 120; ++i) longBody += QStringLiteral("商品%1 1 1元\n").arg(i);
        PrintTicket(longBody);
        QCOMPARE(printers.jobs().size(), 3);

        const QRegularExpression mediaBox(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])");
        QList<double> heights;
        for (const QString &job : printers.jobs()) {
            const QByteArray pdf = pdfBytes(job);
            // Latin-1 maps every byte to one character, so the binary parts of the PDF do not
            // disturb the search for the page size.
            const auto m = mediaBox.match(QString::fromLatin1(pdf));
            QVERIFY(m.hasMatch());
            // 71 mm / 25.4 * 72 is 201.26 pt, and 197 mm comes to 558.4 pt in the same way. Half a
            // point is left for rounding.
            QVERIFY(qAbs(m.captured(1).toDouble() - 201.26) < 0.5);
            heights << m.captured(2).toDouble();
            QVERIFY(pdf.contains("WenQuanYi"));
        }
        QVERIFY(qAbs(heights.at(0) - 558.4) < 0.5);
        QCOMPARE(heights.at(1), heights.at(0));
        // The 120 lines do not fit on the minimum length, so the page has to grow with them.
        QVERIFY(heights.at(2) > heights.at(0) + 100);
    }
};

QTEST_MAIN(TstTicket)
#include "tst_ticket.moc"
