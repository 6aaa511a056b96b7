#pragma once

#include <QList>
#include <QStringList>
#include <QVariantList>
#include <functional>

class Recordset;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// A list view of the system: no root decoration, full-row single selection,
// the given column headers.
QTreeWidget *MakeListView(QWidget *parent, const QString &objectName, const QStringList &headers);

// Replaces the rows of a list view in one batch; the first row becomes current.
void FillListView(QTreeWidget *lv, const QList<QTreeWidgetItem *> &items);

// Empties a list view quickly, however many rows it holds.
void ClearListView(QTreeWidget *lv);

// Fills a list view with one row per record of a query run on DbRs (DbConn
// open); row makes the item of the current record. The recordset is closed
// afterwards; an engine failure leaves the list empty and goes to the caller.
void FillListFromQuery(QTreeWidget *lv, const QString &sql, const QVariantList &params,
                       const std::function<QTreeWidgetItem *(const Recordset &)> &row);

// A row of cells whose record key rides in Qt::UserRole of column 0.
QTreeWidgetItem *KeyedRow(const QStringList &cells, const QVariant &key);
