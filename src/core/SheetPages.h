#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QPrinter;

// A list as it goes onto a sheet: the title, the column headers and the rows,
// each read from the list when it is needed rather than copied beforehand.
struct SheetContent {
    QString title;
    QStringList headers;
    int rowCount = 0;
    std::function<QStringList(int row)> row;
};

// Paints the sheet on the printer's pages: the title centred on top, then a
// grid of the headers and rows, as many pages as the rows need. Columns too
// wide for the page wrap their text, the widest first; columns that cannot
// stay readable beside the others go on pages of their own.
void PaintSheet(QPrinter &printer, const SheetContent &sheet);
