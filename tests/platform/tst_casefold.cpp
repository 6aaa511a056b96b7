// Letter case is ignored for every letter in keys, comparisons and like.
#include "TestSupport.h"
#include "db/Engine.h"

#include <QTest>
#include <sqlcipher/sqlite3.h>

namespace {

// A database written before the folding existed: its indexes were built with
// the engine's own ASCII-only NOCASE.
void writeWithoutFolding(const QString &path, const QStringList &ids)
{
    // A bare handle is used because an open through Connection would bring the folding with it,
    // and these indexes must be built without it.
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
             SQLITE_OK);
    const QByteArray key = TestFolder::password().toUtf8();
    // The key has to be set before the first statement; SQLCipher then encrypts the file under the
    // password that Connection gives later.
    sqlite3_key(db, key.constData(), key.size());
    QByteArray sql = "create table t (id text collate nocase primary key not null);";
    for (const QString &id : ids) sql += "insert into t values ('" + id.toUtf8() + "');";
    // ASCII-only NOCASE takes Éa and éa for different keys, so the primary key accepts both here.
    QCOMPARE(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

} // namespace

class TstCaseFold : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void like_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("found");
        QTest::newRow("ascii part") << "JOSÉ" << "%jos%" << true;
        QTest::newRow("accented") << "JOSÉ" << "%josé%" << true;
        QTest::newRow("ring") << "Åsa Berg" << "%åsa%" << true;
        QTest::newRow("cyrillic") << "ИВАН Петров" << "%иван%" << true;
        QTest::newRow("greek final sigma folds") << "ΣΟΦΙΑ" << "σοφια" << true;
        // Folding drops the case, not the accent: É becomes é, which is still not è.
        QTest::newRow("other letter") << "JOSÉ" << "%josè%" << false;
        // The joker must take one character, not one byte: ë is two bytes in UTF-8.
        QTest::newRow("one character, two bytes") << "Zoë" << "zo_" << true;
        QTest::newRow("one character too many") << "Zoë" << "z_" << false;
        // The run first tries abc against abd and fails, then has to move on and match at the
        // second ab.
        QTest::newRow("run then literal") << "abcabd" << "%abd" << true;
        QTest::newRow("whole text only") << "abc" << "ab" << false;
        QTest::newRow("escaped percent") << "50%OFF" << "50\\%%" << true;
        QTest::newRow("escaped percent is no run") << "500 off" << "50\\%%" << false;
        QTest::newRow("escaped underscore") << "A_B" << "a\\_b" << true;
        QTest::newRow("escaped underscore is no joker") << "AxB" << "a\\_b" << false;
    }
    void like()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(bool, found);
        TestFolder folder;
        QCOMPARE(folder.scalar("select ? like ? escape '\\'", {text, pattern}).toInt(), found ? 1 : 0);
        QVERIFY(folder.scalar("select null like ?", {pattern}).isNull());
    }

    void keysAndComparisons()
    {
        TestFolder folder;
        folder.exec("insert into mber (id, name) values ('ÄB01', 'Ødegård')");
        QCOMPARE(folder.scalar("select count(*) from mber where name = 'øDEGÅRD'").toInt(), 1);
        QCOMPARE(folder.scalar("select name from mber where id = 'äb01'").toString(), QString("Ødegård"));
        // The add must be refused as a duplicate of ÄB01; QFAIL is reached only if it went
        // through.
        try {
            folder.exec("insert into mber (id) values ('äb01')");
            QFAIL("a card number that differs only in letter case was added");
        } catch (const DbError &) {
        }
        folder.exec("insert into lv (name) values ('ÉMILE'), ('eve'), ('zoe'), ('édith'), ('adam')");
        // Names compare by folded code point: é comes after z, and édith before ÉMILE because d
        // precedes m. Folding ASCII alone would put ÉMILE first.
        QCOMPARE(folder.scalar("select group_concat(name, ',') from (select name from lv order by name)").toString(),
                 QString("adam,eve,zoe,édith,ÉMILE"));
    }

    void databaseMadeBeforeIsReindexed()
    {
        TestFolder folder(false);
        const QString path = folder.path() + "old.zdb";
        // Built under ASCII-only NOCASE, the index runs Éa, Éc, éb, éd, since É sorts before é
        // bytewise. With folding the order is Éa, éb, Éc, éd, so the old index is out of order
        // until it is rebuilt.
        const QStringList ids{"ed", "Éa", "éb", "Éc", "éd", "f"};
        writeWithoutFolding(path, ids);
        Connection c;
        c.open(path, TestFolder::password());
        // The check compares index entries under the collation now in force, so a stale order
        // would be reported.
        QCOMPARE(c.scalar("pragma integrity_check").toString(), QString("ok"));
        for (const QString &id : ids) QCOMPARE(c.scalar("select id from t where id = ?", {id.toLower()}).toString(), id);
        // A new file has user_version 0 and the helper leaves it so; a higher value comes from the
        // open.
        QVERIFY(c.scalar("pragma user_version").toInt() > 0);
        c.close();
        Connection::closeForReal(path);
    }

    void keysThatNowCollideStopTheOpen()
    {
        TestFolder folder(false);
        const QString path = folder.path() + "old.zdb";
        writeWithoutFolding(path, {"Éa", "éa"});
        Connection c;
        try {
            c.open(path, TestFolder::password());
            QFAIL("the open succeeded");
        } catch (const DbError &e) {
            QVERIFY2(e.description().contains(QStringLiteral("无法按不分字母大小写的比较重建")), qPrintable(e.description()));
        }
        Connection::closeForReal(path);
        // Nothing was changed: both rows are still there.
        sqlite3 *db = nullptr;
        // A bare read-only handle looks at the file, since another open through Connection would
        // try the rebuild again.
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        const QByteArray key = TestFolder::password().toUtf8();
        sqlite3_key(db, key.constData(), key.size());
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, "select count(*) from t", -1, &stmt, nullptr);
        QCOMPARE(sqlite3_step(stmt), SQLITE_ROW);
        QCOMPARE(sqlite3_column_int(stmt, 0), 2);
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
};

QTEST_MAIN(TstCaseFold)
#include "tst_casefold.moc"
