#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QPrinter;

// A list as it goes onto a sheet: the title, the column headers and the rows.
struct SheetContent {
    QString title;
    QStringList headers;
    QList<QStringList> rows;
};

// Paints the sheet on the printer's pages: the title centred on top, then a
// grid of the headers and rows, as many pages as the rows need.
void PaintSheet(QPrinter &printer, const SheetContent &sheet);
