#include "ListCells.h"

#include <QAbstractItemView>

QStringList ColumnTexts(const QAbstractItemView *lv, int column)
{
    QStringList cells;
    const QAbstractItemModel *model = lv->model();
    for (int i = 0; i < model->rowCount(); ++i) cells << model->index(i, column).data().toString();
    return cells;
}

QStringList RowTexts(const QAbstractItemView *lv, int row)
{
    QStringList cells;
    const QAbstractItemModel *model = lv->model();
    for (int c = 0; c < model->columnCount(); ++c) cells << model->index(row, c).data().toString();
    return cells;
}

int RowCount(const QAbstractItemView *lv)
{
    return lv->model()->rowCount();
}

QVariant RowKey(const QAbstractItemView *lv, int row)
{
    return lv->model()->index(row, 0).data(Qt::UserRole);
}

int FindRow(const QAbstractItemView *lv, const QString &text)
{
    const QStringList cells = ColumnTexts(lv);
    return int(cells.indexOf(text));
}

int CurrentRow(const QAbstractItemView *lv)
{
    const QModelIndex current = lv->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void SetCurrentRow(QAbstractItemView *lv, int row)
{
    lv->setCurrentIndex(lv->model()->index(row, 0));
}
