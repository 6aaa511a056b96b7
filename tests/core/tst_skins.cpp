// Every skin shows the chosen panel button and disabled inputs distinctly.
#include "Skins.h"
#include "TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

QImage look(QWidget &w)
{
    w.resize(120, 30);
    return w.grab().toImage();
}

} // namespace

class TstSkins : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void checkedAndDisabledStandOut_data()
    {
        QTest::addColumn<QString>("file");
        for (int i = 0; i < Skins::count(); ++i) QTest::newRow(qPrintable(Skins::fileName(i))) << Skins::fileName(i);
    }
    void checkedAndDisabledStandOut()
    {
        QFETCH(QString, file);
        QFile f(QString(MBRDESK_RESOURCES_DIR) + "/skins/" + file);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(file));
        qApp->setStyleSheet(QString::fromUtf8(f.readAll()));

        QPushButton normal(QStringLiteral("会员管理")), chosen(QStringLiteral("会员管理"));
        for (QPushButton *b : {&normal, &chosen}) b->setCheckable(true);
        chosen.setChecked(true);
        QVERIFY(look(normal) != look(chosen));

        QLineEdit enabled(QStringLiteral("12.50")), disabled(QStringLiteral("12.50"));
        disabled.setEnabled(false);
        QVERIFY(look(enabled) != look(disabled));

        QPushButton live(QStringLiteral("下一页")), dead(QStringLiteral("下一页"));
        dead.setEnabled(false);
        QVERIFY(look(live) != look(dead));
        qApp->setStyleSheet({});
    }
};

QTEST_MAIN(TstSkins)
#include "tst_skins.moc"
