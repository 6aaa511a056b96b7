#include "ListRows.h"

#include "Forms.h"
#include "Globals.h"
#include "Numbers.h"

#include <cmath>
#include <limits>

ListRows::ListRows(const QList<ListColumn> &columns)
{
    columns_.reserve(columns.size());
    for (const ListColumn &layout : columns) {
        Column c;
        c.layout = layout;
        columns_.push_back(std::move(c));
    }
}

ListRows::Column &ListRows::next()
{
    Column &c = columns_[next_];
    if (++next_ == int(columns_.size())) {
        next_ = 0;
        ++rows_;
    }
    return c;
}

void ListRows::text(const QString &text)
{
    this->text(text.toUtf8());
}

void ListRows::text(const QByteArray &utf8)
{
    Q_ASSERT(columns_[next_].layout.format == CellFormat::Text);
    Column &c = next();
    if (!c.layout.repeats) {
        c.bytes.append(utf8);
        c.ends.push_back(quint32(c.bytes.size()));
        return;
    }
    // The records of one consumption or one member follow each other.
    if (!c.ids.empty() && utf8 == c.last) {
        c.ids.push_back(c.ids.back());
        return;
    }
    const auto found = intern(c, utf8);
    c.last = found.key();
    c.ids.push_back(*found);
}

QHash<QByteArray, quint32>::const_iterator ListRows::intern(Column &c, const QByteArray &utf8)
{
    auto found = c.lookup.constFind(utf8);
    if (found == c.lookup.cend()) {
        const QByteArray key(utf8.constData(), utf8.size());  // utf8 may point into the record
        found = c.lookup.insert(key, quint32(c.distinct.size()));
        c.distinct << QString::fromUtf8(key);
    }
    return found;
}

// The next text added compares with the text of the last row, whichever row
// an edit changed.
void ListRows::rememberLast(Column &c)
{
    c.last = c.ids.empty() ? QByteArray() : c.distinct.at(c.ids.back()).toUtf8();
}

void ListRows::number(double value)
{
    Q_ASSERT(columns_[next_].layout.format != CellFormat::Text);
    next().numbers.push_back(value);
}

void ListRows::empty()
{
    if (columns_[next_].layout.format == CellFormat::Text) text(QByteArray());
    else next().numbers.push_back(std::numeric_limits<double>::quiet_NaN());
}

void ListRows::read(const Recordset &rs, int position)
{
    if (columns_[next_].layout.format == CellFormat::Text) text(rs.utf8(position));
    else if (rs.isNull(position)) empty();
    else number(rs.number(position));
}

void ListRows::read(const Recordset &rs, const QString &column)
{
    read(rs, rs.indexOf(column));
}

QString ListRows::rawText(const Column &c, int row) const
{
    if (c.layout.repeats) return c.distinct.at(c.ids[row]);
    const quint32 begin = row == 0 ? 0 : c.ends[row - 1];
    return QString::fromUtf8(c.bytes.constData() + begin, c.ends[row] - begin);
}

QString ListRows::cell(int row, int column) const
{
    const Column &c = columns_[column];
    if (c.layout.format == CellFormat::Text) return rawText(c, row);
    const double x = c.numbers[row];
    if (std::isnan(x)) return {};
    switch (c.layout.format) {
    case CellFormat::Yuan:
        return YuanText(x);
    case CellFormat::Percent:
        return FormatNum(x) + "%";
    default:
        return FormatNum(x);
    }
}

QVariant ListRows::value(int row, int column) const
{
    const Column &c = columns_[column];
    if (c.layout.format == CellFormat::Text) return rawText(c, row);
    const double x = c.numbers[row];
    return std::isnan(x) ? QVariant() : QVariant(x);
}

void ListRows::setText(int row, int column, const QString &text)
{
    Column &c = columns_[column];
    Q_ASSERT(c.layout.format == CellFormat::Text && row < rows_);
    const QByteArray utf8 = text.toUtf8();
    if (c.layout.repeats) {
        c.ids[row] = *intern(c, utf8);
        rememberLast(c);
        return;
    }
    const quint32 begin = row == 0 ? 0 : c.ends[row - 1];
    const qsizetype grown = utf8.size() - qsizetype(c.ends[row] - begin);
    c.bytes.replace(begin, c.ends[row] - begin, utf8);
    for (std::size_t r = row; r < c.ends.size(); ++r) c.ends[r] = quint32(c.ends[r] + grown);
}

void ListRows::setNumber(int row, int column, double value)
{
    Q_ASSERT(columns_[column].layout.format != CellFormat::Text && row < rows_);
    columns_[column].numbers[row] = value;
}

void ListRows::removeRow(int row)
{
    Q_ASSERT(next_ == 0 && row < rows_);
    for (Column &c : columns_) {
        if (c.layout.format != CellFormat::Text) {
            c.numbers.erase(c.numbers.begin() + row);
        } else if (c.layout.repeats) {
            c.ids.erase(c.ids.begin() + row);
            rememberLast(c);
        } else {
            const quint32 begin = row == 0 ? 0 : c.ends[row - 1];
            const quint32 length = c.ends[row] - begin;
            c.bytes.remove(begin, length);
            c.ends.erase(c.ends.begin() + row);
            for (std::size_t r = row; r < c.ends.size(); ++r) c.ends[r] -= length;
        }
    }
    --rows_;
}
