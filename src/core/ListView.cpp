#include "ListView.h"

#include "Globals.h"

#include <QHeaderView>
#include <QTreeWidget>

QTreeWidget *MakeListView(QWidget *parent, const QString &objectName, const QStringList &headers)
{
    auto *lv = new QTreeWidget(parent);
    lv->setObjectName(objectName);
    lv->setRootIsDecorated(false);
    lv->setItemsExpandable(false);
    lv->setSelectionMode(QAbstractItemView::SingleSelection);
    lv->setSelectionBehavior(QAbstractItemView::SelectRows);
    lv->setAllColumnsShowFocus(true);
    lv->setUniformRowHeights(true);
    lv->setAlternatingRowColors(true);
    lv->setHeaderLabels(headers);
    lv->header()->setStretchLastSection(true);
    lv->header()->setDefaultSectionSize(100);
    return lv;
}

void FillListView(QTreeWidget *lv, const QList<QTreeWidgetItem *> &items)
{
    const bool blocked = lv->blockSignals(true);
    lv->setUpdatesEnabled(false);
    ClearListView(lv);
    lv->addTopLevelItems(items);
    if (!items.isEmpty()) lv->setCurrentItem(items.first());
    lv->setUpdatesEnabled(true);
    lv->blockSignals(blocked);
}

void ClearListView(QTreeWidget *lv)
{
    if (lv->topLevelItemCount() == 0) return;
    const bool blocked = lv->blockSignals(true);
    lv->setUpdatesEnabled(false);
    lv->clear();
    lv->setUpdatesEnabled(true);
    lv->blockSignals(blocked);
}

void FillListFromQuery(QTreeWidget *lv, const QString &sql, const QVariantList &params,
                       const std::function<QTreeWidgetItem *(const Recordset &)> &row)
{
    ClearListView(lv);
    QList<QTreeWidgetItem *> items;
    try {
        DbRs.open(sql, DbConn, params);
        while (!DbRs.eof()) {
            items << row(DbRs);
            DbRs.moveNext();
        }
        DbRs.close();
    } catch (const DbError &) {
        qDeleteAll(items);
        DbRs.close();
        throw;
    }
    FillListView(lv, items);
}

QTreeWidgetItem *KeyedRow(const QStringList &cells, const QVariant &key)
{
    auto *item = new QTreeWidgetItem(cells);
    item->setData(0, Qt::UserRole, key);
    return item;
}
