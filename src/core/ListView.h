#pragma once

#include "ListRows.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QTreeView>
#include <QVariantList>
#include <functional>

class Recordset;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// The rows of a list as the view shows them; cells are written when shown.
// The key of a row is the stored value of its first cell (Qt::UserRole).
class ListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ListModel(const QList<ListColumn> &columns, QObject *parent);

    // An empty set of rows with this list's columns, to be filled and set.
    ListRows newRows() const { return ListRows(columns_); }
    void setRows(ListRows rows);
    void clear() { setRows(newRows()); }
    const ListRows &rows() const { return rows_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<ListColumn> columns_;
    ListRows rows_;
};

// A list view of the system over a ListModel: no root decoration, full-row
// single selection, rows of one height; after every fill with rows the first
// row is current. The columns follow their content and header.
class ListView : public QTreeView {
    Q_OBJECT
public:
    ListView(QWidget *parent, const QString &objectName, const QList<ListColumn> &columns);

    ListModel *list() const { return model_; }
    ListRows newRows() const { return model_->newRows(); }
    // Replaces the rows; the first becomes current without rowChanged.
    void setRows(ListRows rows);
    void clear();

    int rowCount() const { return model_->rowCount(); }
    QString text(int row, int column) const { return model_->rows().cell(row, column); }
    QVariant key(int row) const { return model_->rows().value(row, 0); }
    // -1 when no row is current.
    int currentRow() const;
    void setCurrentRow(int row);
    // The key of the current row, else of the first; invalid for an empty list.
    QVariant currentKey() const;

    // Fills the list with one row per record of a query run on DbRs (DbConn
    // open); row adds the cells of the current record. The recordset is closed
    // afterwards; an engine failure leaves the list empty and goes to the caller.
    void fillFromQuery(const QString &sql, const QVariantList &params,
                       const std::function<void(const Recordset &, ListRows &)> &row);

Q_SIGNALS:
    // The operator made row current: by mouse or keyboard.
    void rowChanged(int row);
    void rowClicked(int row);
    void rowActivated(int row);

private:
    ListModel *model_;
    bool filling_ = false;
};

// Sizes the columns of a list to their content and header (the rows shown and
// up to a thousand more, so that a long list costs no more than a short one).
void FitColumns(QTreeView *view);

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
