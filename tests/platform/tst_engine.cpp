/*
 * Runs Connection, Recordset, Transaction and DbError against real encrypted databases, and checks
 * the SQL functions and comparisons that queries can use. A test that needs a database makes its
 * own TestFolder, seeds it through folder.exec or a Connection, and reads the result back with
 * scalar or a Recordset, so it does not depend on rows left by another. Connections to one path
 * share a handle, which is why some tests call Connection::closeForReal before the file is opened
 * again or given up. Methods ending in _data list the rows; Qt runs the method of the same name
 * once for each.
 */
#include "TestSupport.h"
#include "db/Engine.h"

#include <QFile>
#include <QTest>
#include <limits>
#include <sqlcipher/sqlite3.h>

class TstEngine : public QObject {
    Q_OBJECT


private Q_SLOTS:
    // Each says what failed in Chinese, then in the engine's own words.
    void openFailures_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("cause");
        QTest::newRow("missing file") << "missing" << "无法打开数据库文件";
        QTest::newRow("wrong password") << "password" << "数据库密码不对，或者该文件不是本程序的数据库";
        QTest::newRow("damaged file") << "damaged" << "数据库密码不对，或者该文件不是本程序的数据库";
    }
    void openFailures()
    {
        QFETCH(QString, what);
        QFETCH(QString, cause);
        TestFolder folder;
        QString path = folder.dbPath();
        QString password = TestFolder::password();
        if (what == "missing") path = folder.path() + "nothing.zdb";
        if (what == "password") password = "not-the-key";
        if (what == "damaged") {
            path = folder.path() + "damaged.zdb";
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Plain x bytes give the same message as a wrong password: in an encrypted file the
            // engine cannot tell a bad key from bad content.
            f.write(QByteArray(8192, 'x'));
        }
        Connection c;
        try {
            c.open(path, password);
            QFAIL("the open succeeded");
        } catch (const DbError &e) {
            QVERIFY(e.number() != 0);
            // The expected text is asked from the engine by the code that DbError kept, so the
            // test does not depend on the engine's wording.
            const QString engineText = QString::fromUtf8(sqlite3_errstr(e.number()));
            QCOMPARE(e.description(), cause + "（" + engineText + "）");
        }
        // A failed open leaves the connection closed, and a missing file is not created, as SQLite
        // would do if opened with its create flag.
        QVERIFY(!c.isOpen());
        QVERIFY(!QFile::exists(folder.path() + "nothing.zdb"));
    }

    void engineCodesDescribed_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("cause");  // empty: the engine's text alone
        const QString readOnly = "数据库无法写入：数据库文件或它所在的文件夹是只读的，或已被删除、移走";
        const QString busy = "数据库正被其他程序使用，请稍后再试";
        QTest::newRow("read-only") << SQLITE_READONLY << readOnly;
        // An extended code carries its primary code in the low byte: 1032 is 8 + 4 * 256, so it is
        // described like SQLITE_READONLY.
        QTest::newRow("read-only: file moved") << SQLITE_READONLY_DBMOVED << readOnly;
        QTest::newRow("disk full") << SQLITE_FULL << "磁盘已满，数据无法写入";
        QTest::newRow("I/O error") << SQLITE_IOERR << "读写数据库文件时磁盘出错";
        QTest::newRow("I/O error: sync") << SQLITE_IOERR_FSYNC << "读写数据库文件时磁盘出错";
        QTest::newRow("cannot open") << SQLITE_CANTOPEN << "无法打开数据库文件";
        QTest::newRow("not a database or wrong key") << SQLITE_NOTADB << "数据库密码不对，或者该文件不是本程序的数据库";
        QTest::newRow("damaged") << SQLITE_CORRUPT << "数据库文件已损坏";
        QTest::newRow("busy") << SQLITE_BUSY << busy;
        QTest::newRow("locked") << SQLITE_LOCKED << busy;
        // No Chinese cause is expected for this code, so the description is the engine's text
        // without brackets.
        QTest::newRow("constraint") << SQLITE_CONSTRAINT << "";
    }
    void engineCodesDescribed()
    {
        QFETCH(int, code);
        QFETCH(QString, cause);
        const QString engineText = QString::fromUtf8(sqlite3_errstr(code));
        const DbError e = DbError::fromEngine(code, engineText);
        // The number stays the full extended code; only the Chinese cause goes by the primary one.
        QCOMPARE(e.number(), code);
        QCOMPARE(e.description(), cause.isEmpty() ? engineText : cause + "（" + engineText + "）");
    }

    // The data folder removed under the running program: a write says so in Chinese.
    void writeAfterTheFileWasRemoved()
    {
        TestFolder folder;
        Connection c;
        c.open(folder.dbPath(), TestFolder::password());
        // The open handle outlives the directory entry; the engine notices the missing file at the
        // next write and refuses it as read-only.
        QVERIFY(QFile::remove(folder.dbPath()));
        try {
            c.exec("insert into mber (id, name) values ('C1', '张三')");
            QFAIL("the write succeeded");
        } catch (const DbError &e) {
            QVERIFY2(e.description().startsWith("数据库无法写入：") && e.description().contains("readonly"),
                     qPrintable(e.description()));
        }
        c.close();
        Connection::closeForReal(folder.dbPath());
    }

    // One Connection holds one open database at a time: open on an open one throws, and close
    // makes it usable again.
    void secondOpenFails()
    {
        TestFolder folder;
        Connection c;
        c.open(folder.dbPath(), TestFolder::password());
        QVERIFY_THROWS_EXCEPTION(DbError, c.open(folder.dbPath(), TestFolder::password()));
        c.close();
        c.open(folder.dbPath(), TestFolder::password());
        QVERIFY(c.isOpen());
    }

    void fileIsEncrypted()
    {
        TestFolder folder;
        QFile f(folder.dbPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.size() > 0);
        // Table names, the file header and the member number of a delivered row would stand
        // readable in an unencrypted database file.
        for (const char *plain : {"sysinfo", "mber", "SQLite format", "000000000000", "xfmoban"})
            QVERIFY2(!bytes.contains(plain), plain);
    }

    void queryFeatures_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QVariant>("expected");
        const QVariantList none;
        QTest::newRow("= ignores case") << "select count(*) from mber where id = ?" << QVariantList{"00000000000A"} << QVariant(1);
        QTest::newRow("like ignores case") << "select count(*) from mber where name like ? escape '\\'" << QVariantList{likeContains("BOB")} << QVariant(1);
        // Of the two seeded names only 'Bob%' holds a percent sign; unescaped, the pattern would
        // count the other one too.
        QTest::newRow("like escapes %") << "select count(*) from mber where name like ? escape '\\'" << QVariantList{likeContains("%")} << QVariant(1);
        // Cut off at the NUL, the text would be empty and the pattern would match any name.
        QTest::newRow("like of a lone NUL matches nothing")
            << "select count(*) from mber where name like ? escape '\\'" << QVariantList{likeContains(QString(QChar(0)))} << QVariant(0);
        QTest::newRow("like of a text ending in NUL matches nothing")
            << "select count(*) from mber where name like ? escape '\\'" << QVariantList{likeContains(QString("Bob") + QChar(0))} << QVariant(0);
        QTest::newRow("like of a control character matches it literally")
            << "select count(*) from mber where name like ? escape '\\'" << QVariantList{likeContains("\t")} << QVariant(1);
        QTest::newRow("like escapes _") << "select count(*) from mber where name like ? escape '\\'" << QVariantList{likeContains("_")} << QVariant(0);
        // Three times are seeded; the last second of March counts and the first of April does not,
        // which leaves 2.
        QTest::newRow("between includes both ends")
            << "select count(*) from con where createtime between ? and ?"
            << QVariantList{"2026-03-01 00:00:00", "2026-03-31 23:59:59"} << QVariant(2);
        QTest::newRow("Format yyyy-MM-dd") << "select Format(createtime, 'yyyy-MM-dd') from con where ID = 1" << none << QVariant("2026-03-01");
        QTest::newRow("Format yyyy-MM") << "select Format(createtime, 'yyyy-MM') from con where ID = 2" << none << QVariant("2026-03");
        QTest::newRow("Format MM-dd") << "select Format(createtime, 'MM-dd') from con where ID = 2" << none << QVariant("03-31");
        QTest::newRow("Format of a text without a date is the text") << "select Format('n/a', 'yyyy-MM-dd')" << none << QVariant("n/a");
        QTest::newRow("CDate keeps the time") << "select CDate('2026-02-03 08:09:10')" << none << QVariant("2026-02-03 08:09:10");
        QTest::newRow("CDate of a full date") << "select CDate('2026-02-03')" << none << QVariant("2026-02-03 00:00:00");
        QTest::newRow("CDate of month and day")
            << "select CDate('12-24')" << none << QVariant(QString::number(QDate::currentDate().year()) + "-12-24 00:00:00");
        // A bound true has to be stored as -1, or this finds nothing.
        QTest::newRow("yes is -1") << "select count(*) from mber where booljzrq = -1" << none << QVariant(1);
        QTest::newRow("columns without case") << "select count(*) from con where mberid = ?" << QVariantList{"00000000000a"} << QVariant(3);
    }
    void queryFeatures()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        QFETCH(QVariant, expected);
        TestFolder folder;
        folder.exec("insert into mber (id, name, booljzrq) values ('00000000000a', 'Bob%', ?)", {true});
        folder.exec("insert into mber (id, name) values ('00000000000b', 'tab\there')");
        // The rows get their IDs in this order, and the Format rows above ask for 1 and 2. The
        // member number ends in an upper case A here and a lower case one in mber, so lookups have
        // to fold it.
        for (const char *t : {"2026-03-01 00:00:00", "2026-03-31 23:59:59", "2026-04-01 00:00:00"})
            folder.exec("insert into con (MberID, createtime) values ('00000000000A', ?)", {QString(t)});
        Connection c;
        c.open(folder.dbPath(), TestFolder::password());
        // Compared as text, so an integer from the engine and the int in the row need not have the
        // same variant type.
        QCOMPARE(c.scalar(sql, params).toString(), expected.toString());
    }

    void scriptEndsStatementsWhereTheEngineDoes()
    {
        TestFolder folder;
        Connection c;
        c.open(folder.dbPath(), TestFolder::password());
        // Semicolons stand in a comment, a trigger body and a string, where the script's
        // statements do not end. Splitting at each one would cut all three apart.
        c.execScript("create table notes (v text);\n"
                     "create table log (v text);\n"
                     "-- a comment; not a statement\n"
                     "create trigger notes_log after insert on notes begin\n"
                     "  insert into log values ('seen; ' || new.v);\n"
                     "end;\n"
                     "insert into notes values ('a;b');\n");
        QCOMPARE(c.scalar("select v from notes").toString(), QString("a;b"));
        QCOMPARE(c.scalar("select v from log").toString(), QString("seen; a;b"));

        try {
            // Statements run one by one and stop at the failure. No transaction surrounds them, so
            // 'c' stays and 'd' is never added.
            c.execScript("insert into notes values ('c'); insert into missing values (1); insert into notes values ('d');");
            QFAIL("the script ran past its failure");
        } catch (const DbError &e) {
            QCOMPARE(e.description(), QString("no such table: missing"));
        }
        QCOMPARE(c.scalar("select group_concat(v) from notes").toString(), QString("a;b,c"));
    }

    void recordsetByName()
    {
        TestFolder folder;
        folder.exec("insert into con (MberID, jf, czkfk) values ('X1', null, 2.5)");
        Connection c;
        c.open(folder.dbPath(), TestFolder::password());
        Recordset rs;
        rs.open("select * from con where MBERID = ?", c, {"x1"});
        QVERIFY(!rs.eof());
        QCOMPARE(rs.text("mberid"), QString("X1"));
        // text() gives an empty string for Null, so isNull is needed to tell it from an empty
        // text.
        QVERIFY(rs.isNull("JF"));
        QCOMPARE(rs.text("jf"), QString());
        QCOMPARE(rs.number("CZKFK"), 2.5);
        QCOMPARE(rs.whole("id"), rs.whole("ID"));
        QVERIFY_THROWS_EXCEPTION(DbError, rs.value("nosuchcolumn"));
        rs.moveNext();
        QVERIFY(rs.eof());
        // Past the last row there is nothing to read, and value throws even for a column that
        // exists.
        QVERIFY_THROWS_EXCEPTION(DbError, rs.value("id"));
    }

    // A stored number read as a whole number is cut toward zero, by name and
    // by position alike; beyond the whole numbers it stops at their ends.
    void wholeCutsTowardZero_data()
    {
        QTest::addColumn<QString>("stored");  // an SQL literal
        QTest::addColumn<qint64>("whole");
        QTest::newRow("2.7") << "2.7" << qint64(2);
        QTest::newRow("-2.7") << "-2.7" << qint64(-2);
        QTest::newRow("120.6") << "120.6" << qint64(120);
        QTest::newRow("0.5") << "0.5" << qint64(0);
        QTest::newRow("whole") << "3" << qint64(3);
        // 2^53 + 1 has no double of its own and would come back as 9007199254740992, so integers
        // may not pass through one.
        QTest::newRow("past 2^53, exact") << "9007199254740993" << qint64(9007199254740993);
        QTest::newRow("text of a fraction") << "'2.7'" << qint64(2);
        QTest::newRow("Null") << "null" << qint64(0);
        // 1e30 does not fit 64 bits, and -1e999 overflows to minus infinity in the engine. Both
        // end at the nearest limit.
        QTest::newRow("beyond") << "1e30" << std::numeric_limits<qint64>::max();
        QTest::newRow("beyond below") << "-1e999" << std::numeric_limits<qint64>::min();
    }
    void wholeCutsTowardZero()
    {
        QFETCH(QString, stored);
        QFETCH(qint64, whole);
        TestFolder folder;
        Connection c;
        c.open(folder.dbPath(), TestFolder::password());
        Recordset rs;
        rs.open("select " + stored + " as v", c);
        QCOMPARE(rs.whole("v"), whole);
        QCOMPARE(rs.whole(0), whole);
    }

    void countersNeverReused()
    {
        TestFolder folder;
        Connection c;
        c.open(folder.dbPath(), TestFolder::password());
        c.exec("insert into con (MberID) values ('a')");
        const qint64 first = c.lastInsertId();
        c.exec("insert into con (MberID) values ('b')");
        const qint64 second = c.lastInsertId();
        QVERIFY(second > first);
        // With the table empty, a plain rowid would start again at 1; a number above the second
        // one is expected instead.
        c.exec("delete from con");
        c.exec("insert into con (MberID) values ('c')");
        QVERIFY(c.lastInsertId() > second);
    }

    void paging_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<int>("rowsOnPage");
        QTest::newRow("0 rows") << 0 << 1 << 0 << 0;
        QTest::newRow("32 rows") << 32 << 1 << 1 << 32;
        // 33 rows at 32 a page make two pages, the second with 33 - 32 = 1 row.
        QTest::newRow("33 rows, page 1") << 33 << 1 << 2 << 32;
        QTest::newRow("33 rows, page 2") << 33 << 2 << 2 << 1;
        // A page past the end has no rows but still reports the true counts.
        QTest::newRow("33 rows, page 3") << 33 << 3 << 2 << 0;
    }
    void paging()
    {
        QFETCH(int, rows);
        QFETCH(int, page);
        QFETCH(int, pageCount);
        QFETCH(int, rowsOnPage);
        TestFolder folder;
        Connection c;
        c.open(folder.dbPath(), TestFolder::password());
        {
            Transaction t(c);
            // Three padded digits keep text order equal to number order: c002 sorts before c010.
            for (int i = 0; i < rows; ++i) c.exec("insert into splb (name) values (?)", {QString("c%1").arg(i, 3, 10, QChar('0'))});
            t.commit();
        }
        Recordset rs;
        rs.openPage("select * from splb order by name", c, {}, 32, page);
        // recordCount counts the rows of the whole query, not of the page: 33 even where the page
        // holds one row.
        QCOMPARE(rs.recordCount(), rows);
        QCOMPARE(rs.pageCount(), pageCount);
        int seen = 0;
        for (; !rs.eof(); rs.moveNext()) ++seen;
        QCOMPARE(seen, rowsOnPage);
    }

    void transactionRollsBack()
    {
        TestFolder folder;
        Connection c;
        c.open(folder.dbPath(), TestFolder::password());
        try {
            // The throw leaves this block before commit, and the destructor of t undoes the update
            // before the catch is entered.
            Transaction t(c);
            c.exec("update mber set ye = ye + 10 where id = ?", {"000000000000"});
            c.exec("insert into nosuchtable values (1)");
            t.commit();
            QFAIL("no failure");
        } catch (const DbError &) {
        }
        QCOMPARE(c.scalar("select ye from mber where id = '000000000000'").toDouble(), 0.0);
    }

    void nestedTransactionOnSharedHandle()
    {
        TestFolder folder;
        // Two connections on one file share the engine's handle, so a transaction of inner nests
        // in that of outer instead of waiting for its lock.
        Connection outer, inner;
        outer.open(folder.dbPath(), TestFolder::password());
        inner.open(folder.dbPath(), TestFolder::password());
        {
            Transaction t(outer);
            outer.exec("insert into splb (name) values ('kept')");
            {
                // Ended without commit, the inner transaction takes back its own insert and leaves
                // 'kept' alone.
                Transaction n(inner);
                inner.exec("insert into splb (name) values ('undone')");
            }
            {
                Transaction n(inner);
                inner.exec("insert into splb (name) values ('inner')");
                n.commit();
            }
            t.commit();
        }
        QCOMPARE(outer.scalar("select group_concat(name) from (select name from splb order by name)").toString(),
                 QString("inner,kept"));
        {
            // n is destroyed first and has committed, but t ends uncommitted and takes the delete
            // back with it, so both rows remain.
            Transaction t(outer);
            Transaction n(inner);
            inner.exec("delete from splb");
            n.commit();
        }
        QCOMPARE(outer.scalar("select count(*) from splb").toInt(), 2);
    }

    void deliveredRows()
    {
        TestFolder folder;
        Connection c;
        c.open(folder.dbPath(), TestFolder::password());
        QCOMPARE(c.scalar("select count(*) from sysinfo").toInt(), 29);
        QCOMPARE(c.scalar("select count(*) from sysinfo where keyvalue is null").toInt(), 0);
        QCOMPARE(c.scalar("select per from czy where name = 'admin'").toString(), QString("111111111111"));
        QVERIFY(c.scalar("select pwd from czy where name = 'admin'").toString().startsWith("pbkdf2-sha256$"));
        QCOMPARE(c.scalar("select st from mber where id = '000000000000'").toInt(), 0);
        // sqlite_sequence is the engine's own table for AUTOINCREMENT counters and is left out of
        // the count.
        QCOMPARE(c.scalar("select count(*) from sqlite_master where type = 'table' and name <> 'sqlite_sequence'").toInt(), 17);
    }

    // A database made with the consumption index of old gets the one with the
    // amounts when it is opened; its records stay.
    void databaseMadeBeforeGetsTheAmountsIndex()
    {
        TestFolder folder;
        folder.exec("insert into con (ID, MberID, czkfk, xjfk, createtime) values (1, 'M1', 2.5, 1, '2026-01-01 00:00:00')");
        // Turns the fresh database back into an old one: the new index goes and the one it
        // replaced comes.
        folder.exec("drop index con_mber_amounts");
        folder.exec("create index con_mber on con(MberID, createtime)");
        // Ends the shared handle too, so the open below starts afresh and has to replace the
        // index.
        Connection::closeForReal(folder.dbPath());
        const QString indexes = "select group_concat(name) from sqlite_master where tbl_name = 'con' and name like 'con_mber%'";
        // The second turn shows that opening an already upgraded file leaves the index and the
        // record as they are.
        for (int open = 0; open < 2; ++open) {
            Connection c;
            c.open(folder.dbPath(), TestFolder::password());
            // The pattern fits both index names, so a left-over con_mber would show up in the
            // list.
            QCOMPARE(c.scalar(indexes).toString(), QString("con_mber_amounts"));
            QCOMPARE(c.scalar("select czkfk + xjfk from con where MberID = 'm1'").toDouble(), 3.5);
            c.close();
            Connection::closeForReal(folder.dbPath());
        }
    }
};

QTEST_MAIN(TstEngine)
#include "tst_engine.moc"
