/*
 * Composes a receipt as plain text and prints it on the configured printer. PrintTicket checks the
 * printer first, has TicketText frame the body with titles, separators, time and foot lines, and
 * then runs paintTicket for each copy. paintTicket measures the wrapped text before painting,
 * because the page length depends on it.
 */
#include "Ticket.h"

#include "Globals.h"
#include "MsgBox.h"
#include "Printers.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace {

const QString Separator = QString(28, QChar('-'));

// The roll is 71 mm wide; the page is at least the canvas' 197 mm and grows
// with a long receipt, so that no line is cut off.
constexpr qreal PageWidthMm = 71;
constexpr qreal MinPageHeightMm = 197;

QFont ticketFont()
{
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPointSizeF(9);
    return font;
}

void paintTicket(QPrinter &printer, const QString &text)
{
    printer.setDocName(QStringLiteral("打印小票"));
    printer.setFullPage(true);

    // Bound to the printer, so that measuring and painting both use its resolution.
    const QFont font(ticketFont(), &printer);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    // An inch is 25.4 mm, so a printer of 203 dots per inch gives about 8 dots per mm.
    const qreal dotsPerMm = printer.resolution() / 25.4;
    const QFontMetricsF metrics(font, &printer);
    // The width makes the text wrap as it will on paper; the huge height leaves its length
    // unlimited.
    const QRectF column(0, 0, PageWidthMm * dotsPerMm, 1e9);
    const qreal textHeightMm = metrics.boundingRect(column, flags, text).height() / dotsPerMm;
    // Text 100 mm high keeps the 197 mm page, while text 250 mm high gets 255 mm.
    const QPageSize size(QSizeF(PageWidthMm, std::max(MinPageHeightMm, textHeightMm + 5)),
                         QPageSize::Millimeter, QStringLiteral("Receipt"));
    // Set before the painter begins, so that the first page already has the measured size.
    printer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));

    QPainter painter;
    if (!painter.begin(&printer)) return;
    painter.setFont(font);
    painter.drawText(QRectF(printer.pageLayout().fullRectPixels(printer.resolution())), flags, text);
    painter.end();
}

} // namespace

QString TicketText(const QString &body, const QDateTime &now)
{
    QString text;
    if (!TicketTitle1.isEmpty()) text += TicketTitle1 + '\n';
    if (!TicketTitle2.isEmpty()) text += TicketTitle2 + '\n';
    text += Separator + '\n';
    text += body;
    // A body whose last line lacks its line break must not run into the separator.
    if (!body.isEmpty() && !body.endsWith('\n')) text += '\n';
    text += Separator + '\n';
    text += DateTimeText(now) + '\n';
    text += TicketFoot1;
    // The line break comes with the second foot line, so an empty one adds no blank line.
    if (!TicketFoot2.isEmpty()) text += '\n' + TicketFoot2;
    text += QStringLiteral("\n\n\n");
    return text;
}

void PrintTicket(const QString &body)
{
    if (PrinterName.isEmpty()) {
        ShowWarning(QStringLiteral("您还没有设置小票打印机，请先在系统设置中设置小票打印机！"));
        return;
    }
    PrinterCollection &printers = Printers();
    if (!printers.names().contains(PrinterName, Qt::CaseSensitive)) {
        ShowWarning(QStringLiteral("系统设置选择的打印机不存在，无法打印小票！"));
        return;
    }
    // Built once before the loop, so all copies carry the same time; a TicketCopies of 0 prints
    // nothing.
    const QString text = TicketText(body, QDateTime::currentDateTime());
    for (int copy = 0; copy < TicketCopies; ++copy)
        printers.print(PrinterName, [&text](QPrinter &printer) { paintTicket(printer, text); });
}
