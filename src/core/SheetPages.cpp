#include "SheetPages.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace {

QFont sheetFont(qreal pointSize, bool bold, QPrinter &printer)
{
    QFont font;
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return QFont(font, &printer);
}

// Each column as wide as its widest text, all of them narrowed together when
// they do not fit the page.
QList<qreal> columnWidths(const SheetContent &sheet, const QFontMetricsF &metrics, qreal pageWidth, qreal padding)
{
    QList<qreal> widths(sheet.headers.size(), 0);
    auto measure = [&](const QStringList &texts) {
        for (qsizetype c = 0; c < texts.size() && c < widths.size(); ++c)
            widths[c] = std::max(widths[c], metrics.horizontalAdvance(texts.at(c)) + 2 * padding);
    };
    measure(sheet.headers);
    for (int i = 0; i < sheet.rowCount; ++i) measure(sheet.row(i));
    qreal total = 0;
    for (qreal w : widths) total += w;
    if (total > pageWidth)
        for (qreal &w : widths) w *= pageWidth / total;
    return widths;
}

} // namespace

void PaintSheet(QPrinter &printer, const SheetContent &sheet)
{
    QPainter painter;
    if (!painter.begin(&printer)) return;
    // The painter's origin is the top left corner of the printable area.
    const QRectF page(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());

    const QFont titleFont = sheetFont(20, true, printer);
    const QFont cellFont = sheetFont(10, false, printer);
    const QFontMetricsF metrics(cellFont, &printer);
    const qreal rowHeight = metrics.height() * 1.5;
    const qreal padding = metrics.averageCharWidth() / 2;
    const QList<qreal> widths = columnWidths(sheet, metrics, page.width(), padding);

    painter.setFont(titleFont);
    const qreal titleHeight = QFontMetricsF(titleFont, &printer).height() * 2;
    painter.drawText(QRectF(page.left(), page.top(), page.width(), titleHeight), Qt::AlignCenter, sheet.title);

    painter.setFont(cellFont);
    qreal y = page.top() + titleHeight;
    auto drawRow = [&](const QStringList &texts, bool bold) {
        if (y + rowHeight > page.bottom()) {
            printer.newPage();
            y = page.top();
        }
        QFont font = cellFont;
        font.setBold(bold);
        painter.setFont(font);
        qreal x = page.left();
        for (qsizetype c = 0; c < widths.size(); ++c) {
            const QRectF cell(x, y, widths.at(c), rowHeight);
            painter.drawRect(cell);
            const QString text = c < texts.size() ? texts.at(c) : QString();
            const QRectF inner = cell.adjusted(padding, 0, -padding, 0);
            painter.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter,
                             metrics.elidedText(text, Qt::ElideRight, inner.width()));
            x += widths.at(c);
        }
        y += rowHeight;
    };
    if (sheet.rowCount > 0) {
        drawRow(sheet.headers, true);
        for (int i = 0; i < sheet.rowCount; ++i) drawRow(sheet.row(i), false);
    }
    painter.end();
}
