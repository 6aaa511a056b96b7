// Opening the subsystems' windows from core through their openers.
#include "WindowRegistry.h"

#include <QTest>

class TstWindowOpener : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensWhatIsAssigned()
    {
        WindowOpener<bool, const QString &> opener;
        QVERIFY(!opener);
        QCOMPARE(opener(nullptr, "M1"), false);  // nothing opens

        QStringList seen;
        opener = [&](QWidget *, const QString &id) {
            seen << id;
            return id == "M1";
        };
        QVERIFY(opener);
        QCOMPARE(opener(nullptr, "M1"), true);
        QCOMPARE(opener(nullptr, "M2"), false);
        QCOMPARE(seen, (QStringList{"M1", "M2"}));

        opener = nullptr;
        QVERIFY(!opener);
    }

    // A window may replace or remove its own opener while it is open.
    void windowRemovesItsOwnOpener()
    {
        WindowOpener<int> opener;
        const QString captured = "still here";
        opener = [&opener, captured](QWidget *) {
            opener = nullptr;
            return int(captured.size());
        };
        QCOMPARE(opener(nullptr), 10);
        QVERIFY(!opener);
    }
};

QTEST_MAIN(TstWindowOpener)
#include "tst_windowopener.moc"
