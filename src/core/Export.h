#pragma once

#include <QString>

class QAbstractItemView;

// Writes the list with its title into a workbook made from the template
// "m.xlsx" of the program folder and hands it to the desktop's opener. In
// print mode the workbook is "print.xlsx" of the program folder and the sheet
// is previewed and printed on the default printer; otherwise the operator
// chooses the file. Needs right 8. False when refused, cancelled, declined,
// when the template is missing or when the rest of a paged list cannot be read.
bool ExportToExcel(QAbstractItemView *list, const QString &title, bool printMode);
