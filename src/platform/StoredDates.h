#pragma once

#include <QDateTime>
#include <QString>

// Dates and times are stored as text, "yyyy-MM-dd HH:mm:ss" in whole seconds,
// and shown to people in the same form; a day alone is written "yyyy-MM-dd".

QString DateTimeText(const QDateTime &dt);
// A day stored as a moment is its first moment.
QString DateTimeText(const QDate &d);
QString DateText(const QDate &d);

// A stored date/time, read from the start of the text (blanks around it
// aside): a date and time, or else a date alone, which means its first moment.
// Whatever follows them is ignored, as it is by the queries that compare the
// leading characters. Invalid when the text does not begin with a valid date.
QDateTime StoredDateTime(const QString &text);
