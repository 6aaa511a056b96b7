/*
 * Holds the rows of a list in compact form and feeds them to a tree view, either handed over whole
 * or read from a paged query as the operator scrolls. The model separates the rows it holds in
 * rows_ from the shown_ rows the views have been told of; a scrolled page is added to the first
 * and then announced by showRead. The view runs its fills through refill, whose filling_ flag
 * silences rowChanged and holds back page requests. Engine errors go to the caller, except in
 * fetchMore, which turns them into a signal.
 */
#include "ListView.h"

#include "Globals.h"
#include "MsgBox.h"

#include <QHeaderView>
#include <QScopeGuard>
#include <QScrollBar>

ListModel::ListModel(const QList<ListColumn> &columns, QObject *parent)
    : QAbstractTableModel(parent), columns_(columns), rows_(columns)
{
}

// Dropping paged_ and more_ ends an earlier paged query, so that scrolling cannot add its pages to
// the new rows.
void ListModel::setRows(ListRows rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    shown_ = rows_.rowCount();
    paged_ = {};
    more_ = false;
    endResetModel();
}

// Reads the first page inside the model reset, so the views see a single change from the old rows
// to the new ones. after_ must be empty by then, since readPage chooses between the first and the
// next query by it.
void ListModel::setPages(PagedQuery query, int pageSize)
{
    beginResetModel();
    rows_ = newRows();
    shown_ = 0;
    paged_ = std::move(query);
    pageSize_ = pageSize;
    after_.clear();
    try {
        readPage();
    } catch (const DbError &) {
        // Drops a half-read page and ends the reset before the error goes on, as each
        // beginResetModel needs its end. more_ is already false: readPage clears it first.
        rows_ = newRows();
        paged_ = {};
        endResetModel();
        throw;
    }
    shown_ = rows_.rowCount();
    endResetModel();
}

// Adds the next page to rows_; the views learn of it from showRead. A page
// that fails ends the list: the rows it added before are kept, and reading it
// again would add them twice.
void ListModel::readPage()
{
    more_ = false;
    const bool opened = !DbConn.isOpen();
    if (opened) OpenDb();
    // Closes the connection only when it was opened here, also when the query throws. rs is
    // declared later and is therefore destroyed before this runs.
    const auto close = qScopeGuard([opened] {
        if (opened) CloseDb();
    });
    QVariantList params = paged_.params;
    // The last key goes between the query's own values and the page size: params 7, key "A", 15
    // and size 200 bind 7, "A", 15, 200. On the first page after_ adds nothing.
    params << after_ << pageSize_;
    Recordset rs;
    rs.open(after_.isEmpty() ? paged_.first : paged_.next, DbConn, params);
    // A page holds pageSize order keys; the records of one key follow each
    // other and are read in one page.
    int keys = 0;
    QVariantList last;
    for (; !rs.eof(); rs.moveNext()) {
        paged_.row(rs, rows_);
        QVariantList key;
        for (int position : paged_.orderKey) key << rs.value(position);
        // Counts a key at its first record: keys 4, 4, 5 add three rows but count as 2.
        if (keys == 0 || key != last) {
            ++keys;
            last = std::move(key);
        }
    }
    rs.close();
    if (keys > 0) after_ = last;
    // A full page means there may be more: of size 200, 200 keys set more_ and 199 end the list.
    // If the query holds exactly 200 keys, one further page is read, finds nothing and ends it.
    more_ = keys == pageSize_;
}

void ListModel::showRead()
{
    // A page without records must stop here, or the range below would end before it starts.
    if (rows_.rowCount() == shown_) return;
    // Both ends are inclusive: with 200 rows shown and 430 held, rows 200 to 429 are announced.
    beginInsertRows({}, shown_, rows_.rowCount() - 1);
    shown_ = rows_.rowCount();
    endInsertRows();
}

// Tests more_ itself, past the view's wanted_ condition, and announces the pages together in one
// insert.
void ListModel::fetchAll()
{
    while (more_) readPage();
    showRead();
}

bool ListModel::canFetchMore(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, which has no children.
    return !parent.isValid() && more_ && (!wanted_ || wanted_());
}

void ListModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid() || !more_) return;
    try {
        readPage();
    } catch (const DbError &e) {
        // Qt calls this from its own view code, through which no exception may pass; hence a
        // signal.
        emit fetchFailed(e.description());
        return;
    }
    showRead();
}

int ListModel::appendRow(const std::function<void(ListRows &)> &cells)
{
    // Lists edited row by row are filled whole: every row read is shown.
    const int row = rows_.rowCount();
    // A row held but not announced would make the number given to the views differ from their
    // count.
    Q_ASSERT(shown_ == row);
    beginInsertRows({}, row, row);
    cells(rows_);
    Q_ASSERT(rows_.rowCount() == row + 1);
    shown_ = rows_.rowCount();
    endInsertRows();
    return row;
}

void ListModel::setText(int row, int column, const QString &text)
{
    rows_.setText(row, column, text);
    cellsChanged(row);
}

void ListModel::setNumber(int row, int column, double value)
{
    rows_.setNumber(row, column, value);
    cellsChanged(row);
}

// Announces the whole row, so that a colour_ depending on another cell of it is asked again.
void ListModel::cellsChanged(int row)
{
    emit dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
}

bool ListModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row + count > shown_) return false;
    beginRemoveRows({}, row, row + count - 1);
    // Later rows move up after a removal, so the same index serves again: row 5, count 3 removes
    // the former rows 5, 6 and 7.
    for (int i = 0; i < count; ++i) rows_.removeRow(row);
    shown_ -= count;
    endRemoveRows();
    return true;
}

int ListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : shown_;
}

int ListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant ListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return rows_.cell(index.row(), index.column());
    if (role == Qt::UserRole && index.column() == 0) return rows_.value(index.row(), 0);
    if (role == Qt::ForegroundRole && colour_) {
        const QColor colour = colour_(index.row(), index.column());
        if (colour.isValid()) return colour;
    }
    return {};
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < columns_.size())
        return columns_[section].header;
    return {};
}

ListView::ListView(QWidget *parent, const QString &objectName, const QList<ListColumn> &columns)
    : QTreeView(parent), model_(new ListModel(columns, this))
{
    setObjectName(objectName);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setUniformRowHeights(true);
    setAlternatingRowColors(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Must come before the connect to selectionModel(): setting a model gives the view a new
    // selection model.
    setModel(model_);
    header()->setStretchLastSection(true);
    header()->setSectionsMovable(false);
    // The widths follow the rows shown: a long list costs no more than a short one.
    header()->setResizeContentsPrecision(0);
    FitColumns(this);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        if (!filling_ && current.isValid()) emit rowChanged(current.row());
    });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) { emit rowClicked(index.row()); });
    connect(this, &QAbstractItemView::activated, this,
            [this](const QModelIndex &index) { emit rowActivated(index.row()); });
    // The tree view asks for a page at every layout of its rows; a page is
    // read only when the operator has reached the last row read, or when the
    // rows do not fill the list.
    model_->setFetchWanted([this] {
        const QScrollBar *bar = verticalScrollBar();
        return !filling_ && bar->value() == bar->maximum();
    });
    connect(model_, &ListModel::fetchFailed, this, [](const QString &description) { ShowError(description); });
}

void ListView::refill(const std::function<void()> &change)
{
    filling_ = true;
    setUpdatesEnabled(false);
    // Restores both also when change throws, as setPages does on a failed first page; otherwise
    // the list would stay frozen and silent.
    const auto done = qScopeGuard([this] {
        setUpdatesEnabled(true);
        filling_ = false;
    });
    change();
    if (model_->rowCount() > 0) setCurrentIndex(model_->index(0, 0));
    FitColumns(this);
}

void ListView::setRows(ListRows rows)
{
    refill([&] { model_->setRows(std::move(rows)); });
}

void ListView::setPages(PagedQuery query, int pageSize)
{
    refill([&] { model_->setPages(std::move(query), pageSize); });
}

void ListView::clear()
{
    if (model_->rowCount() > 0) setRows(newRows());
}

int ListView::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ListView::setCurrentRow(int row)
{
    setCurrentIndex(model_->index(row, 0));
}

QVariant ListView::currentKey() const
{
    if (rowCount() == 0) return {};
    const int row = currentRow();
    return key(row < 0 ? 0 : row);
}

void ListView::fillFromQuery(const QString &sql, const QVariantList &params,
                             const std::function<void(const Recordset &, ListRows &)> &row)
{
    // Emptied before the query, while the records gather in a local set: a failure halfway shows
    // none of them.
    clear();
    ListRows rows = newRows();
    try {
        DbRs.open(sql, DbConn, params);
        for (; !DbRs.eof(); DbRs.moveNext()) row(DbRs, rows);
        DbRs.close();
    } catch (const DbError &) {
        DbRs.close();
        throw;
    }
    // DbRs is shared, so it is closed before the views react to the new rows.
    setRows(std::move(rows));
}

int ListView::appendRow(const std::function<void(ListRows &)> &cells)
{
    const int row = model_->appendRow(cells);
    FitColumns(this);
    return row;
}

void ListView::setText(int row, int column, const QString &text)
{
    model_->setText(row, column, text);
    FitColumns(this);
}

void ListView::setNumber(int row, int column, double value)
{
    model_->setNumber(row, column, value);
    FitColumns(this);
}

void ListView::removeRow(int row)
{
    // Reaches ListModel::removeRows with a count of 1; the column widths stay as they are.
    model_->removeRow(row);
}

void FitColumns(QTreeView *view)
{
    // The last column stretches to the edge of the list.
    const int last = view->header()->count() - 1;
    for (int c = 0; c < last; ++c) view->resizeColumnToContents(c);
}

void ShowAllColumns(QTreeView *view)
{
    // Applies the style first, because the frame and scroll bar sizes read below depend on it.
    view->ensurePolished();
    const QHeaderView *header = view->header();
    const int last = header->count() - 1;
    int width = 2 * view->frameWidth() + view->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < last; ++c) width += header->sectionSize(c);
    // The last section is stretched, so its header's size hint is taken instead. Frame 1, scroll
    // bar 16, columns 80 and 120, hint 60 give 2 + 16 + 200 + 60 = 278.
    if (last >= 0) width += header->sectionSizeHint(last);
    view->setMinimumWidth(std::max(view->minimumWidth(), width));
}
