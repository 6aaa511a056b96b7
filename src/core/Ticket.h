#pragma once

#include <QDateTime>
#include <QString>

// The receipt text: the shop's title lines, the body between two separator
// lines, the date and time, the footer lines and three empty lines. The body's
// lines end with "\n".
QString TicketText(const QString &body, const QDateTime &now);

// Prints the receipt on the receipt printer of the settings, TicketCopies
// times, each copy a print job of its own. Refuses with a box when no printer
// is set or the set printer is not installed; printer failures are passed over.
void PrintTicket(const QString &body);
