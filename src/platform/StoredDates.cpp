/*
 * Turns dates and times into their stored text and back, with one pair of patterns shared by both
 * directions.
 */
#include "StoredDates.h"

namespace {

const QString DateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString DateFormat = QStringLiteral("yyyy-MM-dd");

} // namespace

QString DateTimeText(const QDateTime &dt)
{
    return dt.toString(DateTimeFormat);
}

QString DateTimeText(const QDate &d)
{
    return DateTimeText(QDateTime(d, QTime(0, 0)));
}

QString DateText(const QDate &d)
{
    return d.toString(DateFormat);
}

QDateTime StoredDateTime(const QString &text)
{
    const QString t = text.trimmed();
    // The pattern is 19 characters long, so a tail such as ".250" is cut off before parsing, which
    // needs a full match.
    const QDateTime dt = QDateTime::fromString(t.left(DateTimeFormat.size()), DateTimeFormat);
    if (dt.isValid()) return dt;
    const QDate d = QDate::fromString(t.left(DateFormat.size()), DateFormat);
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}
