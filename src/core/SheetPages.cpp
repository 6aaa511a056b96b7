#include "SheetPages.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

QFont sheetFont(qreal pointSize, bool bold, QPrinter &printer)
{
    QFont font;
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return QFont(font, &printer);
}

// A cell's text wraps onto at most this many lines.
const int MaxLines = 4;

// Each column as wide as its widest text, with and without the header (a
// header may wrap; the texts below it should not).
struct NaturalWidths {
    QList<qreal> withHeader;
    QList<qreal> rowsOnly;
};

NaturalWidths naturalWidths(const SheetContent &sheet, const QFontMetricsF &metrics, qreal padding)
{
    NaturalWidths n{QList<qreal>(sheet.headers.size(), 0), QList<qreal>(sheet.headers.size(), 0)};
    auto measure = [&](const QStringList &texts, QList<qreal> &widths) {
        for (qsizetype c = 0; c < texts.size() && c < widths.size(); ++c)
            widths[c] = std::max(widths[c], std::ceil(metrics.horizontalAdvance(texts.at(c))) + 2 * padding + 1);
    };
    for (int i = 0; i < sheet.rowCount; ++i) measure(sheet.row(i), n.rowsOnly);
    n.withHeader = n.rowsOnly;
    measure(sheet.headers, n.withHeader);
    return n;
}

QTextOption cellOption()
{
    QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// The lines a text takes in a cell of the given inner width.
int lineCount(const QString &text, const QFont &font, qreal width, QPaintDevice *device)
{
    QTextLayout layout(text, font, device);
    layout.setTextOption(cellOption());
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return std::max(lines, 1);
}

// The columns of one page side by side.
struct ColumnGroup {
    QList<int> columns;
    QList<qreal> widths;
};

// Narrows the widest columns first, down to a common width, so that one long
// text does not squeeze the card numbers and amounts beside it; no column goes
// below its floor (its texts whole up to a length, headers may wrap). The
// columns that do not fit even so go on further pages.
QList<ColumnGroup> layColumns(const NaturalWidths &n, qreal keepWhole, qreal narrowest, qreal pageWidth)
{
    const QList<qreal> &natural = n.withHeader;
    QList<qreal> floorOf;
    for (qsizetype c = 0; c < natural.size(); ++c)
        floorOf << std::min(natural.at(c), std::min(std::max(n.rowsOnly.at(c), narrowest), keepWhole));
    QList<ColumnGroup> groups;
    ColumnGroup current;
    qreal floors = 0;
    for (int c = 0; c < natural.size(); ++c) {
        if (!current.columns.isEmpty() && floors + floorOf.at(c) > pageWidth) {
            groups << current;
            current = {};
            floors = 0;
        }
        current.columns << c;
        floors += floorOf.at(c);
    }
    if (!current.columns.isEmpty()) groups << current;

    for (ColumnGroup &g : groups) {
        auto widthsAt = [&](qreal cap) {
            QList<qreal> w;
            for (int c : g.columns) w << std::max(floorOf.at(c), std::min(natural.at(c), cap));
            return w;
        };
        auto total = [](const QList<qreal> &w) { return std::accumulate(w.cbegin(), w.cend(), qreal(0)); };
        // The widest common width at which the group still fits the page.
        qreal cap = 0;
        for (int c : g.columns) cap = std::max(cap, natural.at(c));
        if (total(widthsAt(cap)) > pageWidth) {
            qreal lo = 0, hi = cap;
            for (int i = 0; i < 40; ++i) {
                const qreal mid = (lo + hi) / 2;
                (total(widthsAt(mid)) > pageWidth ? hi : lo) = mid;
            }
            cap = lo;
        }
        g.widths = widthsAt(cap);
    }
    return groups;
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
    QFont headerFont = cellFont;
    headerFont.setBold(true);
    const QFontMetricsF metrics(cellFont, &printer);
    const qreal lineHeight = metrics.height();
    const qreal padding = metrics.averageCharWidth() / 2;
    const qreal titleHeight = QFontMetricsF(titleFont, &printer).height() * 2;
    // Texts up to a date and time stay on one line; no column is narrower
    // than two wide characters.
    const qreal keepWhole = metrics.horizontalAdvance(QStringLiteral("0000-00-00 00:00:00")) + 2 * padding + 1;
    const qreal narrowest = 2 * metrics.horizontalAdvance(QStringLiteral("中")) + 2 * padding;
    const QList<ColumnGroup> groups =
        layColumns(naturalWidths(sheet, metrics, padding), keepWhole, narrowest, page.width());

    qreal y = 0;
    auto drawTitle = [&] {
        painter.setFont(titleFont);
        painter.drawText(QRectF(page.left(), page.top(), page.width(), titleHeight), Qt::AlignCenter, sheet.title);
        y = page.top() + titleHeight;
    };
    auto drawRow = [&](const ColumnGroup &g, const QStringList &texts, const QFont &font) {
        painter.setFont(font);
        int lines = 1;
        for (int i = 0; i < g.columns.size(); ++i)
            lines = std::max(lines, std::min(MaxLines, lineCount(texts.value(g.columns.at(i)), font,
                                                                 g.widths.at(i) - 2 * padding, &printer)));
        const qreal rowHeight = lines * lineHeight + lineHeight / 2;
        if (y + rowHeight > page.bottom()) {
            printer.newPage();
            y = page.top();
        }
        qreal x = page.left();
        for (int i = 0; i < g.columns.size(); ++i) {
            const QRectF cell(x, y, g.widths.at(i), rowHeight);
            painter.drawRect(cell);
            const QRectF inner = cell.adjusted(padding, 0, -padding, 0);
            painter.save();
            painter.setClipRect(inner);
            painter.drawText(inner, texts.value(g.columns.at(i)), cellOption());
            painter.restore();
            x += g.widths.at(i);
        }
        y += rowHeight;
    };

    drawTitle();
    if (sheet.rowCount > 0) {
        for (qsizetype gi = 0; gi < groups.size(); ++gi) {
            if (gi > 0) {
                printer.newPage();
                drawTitle();
            }
            drawRow(groups.at(gi), sheet.headers, headerFont);
            for (int i = 0; i < sheet.rowCount; ++i) drawRow(groups.at(gi), sheet.row(i), cellFont);
        }
    }
    painter.end();
}
