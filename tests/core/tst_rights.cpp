/*
 * Checks how HasRight reads the global OperatorRights string and which box ShowNoRight puts up.
 */
#include "Globals.h"
#include "Rights.h"
#include "TestSupport.h"

#include <QTest>

class TstRights : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void hasRight_data()
    {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("granted");
        QTest::newRow("past a short string") << "1110" << 12 << true;
        // Positions count from 1: character 12 is the final 0 and character 4 is the first 0.
        // Counted from 0, index 4 would be a 1 and index 12 would lie past the end, and both would
        // grant.
        QTest::newRow("new operator, 12") << "111011101000" << 12 << false;
        QTest::newRow("new operator, 4") << "111011101000" << 4 << false;
        QTest::newRow("new operator, 1") << "111011101000" << 1 << true;
        QTest::newRow("anything but 0 grants") << "x" << 1 << true;
        QTest::newRow("empty string") << "" << 5 << true;
    }
    void hasRight()
    {
        QFETCH(QString, rights);
        QFETCH(int, n);
        QFETCH(bool, granted);
        OperatorRights = rights;
        QCOMPARE(HasRight(n), granted);
    }

    void noRightBox()
    {
        MsgRecorder rec;
        // The answer is set up before the call that shows the box.
        rec.answer();
        ShowNoRight();
        QCOMPARE(rec.lastText(), QString("您没有权限执行此操作！"));
        QCOMPARE(rec.shown[0].title, QString("提示"));
        QCOMPARE(rec.shown[0].icon, QMessageBox::Warning);
    }
};

QTEST_MAIN(TstRights)
#include "tst_rights.moc"
