/*
 * Fills the first sheet of an xlsx template and saves the result as a workbook. open() reads the
 * sheet and styles parts into memory, and addStyle(), setText() and setRows() only record what is
 * to be written. saveAs() then rewrites both parts token by token, puts them into a temporary copy
 * of the template and renames that copy over the target. open() has to come before addStyle(),
 * whose results count on from the template's own formats. The row source is called only during
 * saving.
 */
#include "Workbook.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>
#include <zip.h>

namespace {

// The size limits of an xlsx sheet. cellName() returns nothing beyond them, and the range checks
// in saveAs() and RowFeed rest on that.
constexpr int MaxRows = 1048576;
constexpr int MaxColumns = 16384;

// The id attribute of a sheet is looked up by this namespace, so the prefix a template binds to it
// does not matter.
const QString RelationshipsNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

QString zipError(zip_t *archive)
{
    return QString::fromUtf8(zip_error_strerror(zip_get_error(archive)));
}

// Reads one whole entry into data. The expected size comes from the archive's directory, and an
// entry that yields fewer bytes counts as a failure, not as a short result.
bool readEntry(zip_t *archive, const QString &name, QByteArray *data, QString *error)
{
    const QByteArray entry = name.toUtf8();
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(archive, entry.constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        *error = QStringLiteral("工作簿缺少 %1").arg(name);
        return false;
    }
    zip_file_t *file = zip_fopen(archive, entry.constData(), 0);
    if (!file) {
        *error = zipError(archive);
        return false;
    }
    data->resize(qsizetype(st.size));
    const zip_int64_t n = zip_fread(file, data->data(), st.size);
    zip_fclose(file);
    if (n != zip_int64_t(st.size)) {
        *error = QStringLiteral("无法读取 %1").arg(name);
        return false;
    }
    return true;
}

// The part that the workbook's first sheet names, e.g. "xl/worksheets/sheet1.xml".
QString firstSheetPart(const QByteArray &workbookXml, const QByteArray &relsXml)
{
    QString id;
    QXmlStreamReader wb(workbookXml);
    while (id.isEmpty() && !wb.atEnd()) {
        wb.readNext();
        if (wb.isStartElement() && wb.name() == u"sheet")
            id = wb.attributes().value(RelationshipsNs, QStringLiteral("id")).toString();
    }
    if (id.isEmpty()) return {};
    QXmlStreamReader rels(relsXml);
    while (!rels.atEnd()) {
        rels.readNext();
        if (rels.isStartElement() && rels.name() == u"Relationship" && rels.attributes().value("Id") == id) {
            const QString target = rels.attributes().value("Target").toString();
            // A target with a leading "/" counts from the archive's root, any other from xl/:
            // "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml", and "../a.xml" gives
            // "a.xml".
            return target.startsWith('/') ? target.mid(1) : QDir::cleanPath("xl/" + target);
        }
    }
    return {};
}

// XML 1.0 cannot carry most control characters; they become "?".
QString xmlSafe(const QString &text)
{
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const char16_t c = out.at(i).unicode();
        const bool control = c < 0x20 && c != '\t' && c != '\n' && c != '\r';
        const bool surrogate = QChar::isSurrogate(c);
        // A proper pair is kept and stepped over as one character. A surrogate on its own has no
        // place in XML and falls through to the replacement.
        if (surrogate && QChar::isHighSurrogate(c) && i + 1 < out.size() && out.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (control || surrogate || c == 0xFFFE || c == 0xFFFF) out[i] = '?';
    }
    return out;
}

// What a rewrite does with a start element.
enum class Start {
    Copy,      // copied as it stands
    Written,   // the handler wrote the start tag itself; the content is copied
    Replaced,  // the handler wrote something in its place; the element is dropped
    Consumed,  // the handler read the whole element and wrote what stands for it
};

struct XmlRewrite {
    // The defaults copy everything, so a rewrite sets only the handlers it needs.
    std::function<Start(QXmlStreamReader &, QXmlStreamWriter &)> start = [](auto &, auto &) { return Start::Copy; };
    // May write further content just before an element closes.
    std::function<void(QXmlStreamReader &, QXmlStreamWriter &)> beforeEnd = [](auto &, auto &) {};
};

// The element's name without its prefix (the reader keeps prefixes as written).
QStringView localName(const QXmlStreamReader &in)
{
    const QStringView q = in.qualifiedName();
    return q.mid(q.indexOf(':') + 1);
}

void copyStartTag(QXmlStreamReader &in, QXmlStreamWriter &w, QStringView skipAttribute = {})
{
    w.writeStartElement(in.qualifiedName().toString());
    for (const auto &a : in.attributes())
        if (a.qualifiedName() != skipAttribute) w.writeAttribute(a.qualifiedName().toString(), a.value().toString());
}

// Copies an XML document token by token to out, with prefixes and namespace
// declarations as they stand; false when the document is not well formed or
// out cannot be written.
bool rewriteXml(const QByteArray &xml, QIODevice *out, const XmlRewrite &rewrite)
{
    QXmlStreamReader in(xml);
    // With namespace processing off, namespace declarations arrive as ordinary attributes and
    // names keep their prefixes, so copying names and attributes carries both over.
    in.setNamespaceProcessing(false);
    QXmlStreamWriter w(out);
    while (!in.atEnd()) {
        switch (in.readNext()) {
        case QXmlStreamReader::StartDocument:
            w.writeStartDocument(QStringLiteral("1.0"), true);
            break;
        case QXmlStreamReader::StartElement:
            switch (rewrite.start(in, w)) {
            case Start::Copy: copyStartTag(in, w); break;
            // The content and the end tag still pass through this loop, so the handler must leave
            // its element open.
            case Start::Written: break;
            // This reads past the end tag, so neither beforeEnd nor writeEndElement() runs for the
            // dropped element.
            case Start::Replaced: in.skipCurrentElement(); break;
            case Start::Consumed: break;
            }
            break;
        case QXmlStreamReader::EndElement:
            rewrite.beforeEnd(in, w);
            // Closes whatever element the writer has open, so a handler that leaves one too many
            // or too few would shift every later end tag.
            w.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
            w.writeCharacters(in.text().toString());
            break;
        case QXmlStreamReader::EndDocument:
            w.writeEndDocument();
            break;
        default:
            break;  // comments, processing instructions and DTDs are not kept
        }
    }
    return !in.hasError() && !w.hasError();
}

// Counts only between the parent's tags. A styles part also has "font" under "dxf" and "xf" under
// "cellStyleXfs", and counting those would spoil the indexes that addStyle() and stylesXml()
// derive from the result.
int countChildren(const QByteArray &xml, QStringView parent, QStringView child)
{
    QXmlStreamReader in(xml);
    int count = 0;
    bool inside = false;
    while (!in.atEnd()) {
        in.readNext();
        if (in.isStartElement() && in.name() == parent) inside = true;
        else if (in.isEndElement() && in.name() == parent) inside = false;
        else if (inside && in.isStartElement() && in.name() == child) {
            ++count;
            in.skipCurrentElement();
        }
    }
    return count;
}

} // namespace

bool Workbook::open(const QString &templatePath, QString *error)
{
    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(templatePath).constData(), ZIP_RDONLY, &code);
    if (!archive) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        *error = QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        return false;
    }
    QByteArray workbookXml, relsXml;
    bool ok = readEntry(archive, "xl/workbook.xml", &workbookXml, error)
              && readEntry(archive, "xl/_rels/workbook.xml.rels", &relsXml, error)
              && readEntry(archive, "xl/styles.xml", &styles_, error);
    if (ok) {
        sheetPart_ = firstSheetPart(workbookXml, relsXml);
        ok = !sheetPart_.isEmpty() && readEntry(archive, sheetPart_, &sheet_, error);
        if (sheetPart_.isEmpty()) *error = QStringLiteral("工作簿没有工作表");
    }
    // The archive was opened for reading only and the needed parts are in memory, so it is dropped
    // without writing.
    zip_discard(archive);
    if (!ok) return false;
    templatePath_ = templatePath;
    fontCount_ = countChildren(styles_, u"fonts", u"font");
    formatCount_ = countChildren(styles_, u"cellXfs", u"xf");
    return true;
}

// Returns the index the format will have in the saved cellXfs list: with 5 formats in the template
// the first call gives 5, the second 6. stylesXml() appends in the order of added_, so that order
// must not change.
int Workbook::addStyle(const CellStyle &style)
{
    added_ << style;
    return formatCount_ + int(added_.size()) - 1;
}

void Workbook::setText(int row, int column, const QString &text, int style)
{
    // A second text for the same cell replaces the first. Style 0 means that the cell brings no
    // format of its own. The position is not checked until saveAs().
    cells_[row][column] = Cell{text, style};
}

void Workbook::setRows(int firstRow, RowSource source)
{
    // The source's first list of texts goes to this row and the next list to the row below, with
    // the first text of a list in column 1.
    firstSourceRow_ = firstRow;
    source_ = std::move(source);
}

QString Workbook::cellName(int row, int column)
{
    if (row < 1 || row > MaxRows || column < 1 || column > MaxColumns) return {};
    QString letters;
    // The letters have no zero digit, hence the c - 1. For column 28, 27 % 26 = 1 gives "B" and 27
    // / 26 = 1 leaves one more round for "A", so the name starts with "AB".
    for (int c = column; c > 0; c = (c - 1) / 26) letters.prepend(QChar('A' + (c - 1) % 26));
    return letters + QString::number(row);
}

namespace {

// Copies the current element with everything inside it.
void copySubtree(QXmlStreamReader &in, QXmlStreamWriter &w)
{
    copyStartTag(in, w);
    // The reader stands on the start tag, already counted as depth 1. The loop ends right after
    // the matching end tag, with reader and writer both past the element.
    for (int depth = 1; depth > 0 && !in.atEnd();) {
        switch (in.readNext()) {
        case QXmlStreamReader::StartElement:
            copyStartTag(in, w);
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            w.writeEndElement();
            --depth;
            break;
        case QXmlStreamReader::Characters:
            w.writeCharacters(in.text().toString());
            break;
        default:
            break;
        }
    }
}

// The row and column of a cell reference such as "C12"; 0 where a part is missing.
std::pair<int, int> cellPosition(QStringView ref)
{
    int column = 0, i = 0;
    // Letters count in base 26 with A as 1: "AB7" gives 1, then 1 * 26 + 2 = 28, and the rest
    // gives row 7.
    for (; i < ref.size() && ref[i].isLetter(); ++i) column = column * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
    return {ref.mid(i).toInt(), column};
}

} // namespace

// The rows that get cells, in row order, one at a time: the rows given cell
// by cell merged with the rows the source yields. It stops at the first
// source row with a cell outside the sheet.
class Workbook::RowFeed {
public:
    using Cells = std::vector<std::pair<int, Cell>>;  // in column order

    // Only iterators and a reference are kept, so the map must stay unchanged and both arguments
    // must outlive the feed.
    RowFeed(const QMap<int, QMap<int, Cell>> &set, int sourceRow, const RowSource &source)
        : set_(set.cbegin()), setEnd_(set.cend()), source_(source), sourceRow_(sourceRow)
    {
        // The first source row has to be pending before advance() compares it with the first set
        // row.
        pull();
        advance();
    }
    // The current row; 0 once no row remains.
    int row() const { return row_; }
    const Cells &cells() const { return cells_; }
    bool outOfRange() const { return outOfRange_; }

    void advance()
    {
        const int setRow = set_ != setEnd_ ? set_.key() : 0;
        // The lower of the two next rows comes first, and 0 means that a side has none left. With
        // set row 5 and pending row 3 the current row is 3; when the source has ended it is 5.
        row_ = setRow && (!pendingRow_ || setRow < pendingRow_) ? setRow : pendingRow_;
        cells_.clear();
        if (row_ && row_ == setRow) {
            for (auto c = set_->cbegin(); c != set_->cend(); ++c) cells_.emplace_back(c.key(), *c);
            ++set_;
        }
        if (row_ && row_ == pendingRow_) {
            // Without set cells the pending ones are swapped in instead of copied; pull() clears
            // whatever is left in pending_.
            if (cells_.empty()) cells_.swap(pending_);
            else mergeUnder(pending_);
            pull();
        }
    }

private:
    // Reads the source up to its next row with a cell.
    void pull()
    {
        pendingRow_ = 0;
        pending_.clear();
        // A source that has returned false is not called again, since advance() pulls only after
        // it has used a pending row.
        while (source_ && !outOfRange_ && source_(texts_)) {
            // The number is taken before the check for cells, so a list of empty texts is passed
            // over but still uses up its row.
            const int row = sourceRow_++;
            // An empty text makes no cell, so a template cell or a set cell in that place stays.
            for (int c = 0; c < texts_.size(); ++c)
                if (!texts_.at(c).isEmpty()) pending_.emplace_back(c + 1, Cell{texts_.at(c), 0});
            if (pending_.empty()) continue;
            // Cells are in column order, so when the last one lies within the sheet the others do
            // too.
            if (cellName(row, pending_.back().first).isEmpty()) {
                outOfRange_ = true;
                pending_.clear();
                return;
            }
            pendingRow_ = row;
            return;
        }
    }
    // Adds the source's cells where the current row has none.
    void mergeUnder(const Cells &under)
    {
        Cells merged;
        auto a = cells_.cbegin(), b = under.cbegin();
        while (a != cells_.cend() || b != under.cend()) {
            // On equal columns the source's cell is stepped over and the current one taken, so a
            // text from setText() wins over the source.
            if (b == under.cend() || (a != cells_.cend() && a->first <= b->first)) {
                if (b != under.cend() && b->first == a->first) ++b;
                merged.push_back(*a++);
            } else {
                merged.push_back(*b++);
            }
        }
        cells_.swap(merged);
    }

    QMap<int, QMap<int, Cell>>::const_iterator set_, setEnd_;
    const RowSource &source_;
    int sourceRow_;
    QStringList texts_;
    int pendingRow_ = 0;
    Cells pending_;
    int row_ = 0;
    Cells cells_;
    bool outOfRange_ = false;
};

// The template's own rows and cells stay (a shop line, row and cell formats);
// a cell written here takes the place of the template's cell there and keeps
// its format unless it brings one of its own. The rows are written as they
// come, so only one of them is held at a time.
bool Workbook::writeSheet(QFile &out, QString *error)
{
    using Cells = RowFeed::Cells;
    auto writeCell = [](QXmlStreamWriter &w, int row, int column, const Cell &cell, const QString &templateStyle) {
        w.writeStartElement("c");
        w.writeAttribute("r", cellName(row, column));
        // The cell's own format comes first, then that of the template cell it replaces. With
        // neither, no "s" is written and the sheet's default applies.
        if (cell.style != 0)
            w.writeAttribute("s", QString::number(cell.style));
        else if (!templateStyle.isEmpty())
            w.writeAttribute("s", templateStyle);
        // The text is held in the cell itself, so the template's shared strings need no change.
        w.writeAttribute("t", "inlineStr");
        w.writeStartElement("is");
        w.writeStartElement("t");
        // Without this attribute a reader may drop blanks at the edges of the text.
        w.writeAttribute("xml:space", "preserve");
        w.writeCharacters(xmlSafe(cell.text));
        w.writeEndElement();
        w.writeEndElement();
        w.writeEndElement();
    };
    auto writeRow = [&](QXmlStreamWriter &w, int row, const Cells &cells) {
        w.writeStartElement("row");
        w.writeAttribute("r", QString::number(row));
        for (const auto &[column, cell] : cells) writeCell(w, row, column, cell, {});
        w.writeEndElement();
    };
    // One template row with the cells written into it, all in column order.
    auto mergeRow = [&](QXmlStreamReader &in, QXmlStreamWriter &w, int row, const Cells &cells) {
        copyStartTag(in, w, u"spans");  // the span hint is stale once cells are added
        auto mine = cells.cbegin();
        int column = 0;
        while (in.readNextStartElement()) {
            if (localName(in) != u"c") {
                copySubtree(in, w);
                continue;
            }
            const QStringView ref = in.attributes().value("r");
            // A cell without a reference stands right after the one before it, which is why column
            // outlives each round.
            column = ref.isEmpty() ? column + 1 : cellPosition(ref).second;
            // Cells of a row must stand in ascending column order, so those left of the template's
            // cell are written before it.
            for (; mine != cells.cend() && mine->first < column; ++mine) writeCell(w, row, mine->first, mine->second, {});
            if (mine != cells.cend() && mine->first == column) {
                writeCell(w, row, column, mine->second, in.attributes().value("s").toString());
                ++mine;
                // The template's cell is dropped whole, including any formula or value; only its
                // format was passed on above.
                in.skipCurrentElement();
            } else {
                copySubtree(in, w);
            }
        }
        for (; mine != cells.cend(); ++mine) writeCell(w, row, mine->first, mine->second, {});
        w.writeEndElement();
    };

    RowFeed feed(cells_, firstSourceRow_, source_);
    XmlRewrite rewrite;
    rewrite.start = [&](QXmlStreamReader &in, QXmlStreamWriter &w) {
        if (localName(in) == u"dimension") return Start::Replaced;  // stale once the cells change
        if (localName(in) != u"sheetData") return Start::Copy;
        copyStartTag(in, w);
        int row = 0;
        while (in.readNextStartElement()) {
            if (localName(in) != u"row") {
                copySubtree(in, w);
                continue;
            }
            const QStringView r = in.attributes().value("r");
            row = r.isEmpty() ? row + 1 : r.toInt();
            // Rows that the template lacks go in before its next higher row, which keeps row
            // numbers ascending.
            for (; feed.row() && feed.row() < row; feed.advance()) writeRow(w, feed.row(), feed.cells());
            if (feed.row() && feed.row() == row) {
                mergeRow(in, w, row, feed.cells());
                feed.advance();
            } else {
                copySubtree(in, w);
            }
        }
        for (; feed.row(); feed.advance()) writeRow(w, feed.row(), feed.cells());
        w.writeEndElement();
        // The loop above has read the end tag of sheetData and the line before wrote it, so
        // rewriteXml() must not write another.
        return Start::Consumed;
    };
    const bool written = rewriteXml(sheet_, &out, rewrite) && out.flush();
    // Tested first because a feed that stops at such a row just ends early: the XML still comes
    // out well formed and written may be true.
    if (feed.outOfRange())
        *error = QStringLiteral("超出工作表的范围");
    else if (out.error() != QFileDevice::NoError)
        *error = out.errorString();
    else if (!written)
        *error = QStringLiteral("模版的工作表格式错误");
    else
        return true;
    return false;
}

QByteArray Workbook::stylesXml() const
{
    const int added = int(added_.size());
    XmlRewrite rewrite;
    rewrite.start = [this, added](QXmlStreamReader &in, QXmlStreamWriter &w) {
        const bool fonts = localName(in) == u"fonts";
        if (!fonts && localName(in) != u"cellXfs") return Start::Copy;
        copyStartTag(in, w, u"count");
        // Each added style brings one font and one format, so both lists grow by the same number.
        w.writeAttribute("count", QString::number((fonts ? fontCount_ : formatCount_) + added));
        return Start::Written;
    };
    rewrite.beforeEnd = [this](QXmlStreamReader &in, QXmlStreamWriter &w) {
        for (int i = 0; i < added_.size(); ++i) {
            const CellStyle &s = added_.at(i);
            if (localName(in) == u"fonts") {
                w.writeStartElement("font");
                if (s.bold) w.writeEmptyElement("b");
                w.writeEmptyElement("sz");
                // An attribute written after writeEmptyElement() still belongs to that empty
                // element.
                w.writeAttribute("val", QString::number(s.fontSize));
                w.writeEmptyElement("name");
                w.writeAttribute("val", s.fontName);
                w.writeEndElement();
            } else if (localName(in) == u"cellXfs") {
                w.writeStartElement("xf");
                w.writeAttribute("numFmtId", "0");
                // The fonts are appended in the same order as the formats: with 2 fonts in the
                // template, the second added style uses font 3.
                w.writeAttribute("fontId", QString::number(fontCount_ + i));
                w.writeAttribute("fillId", "0");
                w.writeAttribute("borderId", "0");
                w.writeAttribute("xfId", "0");
                w.writeAttribute("applyFont", "1");
                // The attributes of "xf" must all be written before its child element begins.
                if (s.centred) {
                    w.writeAttribute("applyAlignment", "1");
                    w.writeEmptyElement("alignment");
                    w.writeAttribute("horizontal", "center");
                }
                w.writeEndElement();
            }
        }
    };
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    // An empty result means failure, and saveAs() tests for it.
    return rewriteXml(styles_, &out, rewrite) ? out.data() : QByteArray();
}

bool Workbook::saveAs(const QString &path, QString *error)
{
    // Set cells are checked before a file is created. Source rows are checked by RowFeed as they
    // arrive.
    for (auto row = cells_.cbegin(); row != cells_.cend(); ++row)
        for (auto cell = row->cbegin(); cell != row->cend(); ++cell)
            if (cellName(row.key(), cell.key()).isEmpty()) {
                *error = QStringLiteral("超出工作表的范围");
                return false;
            }
    const QByteArray styles = stylesXml();
    if (styles.isEmpty()) {
        *error = QStringLiteral("模版的工作表格式错误");
        return false;
    }
    // Built beside the target and moved over it at the end, so that a failure
    // leaves an existing file as it was. The sheet goes to a file of its own
    // first, which the archive then takes in.
    const QString folder = QFileInfo(path).absolutePath();
    QTemporaryFile sheet(folder + "/.XXXXXX.xml");
    if (!sheet.open()) {
        *error = sheet.errorString();
        return false;
    }
    if (!writeSheet(sheet, error)) return false;
    // Closing does not delete the file. It lasts as long as the object, and the archive reads it
    // by name.
    sheet.close();
    QFile source(templatePath_);
    if (!source.open(QIODevice::ReadOnly)) {
        *error = source.errorString();
        return false;
    }
    QTemporaryFile temp(folder + "/.XXXXXX.xlsx");
    if (!temp.open() || temp.write(source.readAll()) < 0 || !temp.flush()) {
        *error = temp.errorString();
        return false;
    }
    // QTemporaryFile gives access to the owner alone, so other users could not open the workbook
    // without the added read rights.
    temp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    temp.close();

    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(temp.fileName()).constData(), 0, &code);
    if (!archive) {
        *error = QStringLiteral("无法打开工作簿");
        return false;
    }
    auto put = [archive](const QString &name, zip_source_t *src) {
        if (!src) return false;
        // The overwrite flag replaces the template's entry of the same name, where adding a
        // duplicate would fail.
        if (zip_file_add(archive, name.toUtf8().constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            // The archive takes over the source only when the call succeeds; after a failure it
            // must be freed here.
            zip_source_free(src);
            return false;
        }
        return true;
    };
    // The styles buffer and the sheet file stay until zip_close has read them.
    if (!put(sheetPart_, zip_source_file(archive, QFile::encodeName(sheet.fileName()).constData(), 0, -1))
        || !put("xl/styles.xml", zip_source_buffer(archive, styles.constData(), zip_uint64_t(styles.size()), 0))
        || zip_close(archive) != 0) {
        *error = zipError(archive);
        // A failed zip_close() leaves the archive open, so it is discarded, but only after the
        // error text has been taken from it.
        zip_discard(archive);
        return false;
    }
    // Both names are in one folder, so the rename stays within a file system and replaces an
    // existing target in one step.
    if (std::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // The temporary name is gone after the rename. On the failing returns above, auto-removal
    // deletes the unfinished copy.
    temp.setAutoRemove(false);
    return true;
}
