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
    auto found = c.lookup.constFind(utf8);
    if (found == c.lookup.cend()) {
        const QByteArray key(utf8.constData(), utf8.size());  // utf8 may point into the record
        found = c.lookup.insert(key, quint32(c.distinct.size()));
        c.distinct << QString::fromUtf8(key);
    }
    c.last = found.key();
    c.ids.push_back(*found);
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
