// Makes a large database for the benchmarks: gendb <folder> [--seed N]
// [--members N] [--consumptions N] [--lines N] [--recharges N] [--walkin N].
// The same arguments always give the same rows.
#include "DeployConfig.h"
#include "GenDb.h"
#include "StoredDates.h"
#include "ToolHelp.h"
#include "db/Engine.h"
#include "db/Schema.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>
#include <cmath>
#include <cstdio>
#include <random>
#include <sqlcipher/sqlite3.h>

namespace {

// Fills a newly created encrypted database with invented goods, members, consumptions, recharges,
// events and exchanges in the amounts the options ask for. Control goes from main through parse
// into Options and then to Generator, whose steps write their rows through Insert inside one
// transaction. The steps share one random stream and the table of goods prices, so their order
// matters: goods come before consumptions, and the member totals are worked out last. The settings
// file is prepared before the database because the password is taken from it.
const char Usage[] =
    "usage: gendb <folder> [--seed N] [--members N] [--consumptions N] [--lines N] [--recharges N] [--walkin N]\n";

// members counts the walk-in too, and consumptions is the grand total, out of which the walk-in's
// and the known member's rows are taken.
struct Options {
    QString folder;
    quint64 seed = 1;
    int members = 100000;
    int consumptions = 1000000;
    int linesPerConsumption = 3;
    int recharges = 200000;
    int walkIn = 100000;
};

int fail(const QString &text)
{
    std::fprintf(stderr, "gendb: %s\n", text.toLocal8Bit().constData());
    return 1;
}

bool parse(const QStringList &args, Options &o, QString &error)
{
    if (args.size() < 2) {
        error = QString::fromLatin1(Usage).trimmed();
        return false;
    }
    o.folder = args[1];
    // Options come in pairs, so i stands on a key each time round. A key at the very end has no
    // value, leaves ok false and gives the same error as a value that is not a number.
    for (int i = 2; i < args.size(); i += 2) {
        bool ok = false;
        const qint64 value = i + 1 < args.size() ? args[i + 1].toLongLong(&ok) : 0;
        // The upper bound keeps the casts to int below exact and leaves room in an int for walkIn
        // + KnownConsumptions.
        if (!ok || value < 0 || value > 100000000) {
            error = "a whole number must follow " + args[i];
            return false;
        }
        const QString &key = args[i];
        if (key == "--seed") o.seed = quint64(value);
        else if (key == "--members") o.members = int(value);
        else if (key == "--consumptions") o.consumptions = int(value);
        else if (key == "--lines") o.linesPerConsumption = int(value);
        else if (key == "--recharges") o.recharges = int(value);
        else if (key == "--walkin") o.walkIn = int(value);
        else {
            error = "unknown option " + key;
            return false;
        }
    }
    if (o.members < 2) {
        error = "--members must be at least 2 (the walk-in and the known member)";
        return false;
    }
    if (o.consumptions < o.walkIn + GenDb::KnownConsumptions) {
        error = "--consumptions must hold the walk-in's and the known member's consumptions";
        return false;
    }
    return true;
}

// A prepared insert, rebound for every row.
class Insert {
public:
    // The statement is held until the destructor hands it back to conn_, so the connection must
    // outlive this object. The generator's inserts are locals of its steps and are gone before
    // main closes the connection.
    Insert(Connection &conn, const char *sql) : conn_(conn), stmt_(conn.prepare(sql)) {}
    ~Insert() { conn_.release(stmt_); }
    Insert &text(int i, const QByteArray &v)
    {
        // Placeholders count from 1. SQLITE_TRANSIENT makes SQLite keep its own copy, which is
        // needed because callers pass temporaries that may be gone by the time run() is called.
        sqlite3_bind_text(stmt_, i, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Insert &real(int i, double v)
    {
        sqlite3_bind_double(stmt_, i, v);
        return *this;
    }
    Insert &whole(int i, qint64 v)
    {
        sqlite3_bind_int64(stmt_, i, v);
        return *this;
    }
    Insert &null(int i)
    {
        sqlite3_bind_null(stmt_, i);
        return *this;
    }
    void run()
    {
        const int rc = sqlite3_step(stmt_);
        // Resetting before the check leaves the statement ready for new values either way. A reset
        // keeps the old bindings, so a column that is sometimes empty must be bound with null(),
        // or it would repeat the previous row's value.
        sqlite3_reset(stmt_);
        if (rc != SQLITE_DONE) throw DbError::fromEngine(rc, QString::fromUtf8(sqlite3_errmsg(conn_.handle())));
    }

private:
    Connection &conn_;
    sqlite3_stmt *stmt_;
};

class Generator {
public:
    Generator(const Options &o) : o_(o), rng_(o.seed) {}

    void run(Connection &conn)
    {
        // A negative cache_size is in KiB, so this allows 256 MiB of pages.
        conn.exec("pragma cache_size = -262144");
        Transaction t(conn);
        levelsAndGoods(conn);
        members(conn);
        consumptions(conn);
        recharges(conn);
        eventsAndExchanges(conn);
        // Runs last because it counts and sums the finished con rows. sum() over no rows is null,
        // hence the coalesce to 0 for members without consumptions.
        conn.exec("update mber set ljxfcs = (select count(*) from con where con.MberID = mber.id), "
                  "ljxfje = coalesce((select sum(czkfk + xjfk) from con where con.MberID = mber.id), 0)");
        t.commit();
    }

private:
    // Gives 0 to n - 1; n must be above zero. The plain remainder is used since the engine's
    // output is fixed by the C++ standard, while that of the library's distributions is not.
    int below(int n) { return int(rng_() % quint64(n)); }
    // money(20000) gives 0.00 to 199.99.
    double money(int maxCents) { return below(maxCents) / 100.0; }

    // Member i (0 is the walk-in, 1 the known member); distinct for every i.
    QByteArray memberId(int i) const
    {
        if (i == 0) return "000000000000";
        if (i == 1) return GenDb::KnownMemberId;
        // Multiplying by an odd number and keeping 48 bits can be undone, so two different i never
        // give the same product. Padding keeps small products at 12 digits.
        const quint64 mixed = (quint64(i) * 0x9E3779B97F4A7C15ULL) & 0xFFFFFFFFFFFFULL;
        return QByteArray::number(mixed, 16).toUpper().rightJustified(12, '0');
    }
    // Consumers other than the walk-in and the known member.
    int otherMember() { return o_.members > 2 ? 2 + below(o_.members - 2) : 1; }

    QByteArray timeText()
    {
        // A random moment in the 730 days from the start of 2025, local time. The span is 63072000
        // seconds, which fits the int that below() takes.
        static const qint64 start = QDateTime(QDate(2025, 1, 1), QTime(0, 0)).toSecsSinceEpoch();
        return DateTimeText(QDateTime::fromSecsSinceEpoch(start + below(2 * 365 * 86400))).toUtf8();
    }

    // The moment of the n-th of count records spread evenly over the two years.
    static QByteArray momentText(qint64 n, qint64 count)
    {
        static const qint64 start = QDateTime(QDate(2025, 1, 1), QTime(0, 0)).toSecsSinceEpoch();
        // Multiplying before dividing keeps the spacing even: with 1000000 records, record 2 falls
        // at second 63 and record 3 at second 126. The product is 64-bit because n is. No random
        // number is drawn, so times never run backwards as n grows.
        const qint64 offset = (n - 1) * (2 * 365 * 86400) / std::max<qint64>(1, count);
        return DateTimeText(QDateTime::fromSecsSinceEpoch(start + offset)).toUtf8();
    }

    void levelsAndGoods(Connection &conn)
    {
        // Level i gets zk 100 - 5i, czbl 2i and jf 1000i; the last one has 85, 6 and 3000.
        Insert lv(conn, "insert into lv (name, csje, csjf, zk, czbl, jf) values (?, 0, 0, ?, ?, ?)");
        for (int i = 0; i < 4; ++i)
            lv.text(1, levels_[i]).real(2, 100 - 5 * i).real(3, 2 * i).real(4, 1000 * i).run();
        Insert lb(conn, "insert into splb (name) values (?)");
        for (int i = 0; i < 10; ++i) lb.text(1, "类别" + QByteArray::number(i)).run();
        Insert sp(conn, "insert into sp (spid, name, lb, dw, jj, sj, jf, zt, kc) values (?, ?, ?, '件', ?, ?, 0, -1, 100000)");
        for (int i = 0; i < GoodsCount; ++i) {
            // Prices run from 1.00 to 200.99. Each is also kept in prices_, so that consumption
            // lines later quote the price stored in sp.
            const double price = 1 + money(20000);
            sp.text(1, goodsId(i)).text(2, "商品" + QByteArray::number(i)).text(3, "类别" + QByteArray::number(i % 10))
                .real(4, price * 0.6).real(5, price).run();
            prices_[i] = price;
        }
    }

    // Item 27 becomes SP00027. Both sp and xiangxi take their spid from here, which keeps them
    // matching.
    static QByteArray goodsId(int i) { return "SP" + QByteArray::number(i).rightJustified(5, '0'); }

    void members(Connection &conn)
    {
        static const char *surnames[] = {"王", "李", "张", "刘", "陈", "杨", "赵", "黄", "周", "吴"};
        static const char *given[] = {"伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "军", "洋", "勇", "艳"};
        Insert m(conn, "insert into mber (id, name, lv, tel, sex, st, booljzrq, jzrq, ye, jf, ljczje, createtime, pwd, photo, ps) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', '', null)");
        // Starts at 1, so no row for the walk-in is inserted here.
        for (int i = 1; i < o_.members; ++i) {
            const QByteArray name = QByteArray(surnames[below(10)]) + given[below(12)] + given[below(12)];
            m.text(1, memberId(i)).text(2, name);
            const int level = below(10);
            // Four draws in ten pick a level, one for each; the other six leave lv null.
            if (level < 4) m.text(3, levels_[level]); else m.null(3);
            m.text(4, "13" + QByteArray::number(100000000 + below(900000000)));
            // The known member never expires and keeps st 0. The test on i comes first, so no
            // number is drawn for that member here.
            const bool expires = i != 1 && below(10) == 0;
            m.whole(5, below(3)).whole(6, i != 1 && below(100) == 0 ? 2 : 0).whole(7, expires ? -1 : 0);
            if (expires) m.text(8, timeText()); else m.null(8);
            m.real(9, money(500000)).whole(10, below(5000)).real(11, money(1000000)).text(12, timeText()).run();
        }
    }

    void consumptions(Connection &conn)
    {
        Insert con(conn, "insert into con (ID, MberID, boolsp, czkfk, xjfk, jf, createtime, czy, ps) "
                         "values (?, ?, -1, ?, ?, ?, ?, 'admin', null)");
        Insert line(conn, "insert into xiangxi (conid, spid, spmc, dj, zk, zhdj, sl, jf, je) values (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        static const double discounts[] = {100, 95, 90, 85};
        // A shop writes its records in time order, the walk-in member's and the
        // known member's spread among everybody else's.
        const qint64 walkInStride = std::max<qint64>(1, o_.consumptions / std::max<qint64>(1, o_.walkIn));
        const qint64 knownStride = std::max<qint64>(1, o_.consumptions / GenDb::KnownConsumptions);
        qint64 walkIns = 0, knowns = 0;
        for (qint64 id = 1; id <= o_.consumptions; ++id) {
            int member;
            if (id % walkInStride == 0 && walkIns < o_.walkIn) {
                member = 0;
                ++walkIns;
            } else if (id % knownStride == 1 % knownStride && knowns < GenDb::KnownConsumptions) {
                member = 1;
                ++knowns;
            } else {
                member = otherMember();
            }
            double total = 0;
            for (int l = 0; l < o_.linesPerConsumption; ++l) {
                const int goods = below(GoodsCount);
                const double zk = discounts[below(4)];
                // zk is a percentage, so price times zk is already in cents: 19.99 at 85 gives
                // 1699.15, rounded to 16.99. Three pieces then make a je of 50.97 and a jf of 50,
                // as the cast drops the cents.
                const double zhdj = std::round(prices_[goods] * zk) / 100;
                const int sl = 1 + below(3);
                const double je = std::round(zhdj * sl * 100) / 100;
                total += je;
                line.whole(1, id).text(2, goodsId(goods)).text(3, "商品" + QByteArray::number(goods))
                    .real(4, prices_[goods]).real(5, zk).real(6, zhdj).real(7, sl).whole(8, qint64(je)).real(9, je).run();
            }
            // Adding doubles leaves tiny remainders, so the sum is brought back to whole cents.
            total = std::round(total * 100) / 100;
            // The whole sum goes to either czkfk or xjfk, and the two together make the total that
            // run() adds up per member.
            const double card = below(2) ? total : 0;
            // id is set by the loop and not by the database, so the lines above could already
            // refer to it.
            con.whole(1, id).text(2, memberId(member)).real(3, card).real(4, total - card);
            if (member == 0) con.null(5); else con.whole(5, qint64(total));
            con.text(6, momentText(id, o_.consumptions)).run();
        }
    }

    void recharges(Connection &conn)
    {
        Insert cz(conn, "insert into czjl (MberID, ssje, Czje, mbername, mberlb, czy, createtime, yhsm, ps) "
                        "values (?, ?, ?, '', '', 'admin', ?, ?, null)");
        for (int i = 0; i < o_.recharges; ++i) {
            // The first 50 recharges go to the known member. Paid sums are multiples of 50 up to
            // 1000, and Czje adds the 10% named in the remark: 200 becomes 220.
            const int member = i < 50 ? 1 : otherMember();
            const double paid = 50 * (1 + below(20));
            cz.text(1, memberId(member)).real(2, paid).real(3, paid * 1.1).text(4, timeText()).text(5, "充值赠送10%").run();
        }
    }

    void eventsAndExchanges(Connection &conn)
    {
        Insert tx(conn, "insert into sjtx (MberID, txsj, lx, czy, ps) values (?, ?, '生日', 'admin', '准备礼物')");
        Insert dh(conn, "insert into dhjl (MberID, mbername, mberlb, jf, czy, createtime, ps) "
                        "values (?, '', '', ?, 'admin', ?, '兑换礼品')");
        // The count is fixed and not an option. Each round writes one row to both tables for the
        // same member, the first 20 for the known one.
        for (int i = 0; i < 10000; ++i) {
            const int member = i < 20 ? 1 : otherMember();
            tx.text(1, memberId(member)).text(2, timeText()).run();
            dh.text(1, memberId(member)).whole(2, 10 * (1 + below(50))).text(3, timeText()).run();
        }
    }

    static constexpr int GoodsCount = 500;
    const QByteArray levels_[4] = {"普通会员", "银卡会员", "金卡会员", "钻石会员"};
    const Options o_;
    // All steps draw from this one engine, so adding, removing or moving a draw changes every
    // later random value for the same seed.
    std::mt19937_64 rng_;
    double prices_[GoodsCount] = {};
};

QString randomPassword()
{
    const char *alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789";
    QString pwd;
    // The bound must equal the alphabet's length, 56. The system generator ignores --seed, so the
    // password differs between runs even when the rows do not.
    for (int i = 0; i < 24; ++i) pwd += QChar(alphabet[QRandomGenerator::system()->bounded(56)]);
    return pwd;
}

} // namespace

int main(int argc, char *argv[])
{
    if (ToolHelp::printedOnRequest(argc, argv, Usage)) return 0;
    QCoreApplication app(argc, argv);
    Options o;
    QString error;
    if (!parse(app.arguments(), o, error)) return fail(error);
    // Set before DeployConfig is first asked for a path, so that the paths below lie in the given
    // folder.
    qputenv("MBRDESK_HOME", o.folder.toLocal8Bit());
    const QString db = DeployConfig::programFolder() + "kqdb.zdb";
    if (QFileInfo::exists(db)) return fail("the database already exists: " + db);
    {
        QSettings ini(DeployConfig::iniPath(), QSettings::IniFormat);
        // Only empty keys are filled, so a password already in the file is kept. The block ends
        // the life of ini before the file's permissions are changed and the settings are read
        // again.
        if (ini.value("DbPassword").toString().isEmpty()) ini.setValue("DbPassword", randomPassword());
        if (ini.value("AdminDefaultPassword").toString().isEmpty())
            ini.setValue("AdminDefaultPassword", DeployConfig::adminDefaultPassword());
        ini.sync();
        if (ini.status() != QSettings::NoError) return fail("cannot write " + DeployConfig::iniPath());
    }
    // The file holds the passwords, so only its owner may read or write it.
    QFile::setPermissions(DeployConfig::iniPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    DeployConfig::reload();

    QElapsedTimer clock;
    clock.start();
    try {
        createDatabase(db, DeployConfig::databasePassword(), DeployConfig::adminDefaultPassword());
        Connection conn;
        conn.open(db, DeployConfig::databasePassword());
        Generator(o).run(conn);
        conn.close();
        Connection::closeForReal();
    } catch (const DbError &e) {
        return fail(e.description());
    }
    std::printf("created %s in %.1f s: %d members, %d consumptions with %d goods lines each, %d recharges; "
                "known member %s with %d consumptions, walk-in with %d\n",
                db.toLocal8Bit().constData(), clock.elapsed() / 1000.0, o.members, o.consumptions,
                o.linesPerConsumption, o.recharges, GenDb::KnownMemberId, GenDb::KnownConsumptions, o.walkIn);
    return 0;
}
