/*
 * Reads mbrdesk.ini into one cached map and answers the settings from it. Lookups go through
 * value() and values(), which loads the file on the first call; the outcome, good or bad, stays
 * until reload(). Loading keeps a failure as text instead of throwing, so callers have to ask
 * loadError() to learn of it. addMissingKeys() works on the file's own lines and leaves the cache
 * alone, so once the settings are loaded, reload() must follow before the new values are seen.
 */
#include "DeployConfig.h"

#include "ProgramFolder.h"
#include "ReaderBackend.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QStringDecoder>
#include <optional>
#include <QVariantMap>

namespace {

struct Loaded {
    bool done = false;
    QVariantMap values;
    QString error;
};

Loaded &loaded()
{
    // A function-local static is built on first use, so a lookup does not depend on the order in
    // which global objects are initialised.
    static Loaded state;
    return state;
}

// One "key=value" line of the file: the key without its edge blanks, the value
// exactly as written after the first "=". A key under "[Section]" is read as
// "Section/key"; "[General]" is the top level.
struct IniLine {
    enum Kind { Blank, Section, Entry, Garbled } kind = Blank;
    QString name;
    QString value;
};

IniLine parseLine(QString line)
{
    if (line.endsWith('\r')) line.chop(1);
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(';') || trimmed.startsWith('#')) return {};
    if (trimmed.startsWith('[') && trimmed.endsWith(']')) return {IniLine::Section, trimmed.mid(1, trimmed.size() - 2).trimmed(), {}};
    // Searches the raw line, not the trimmed one, so that blanks around the value survive: " Key =
    // a=b " gives the name "Key" and the value " a=b ". Only the first "=" splits.
    const int eq = line.indexOf('=');
    if (eq <= 0 || line.left(eq).trimmed().isEmpty()) return {IniLine::Garbled, {}, {}};
    return {IniLine::Entry, line.left(eq).trimmed(), line.mid(eq + 1)};
}

bool isTopLevel(const QString &section)
{
    return section.isEmpty() || section.compare("General", Qt::CaseInsensitive) == 0;
}

QString qualified(const QString &section, const QString &key)
{
    return isTopLevel(section) ? key : section + "/" + key;
}

// The lines of the file, or the failure to read them as text.
std::optional<QStringList> readLines(const QString &path, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("无法读取部署设置文件 %1：%2").arg(path, file.errorString());
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    // The decoder's error flag means something only after the conversion above has run. A NUL
    // character is valid UTF-8, so it needs its own test.
    if (utf8.hasError() || text.contains(QChar(0))) {
        error = QStringLiteral("部署设置文件 %1 不是有效的文本文件").arg(path);
        return std::nullopt;
    }
    return text.split('\n');
}

// A path as one word of a shell command line.
QString shellWord(const QString &text)
{
    // The empty text does not match either and comes out as ''. Inside quotes a single quote must
    // close, escape and reopen them: it's becomes 'it'\''s'.
    static const QRegularExpression plain(QStringLiteral("\\A[A-Za-z0-9_./+-]+\\z"));
    if (plain.match(text).hasMatch()) return text;
    return "'" + QString(text).replace("'", "'\\''") + "'";
}

// The command that makes the database and mbrdesk.ini in the program folder:
// the mkdb beside this program when there is one (its folder is often not on
// PATH), with the folder named, so that it works from any terminal.
QString mkdbCommand()
{
    const QString beside = QCoreApplication::applicationDirPath() + "/mkdb";
    return shellWord(QFileInfo::exists(beside) ? beside : QStringLiteral("mkdb")) + " " +
           shellWord(DeployConfig::programFolder());
}

void load()
{
    Loaded &s = loaded();
    // Drops the values and the error of an earlier load. done is set before the first early
    // return, so a failed load is not repeated at each lookup.
    s = Loaded{};
    s.done = true;
    const QString path = DeployConfig::iniPath();
    if (!QFileInfo::exists(path)) {
        s.error = QStringLiteral("找不到部署设置文件 %1。请先运行 %2 建立数据库和部署设置文件").arg(path, mkdbCommand());
        return;
    }
    const auto lines = readLines(path, s.error);
    if (!lines) return;
    QString section;
    for (int n = 0; n < lines->size(); ++n) {
        const IniLine line = parseLine(lines->at(n));
        if (line.kind == IniLine::Garbled) {
            // One malformed line discards the values read so far, so lookups fall back to their
            // defaults rather than use half a file.
            s.values.clear();
            s.error = QStringLiteral("部署设置文件 %1 第 %2 行格式错误").arg(path).arg(n + 1);
            return;
        }
        if (line.kind == IniLine::Section) section = line.name;
        // A key that occurs twice keeps its last value.
        if (line.kind == IniLine::Entry) s.values.insert(qualified(section, line.name), line.value);
    }
    // Only the error is set here; the other values stay readable without a password.
    if (s.values.value("DbPassword").toString().isEmpty())
        s.error = QStringLiteral("部署设置文件 %1 中没有数据库密码（DbPassword）").arg(path);
}

const QVariantMap &values()
{
    if (!loaded().done) load();
    return loaded().values;
}

} // namespace

namespace DeployConfig {

QString programFolder()
{
    return ProgramFolder::path();
}

QString iniPath()
{
    return programFolder() + "mbrdesk.ini";
}

void reload()
{
    load();
}

QString loadError()
{
    // Called for its side effect: the error is filled in by the load that this may trigger.
    values();
    return loaded().error;
}

QString readerBackendError()
{
    const QString backend = value(ReaderBackend::Key, ReaderBackend::Default);
    if (ReaderBackend::named(backend)) return {};
    return QStringLiteral("部署设置文件 %1 中 %2 的值“%3”无效，可用的值：%4")
        .arg(iniPath(), ReaderBackend::Key, backend, QString::fromUtf8(ReaderBackend::Names));
}

QString value(const QString &key, const QString &fallback)
{
    const auto &v = values();
    const auto it = v.constFind(key);
    // The fallback stands in for an absent key only. A line "AboutWebsite=" is present and yields
    // the empty text.
    return it == v.cend() ? fallback : it->toString();
}

QString databasePassword() { return value("DbPassword"); }
QString smsGatewayBase() { return value("SmsGatewayBase", "http://sms.example.invalid"); }
QString adminDefaultPassword() { return value("AdminDefaultPassword", "admin"); }
QString aboutWebsite() { return value("AboutWebsite", "http://www.example.invalid"); }
QString aboutTelephone() { return value("AboutTelephone", "400-000-0000"); }
QString productTitle() { return value("ProductTitle", QStringLiteral("Velmora会员管理系统")); }

QString portDevice(const QString &portName)
{
    // A mapping under [Ports] wins over the derived device names and is looked up by the name
    // exactly as given; only the derivation below ignores blanks and letter case.
    const QString configured = value("Ports/" + portName);
    if (!configured.isEmpty()) return configured;
    // COM1 is the first serial device, and so on; LPTn the parallel ports.
    const QString upper = portName.trimmed().toUpper();
    bool ok = false;
    if (upper.startsWith("COM")) {
        const int n = upper.mid(3).toInt(&ok);
        // Port names count from 1 and devices from 0: "COM3" gives /dev/ttyS2. "COM0" or "COMx"
        // falls through to the empty result.
        if (ok && n >= 1) return QString("/dev/ttyS%1").arg(n - 1);
    } else if (upper.startsWith("LPT")) {
        const int n = upper.mid(3).toInt(&ok);
        if (ok && n >= 1) return QString("/dev/lp%1").arg(n - 1);
    }
    return {};
}

} // namespace DeployConfig

namespace DeployConfig {

// Edits the file as a list of lines, so comments, order and unknown keys stay. The first pass
// notes where each section ends and where each key stands; the second fills empty keys in place
// and inserts absent ones at the end of their section.
QString addMissingKeys(const QList<QPair<QString, QString>> &entries)
{
    const QString path = iniPath();
    QStringList lines;
    if (QFileInfo::exists(path)) {
        QString error;
        const auto read = readLines(path, error);
        // A file that cannot be read as text is left untouched instead of being overwritten.
        if (!read) return error;
        // Splitting leaves an empty element after the final newline. Blank lines at the end are
        // dropped, so that the newline added on writing is the only one there.
        lines = *read;
        while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
    }
    // Where each section's entries end (the top level before the first section).
    QMap<QString, int> sectionEnd;
    QMap<QString, int> present;  // key → its line
    QString section;
    sectionEnd.insert(QString(), 0);
    for (int n = 0; n < lines.size(); ++n) {
        const IniLine line = parseLine(lines[n]);
        if (line.kind == IniLine::Section) section = isTopLevel(line.name) ? QString() : line.name;
        if (line.kind == IniLine::Entry) present.insert(qualified(section, line.name), n);
        // Blank and comment lines do not move the end, so a new key lands right after the last
        // entry and before the gap to the next section. The header counts, which gives an empty
        // section a place too.
        if (line.kind != IniLine::Blank) sectionEnd[section] = n + 1;
    }
    for (const auto &[key, value] : entries) {
        const int slash = key.lastIndexOf('/');
        if (present.contains(key)) {
            const int n = present.value(key);
            // A value that is already there is never replaced, not even one made of blanks.
            if (parseLine(lines[n]).value.isEmpty()) lines[n] = key.mid(slash + 1) + "=" + value;
            continue;
        }
        const QString keySection = slash < 0 ? QString() : key.left(slash);
        if (!sectionEnd.contains(keySection)) {
            lines << QString() << "[" + keySection + "]";
            // The end is the line after the new header, where the first key of the section goes.
            sectionEnd.insert(keySection, int(lines.size()));
        }
        const int at = sectionEnd.value(keySection);
        lines.insert(at, key.mid(slash + 1) + "=" + value);
        // The insertion moved the lines from here on down by one, so the stored positions must
        // follow. With an insertion at 3, an end of 3 becomes 4, and the section's next key is
        // placed after this one.
        for (auto &end : sectionEnd)
            if (end >= at) ++end;
        for (auto &line : present)
            if (line >= at) ++line;
        present.insert(key, at);
    }
    QFile file(path);
    // Written data may sit in a buffer, so a full disk can show up only at the flush.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write((lines.join('\n') + '\n').toUtf8()) < 0 ||
        !file.flush())
        return QStringLiteral("无法写入部署设置文件 %1：%2").arg(path, file.errorString());
    return {};
}

} // namespace DeployConfig
