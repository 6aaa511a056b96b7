#pragma once

#include <QStringList>
#include <QVariant>

class QAbstractItemView;

// The texts a list view shows: one column of every row, or every cell of one row.
QStringList ColumnTexts(const QAbstractItemView *lv, int column = 0);
QStringList RowTexts(const QAbstractItemView *lv, int row);
// The number of rows, the record key of a row (Qt::UserRole of its first
// cell), the row whose first cell shows text (-1 when none).
int RowCount(const QAbstractItemView *lv);
QVariant RowKey(const QAbstractItemView *lv, int row);
int FindRow(const QAbstractItemView *lv, const QString &text);
// The current row; -1 when none.
int CurrentRow(const QAbstractItemView *lv);
void SetCurrentRow(QAbstractItemView *lv, int row);
