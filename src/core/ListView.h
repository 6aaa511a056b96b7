#pragma once

#include "ListRows.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QTreeView>
#include <QVariantList>
#include <functional>

class Recordset;
class QWidget;

// A query read page by page in its order: each page starts after the order key
// of the last row read, never at a count of rows.
struct PagedQuery {
    // The first page; its values: params, then the page size.
    QString first;
    // The page after a row; its values: params, that row's order key, the page size.
    QString next;
    QVariantList params;
    // The positions of the order key's columns in the select list. Records
    // that share a key (the goods lines of one consumption) follow each other
    // and count as one: the page size counts keys, and LIMIT limits them.
    QList<int> orderKey;
    // Adds the cells of the current record.
    std::function<void(const Recordset &, ListRows &)> row;
};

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

    // Shows the first page of query at once; the views fetch the next pages
    // as they scroll (canFetchMore/fetchMore). The pages are read on DbConn,
    // which is opened for the page when it is closed. An engine failure on the
    // first page leaves the list empty and goes to the caller; on a later page
    // it ends the list there and is reported by fetchFailed.
    void setPages(PagedQuery query, int pageSize);
    // Reads every page not yet read, for what needs the whole list (export,
    // print); engine failures go to the caller.
    void fetchAll();
    // The views ask for the next page when wanted says so (always, when unset).
    void setFetchWanted(std::function<bool()> wanted) { wanted_ = std::move(wanted); }
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    // Lists the operator edits row by row: a row added at the end (cells adds
    // its cells in column order; the new row's number is returned), cells
    // changed in place. A removed row hands the current row to the row above,
    // else to the one below.
    int appendRow(const std::function<void(ListRows &)> &cells);
    void setText(int row, int column, const QString &text);
    void setNumber(int row, int column, double value);
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;
    // The colour of a cell's text; an invalid colour leaves the usual one.
    void setCellColour(std::function<QColor(int row, int column)> colour) { colour_ = std::move(colour); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

Q_SIGNALS:
    void fetchFailed(const QString &description);

private:
    void readPage();
    void showRead();
    void cellsChanged(int row);

    QList<ListColumn> columns_;
    ListRows rows_;
    int shown_ = 0;  // the rows the views know of; rows_ may hold a page more
    PagedQuery paged_;
    int pageSize_ = 0;
    QVariantList after_;  // the order key of the last row read
    bool more_ = false;
    std::function<bool()> wanted_;
    std::function<QColor(int row, int column)> colour_;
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
    // Shows the first page of query, the first row current, and the next
    // pages as the operator scrolls (ListModel::setPages). rowCount, text,
    // key and currentKey see the rows read so far.
    void setPages(PagedQuery query, int pageSize = PageSize);
    void clear();

    // Rows enough to fill any screen several times over.
    static constexpr int PageSize = 200;

    int rowCount() const { return model_->rowCount(); }
    QString text(int row, int column) const { return model_->rows().cell(row, column); }
    QVariant key(int row) const { return value(row, 0); }
    // The stored value of a cell: a number (Null when empty) or a text.
    QVariant value(int row, int column) const { return model_->rows().value(row, column); }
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

    // Row by row edits (see ListModel); the columns follow the new content.
    int appendRow(const std::function<void(ListRows &)> &cells);
    void setText(int row, int column, const QString &text);
    void setNumber(int row, int column, double value);
    void removeRow(int row);

Q_SIGNALS:
    // The operator made row current: by mouse or keyboard.
    void rowChanged(int row);
    void rowClicked(int row);
    void rowActivated(int row);

private:
    // Changes the rows; the first becomes current without rowChanged.
    void refill(const std::function<void()> &change);

    ListModel *model_;
    bool filling_ = false;
};

// Sizes the columns of a list to their header and the rows shown.
void FitColumns(QTreeView *view);
// Widens a list, in the skin in use, so that all its columns as fitted show
// whole without scrolling sideways.
void ShowAllColumns(QTreeView *view);
