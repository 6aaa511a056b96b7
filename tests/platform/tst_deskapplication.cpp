/*
 * Checks that an exception thrown in a slot ends as one message and the event loop goes on, and
 * that windows carry the shipped icon. A zero timer throws from inside the event loop, where
 * DeskApplication can catch it, and MsgRecorder keeps the title and text shown. DeskApplication
 * must exist before the tests run, hence the main written out at the end.
 */
#include "DeskApplication.h"
#include "TestSupport.h"
#include "db/DbError.h"

#include <QImage>
#include <QTest>
#include <QWidget>
#include <QTimer>
#include <stdexcept>

class TstDeskApplication : public QObject {
    Q_OBJECT
private slots:
    void exceptionFromSlotIsShownAndTheProgramGoesOn_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("engine failure") << 0 << QString("数据库已被锁定");
        QTest::newRow("other failure") << 1 << QString("文件无法写入");
    }
    void exceptionFromSlotIsShownAndTheProgramGoesOn()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        int runs = 0;
        auto slot = [&] {
            // The second run does nothing but count, which proves that the loop still delivers
            // events.
            if (++runs > 1) return;
            if (kind == 0) throw DbError(5, text);
            throw std::runtime_error(text.toStdString());
        };
        MsgRecorder rec;
        rec.answer();
        QTimer::singleShot(0, slot);
        QTRY_COMPARE(rec.shown.size(), 1);
        QCOMPARE(rec.shown.first().title, QString("错误提示"));
        QCOMPARE(rec.shown.first().text, text);
        QTimer::singleShot(0, slot);
        QTRY_COMPARE(runs, 2);
        QCOMPARE(rec.shown.size(), 1);
    }

    // The windows show the program's own icon, the one the desktop entry names.
    void windowIconIsTheProgramsIcon()
    {
        QWidget window;
        const QImage shown = window.windowIcon().pixmap(64, 64).toImage();
        QVERIFY(!shown.isNull());
        QImage shipped(MBRDESK_ICON_FILE);
        QVERIFY(!shipped.isNull());
        // Both images are brought to one size and format first, since QImage compares those too.
        QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32), shipped.scaled(shown.size()).convertToFormat(QImage::Format_ARGB32));
    }
};

int main(int argc, char *argv[])
{
    DeskApplication app(argc, argv);
    TstDeskApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_deskapplication.moc"
