#include "ListCells.h"

#include <QTreeWidget>

QStringList ColumnTexts(const QTreeWidget *lv, int column)
{
    QStringList cells;
    for (int i = 0; i < lv->topLevelItemCount(); ++i) cells << lv->topLevelItem(i)->text(column);
    return cells;
}

QStringList RowTexts(const QTreeWidgetItem *item)
{
    QStringList cells;
    for (int c = 0; c < item->columnCount(); ++c) cells << item->text(c);
    return cells;
}

QStringList RowTexts(const QTreeWidget *lv, int row)
{
    QStringList cells;
    for (int c = 0; c < lv->columnCount(); ++c) cells << lv->topLevelItem(row)->text(c);
    return cells;
}
