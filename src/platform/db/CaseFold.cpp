#include "CaseFold.h"

#include "DbError.h"

#include <QChar>
#include <QString>
#include <optional>
#include <sqlcipher/sqlite3.h>
#include <vector>

namespace {

// Stored in the database so that a handle knows whether its indexes were
// built with this folding; a new Unicode table of Qt may fold differently.
const int kFoldingVersion = 1000 + int(QChar::currentUnicodeVersion());

// Reads one code point of UTF-8 text at p (before end) and returns it case
// folded; ASCII takes the short path. Malformed bytes are taken one by one.
inline char32_t nextFolded(const unsigned char *&p, const unsigned char *end)
{
    const unsigned char c = *p++;
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? char32_t(c + 32) : char32_t(c);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t cp = extra == 3 ? (c & 0x07) : extra == 2 ? (c & 0x0F) : extra == 1 ? (c & 0x1F) : c;
    if (end - p < extra) return c;
    for (int i = 0; i < extra; ++i) {
        if ((p[i] & 0xC0) != 0x80) return c;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    p += extra;
    return QChar::toCaseFolded(cp);
}

int compareFolded(void *, int n1, const void *s1, int n2, const void *s2)
{
    auto *a = static_cast<const unsigned char *>(s1);
    auto *b = static_cast<const unsigned char *>(s2);
    const unsigned char *aEnd = a + n1, *bEnd = b + n2;
    while (a < aEnd && b < bEnd) {
        const char32_t x = nextFolded(a, aEnd);
        const char32_t y = nextFolded(b, bEnd);
        if (x != y) return x < y ? -1 : 1;
    }
    return (a < aEnd) - (b < bEnd);
}

std::vector<char32_t> foldedText(const unsigned char *text, int bytes)
{
    std::vector<char32_t> out;
    for (const unsigned char *end = text + bytes; text < end;) out.push_back(nextFolded(text, end));
    return out;
}

// A like pattern split into its pieces, kept with the statement while the
// same pattern is matched against every row.
struct Pattern {
    enum Kind { Literal, AnyOne, AnyRun };
    struct Piece {
        Kind kind;
        char32_t ch;
    };
    std::vector<Piece> pieces;
};

Pattern parsePattern(const std::vector<char32_t> &text, std::optional<char32_t> escape)
{
    Pattern p;
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (escape && c == *escape && i + 1 < text.size())
            p.pieces.push_back({Pattern::Literal, text[++i]});
        else if (c == '%')
            p.pieces.push_back({Pattern::AnyRun, 0});
        else if (c == '_')
            p.pieces.push_back({Pattern::AnyOne, 0});
        else
            p.pieces.push_back({Pattern::Literal, c});
    }
    return p;
}

// Wildcard matching on the UTF-8 text itself, going back only to the last
// "%" seen.
bool matches(const Pattern &p, const unsigned char *s, const unsigned char *end)
{
    const size_t np = p.pieces.size();
    size_t pi = 0, starPi = SIZE_MAX;
    const unsigned char *starS = nullptr;
    while (s < end) {
        if (pi < np && p.pieces[pi].kind == Pattern::AnyRun) {
            starPi = pi++;
            starS = s;
            continue;
        }
        if (pi < np) {
            const unsigned char *next = s;
            const char32_t c = nextFolded(next, end);
            if (p.pieces[pi].kind == Pattern::AnyOne || p.pieces[pi].ch == c) {
                ++pi;
                s = next;
                continue;
            }
        }
        if (starPi == SIZE_MAX) return false;
        pi = starPi + 1;
        nextFolded(starS, end);
        s = starS;
    }
    while (pi < np && p.pieces[pi].kind == Pattern::AnyRun) ++pi;
    return pi == np;
}

const unsigned char *textOf(sqlite3_value *v, int &bytes)
{
    const unsigned char *t = sqlite3_value_text(v);
    bytes = sqlite3_value_bytes(v);
    return t;
}

// The escape argument as its characters; none without one.
std::vector<char32_t> escapeOf(int argc, sqlite3_value **argv)
{
    if (argc < 3) return {};
    int n = 0;
    const unsigned char *e = textOf(argv[2], n);
    return foldedText(e, n);
}

// like(pattern, text [, escape]) as the engine calls it for "text like pattern".
void likeFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    // The pattern (and its escape) is parsed once per statement, not per row.
    auto *pattern = static_cast<Pattern *>(sqlite3_get_auxdata(ctx, 0));
    if (!pattern) {
        const std::vector<char32_t> escape = escapeOf(argc, argv);
        if (argc == 3 && escape.size() != 1)
            return sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
        int n = 0;
        const unsigned char *t = textOf(argv[0], n);
        pattern = new Pattern(parsePattern(foldedText(t, n), escape.empty() ? std::optional<char32_t>() : escape[0]));
        sqlite3_set_auxdata(ctx, 0, pattern, [](void *p) { delete static_cast<Pattern *>(p); });
        pattern = static_cast<Pattern *>(sqlite3_get_auxdata(ctx, 0));
        if (!pattern) return sqlite3_result_error_nomem(ctx);
    }
    int n = 0;
    const unsigned char *t = textOf(argv[1], n);
    sqlite3_result_int(ctx, matches(*pattern, t, t + n) ? 1 : 0);
}

void check(sqlite3 *db, int rc)
{
    if (rc != SQLITE_OK) throw DbError::fromEngine(rc, QString::fromUtf8(sqlite3_errmsg(db)));
}

} // namespace

void InstallCaseFolding(sqlite3 *db)
{
    check(db, sqlite3_create_collation(db, "NOCASE", SQLITE_UTF8, nullptr, compareFolded));
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    check(db, sqlite3_create_function(db, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr));
    check(db, sqlite3_create_function(db, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr));

    sqlite3_stmt *stmt = nullptr;
    check(db, sqlite3_prepare_v2(db, "pragma user_version", -1, &stmt, nullptr));
    const int stored = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    if (stored == kFoldingVersion) return;
    // Keys that differed only in the case of a non-ASCII letter now collide;
    // the rebuild then fails and changes nothing.
    const QByteArray rebuild =
        "begin immediate; reindex nocase; pragma user_version = " + QByteArray::number(kFoldingVersion) + "; commit;";
    char *err = nullptr;
    const int rc = sqlite3_exec(db, rebuild.constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString text = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(err);
        sqlite3_exec(db, "rollback", nullptr, nullptr, nullptr);
        throw DbError(rc, QStringLiteral("数据库的索引无法按不分字母大小写的比较重建：") + DbError::fromEngine(rc, text).description());
    }
}
