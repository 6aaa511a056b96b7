#pragma once

#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;

// The texts a list view shows: one column of every row, or every cell of one row.
QStringList ColumnTexts(const QTreeWidget *lv, int column = 0);
QStringList RowTexts(const QTreeWidget *lv, int row);
QStringList RowTexts(const QTreeWidgetItem *item);
