/*
 * Builds the controls and statements of the report windows and runs their queries while the window
 * shows that it is busy. FilterChoice turns the "不限" item into an empty string and
 * ReportQuery::equals drops an empty value, so an unset filter leaves no trace in the statement.
 * fillBusy, showPages and fillList reach the database through runBusy, which opens and closes the
 * shared DbConn and DbRs around the query. RecordReport creates its controls in the constructor,
 * but they have no place in the window until layOut is called.
 */
#include "ReportFrame.h"

#include "CardPause.h"
#include "Export.h"
#include "Forms.h"
#include "Globals.h"
#include "ListView.h"
#include "MsgBox.h"
#include "Numbers.h"
#include "ProgressWindows.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// FillFilterLists adds this text and FilterChoice recognises it by comparison, so both must use
// the same constant. A record whose name is this very text would read as no filter.
const QString NoFilter = QStringLiteral("不限");

} // namespace

QString NumberCell(const Recordset &rs, const QString &column)
{
    return rs.isNull(column) ? QString() : FormatNum(rs.number(column));
}

// With both dates on the same day the range still covers that whole day. A first day after the
// last gives a range that matches no row.
QVariantList DayRange(const QDate &first, const QDate &last)
{
    return {DateTimeText(first), DateTimeText(QDateTime(last, QTime(23, 59, 59)))};
}

QDateEdit *DatePicker(QWidget *parent, const QString &objectName)
{
    auto *d = new QDateEdit(QDate::currentDate(), parent);
    d->setObjectName(objectName);
    d->setCalendarPopup(true);
    d->setDisplayFormat("yyyy-MM-dd");
    return d;
}

QComboBox *FilterList(QWidget *parent, const QString &objectName)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(objectName);
    c->setEditable(false);
    c->setMinimumContentsLength(8);
    return c;
}

QLabel *BusyPanel(QWidget *parent, const QString &objectName)
{
    auto *l = new QLabel(QStringLiteral("数据载入中..."), parent);
    l->setObjectName(objectName);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Box);
    // Hidden explicitly, because Qt would otherwise show the label together with its parent
    // window.
    l->hide();
    return l;
}

QBoxLayout *DateRangeRow(const QString &label, QDateEdit *first, QDateEdit *last)
{
    auto *row = new QHBoxLayout;
    if (!label.isEmpty()) row->addWidget(new QLabel(label));
    row->addWidget(first);
    row->addWidget(new QLabel(QStringLiteral("到")));
    row->addWidget(last);
    row->addStretch();
    return row;
}

void ShowTab(QPushButton *button, QWidget *panel, QPushButton *otherButton, QWidget *otherPanel)
{
    otherPanel->hide();
    panel->show();
    MarkActiveTab(button, otherButton);
}

// Takes two grid columns, label at column and field at column + 1, so a second pair in the same
// row starts at column + 2.
void AddField(QGridLayout *grid, int row, int column, const QString &label, QWidget *field)
{
    grid->addWidget(new QLabel(label), row, column, Qt::AlignRight);
    grid->addWidget(field, row, column + 1);
}

// Items are appended without clearing the lists, so a second call on the same list would repeat
// them. The names are read in full first and go into the lists once the connection is closed.
void FillFilterLists(const QString &sql, const QList<QComboBox *> &lists)
{
    QStringList names;
    try {
        OpenDb();
        DbRs.open(sql, DbConn);
        for (; !DbRs.eof(); DbRs.moveNext()) names << DbRs.text("name");
        CloseDb();
    } catch (const DbError &) {
        CloseDb();
        // Names read before the failure are dropped, but each list still gets "不限" to choose. The
        // error then goes on to the caller; ReportWindow::load shows it once the busy window is
        // closed.
        for (QComboBox *list : lists) list->addItem(NoFilter);
        throw;
    }
    for (QComboBox *list : lists) {
        list->addItem(NoFilter);
        list->addItems(names);
        list->setCurrentIndex(0);
    }
}

QString FilterChoice(const QComboBox *list)
{
    const QString text = list->currentText();
    return text == NoFilter ? QString() : text;
}

// The two range values come first in params_. Each condition with a value appends one more in the
// order of the calls, which keeps placeholders and values in step.
ReportQuery::ReportQuery(const QString &select, const QString &timeColumn, const QDate &first, const QDate &last)
    : select_(select), time_(timeColumn), params_(DayRange(first, last))
{
}

void ReportQuery::equals(const QString &column, const QString &value)
{
    if (value.isEmpty()) return;
    conditions_ << Condition{column + " = ", {}};
    params_ << value;
}

void ReportQuery::contains(const QString &column, const QString &text)
{
    // like in SQLite has no escape character unless the statement names one; this clause makes it
    // the backslash.
    conditions_ << Condition{column + " like ", " escape '\\'"};
    params_ << likeContains(text);
}

void ReportQuery::require(const QString &condition)
{
    // Marked as not bound, so conditions() writes no placeholder and uses up no number for it;
    // params_ stays as it is.
    conditions_ << Condition{condition, {}, false};
}

// With firstNumber 3, the calls equals, require, contains give "?3", no placeholder, "?4". With 0
// each value gets a plain "?", taken in order of appearance.
QString ReportQuery::conditions(int firstNumber) const
{
    QString sql;
    int number = firstNumber;
    for (const Condition &c : conditions_) {
        sql += " and " + c.text;
        if (c.bound) sql += (firstNumber ? "?" + QString::number(number++) : QString("?")) + c.afterValue;
    }
    return sql;
}

QString ReportQuery::sql(const QString &tail) const
{
    const QString sql = select_ + " where " + time_ + " between ? and ?" + conditions();
    return tail.isEmpty() ? sql : sql + " " + tail;
}

QString ReportQuery::firstPage(const QString &idColumn) const
{
    // idColumn settles the order of rows with the same time. Without it a page could end inside
    // such a group with no defined place to go on from.
    return sql("order by " + time_ + " desc, " + idColumn + " desc limit ?");
}

// The last row's time bounds the range from above, so that each page is a
// short walk down the time index however far down the list it lies.
QString ReportQuery::pageAfter(const QString &idColumn) const
{
    // The added values are numbered after those in params_. With one filter, ?1 and ?2 are the
    // range, ?3 the filter, ?4 the last row's time, ?5 its record number and ?6 the page size.
    // Numbers are needed because the time is used more than once.
    const QString time = "?" + QString::number(params_.size() + 1);
    const QString id = "?" + QString::number(params_.size() + 2);
    // The upper bound already excludes later times, so the record number only decides among rows
    // of exactly the last row's time. After record 57 at 10:00:00, record 56 of that second
    // follows and 58 does not, while earlier seconds come in whatever their number.
    return select_ + " where " + time_ + " between ?1 and min(?2, " + time + ")" + conditions(3) + " and (" + time_ +
           " < " + time + " or " + idColumn + " < " + id + ") order by " + time_ + " desc, " + idColumn +
           " desc limit ?" + QString::number(params_.size() + 3);
}

ReportWindow::ReportWindow(QWidget *parent, const QString &objectName, const QString &caption, int route)
    : QDialog(parent), route_(route)
{
    setObjectName(objectName);
    setWindowTitle(caption);
}

// The message is kept until the busy window is gone, so the two are not on screen together.
// Without fillLists only the closing steps run.
void ReportWindow::load(frmS *busy, const std::function<void()> &fillLists)
{
    QString failure;
    try {
        if (fillLists) fillLists();
    } catch (const DbError &e) {
        failure = e.description();
    }
    CloseDb();
    if (busy) busy->close();
    if (!failure.isEmpty()) ShowError(failure);
}

bool ReportWindow::runBusy(QWidget *panel, const QList<QWidget *> &disabled, const std::function<void()> &query)
{
    // Controls and panel change before PauseCardPolling, since that call also paints them; set
    // later, they would not be seen before the query starts.
    for (QWidget *w : disabled) w->setEnabled(false);
    if (panel) panel->show();
    PauseCardPolling();
    QString failure;
    try {
        // The connection's usual page cache: the report statements walk their
        // tables in page order, and a cache of 32 or 256 MB measured no faster
        // on a year of records while it raised the resident memory by its size.
        OpenDb();
        query();
    } catch (const DbError &e) {
        failure = e.description();
    }
    // Reached after success and failure alike, so the next query starts from closed shared
    // objects.
    DbRs.close();
    CloseDb();
    if (panel) panel->hide();
    // Each listed control ends up enabled, even one that was disabled before the call.
    for (QWidget *w : disabled) w->setEnabled(true);
    if (failure.isEmpty()) return true;
    ShowError(failure);
    return false;
}

bool ReportWindow::fillBusy(ListView *list, QWidget *panel, const QList<QWidget *> &disabled,
                            const RowBuilder &build)
{
    list->clear();
    // The rows are gathered apart from the list and handed over only after success, so a failure
    // halfway leaves no partial result on screen.
    ListRows rows = list->newRows();
    if (!runBusy(panel, disabled, [&] { build(rows); })) return false;
    list->setRows(std::move(rows));
    return true;
}

bool ReportWindow::showPages(ListView *list, QWidget *panel, const QList<QWidget *> &disabled, PagedQuery query)
{
    list->clear();
    // runBusy calls the function once, which is what allows query to be moved out of it.
    return runBusy(panel, disabled, [&] { list->setPages(std::move(query)); });
}

void ReportWindow::connectExport(QPushButton *excel, QPushButton *print, QAbstractItemView *list,
                                 const QString &title)
{
    // The title is captured by value, as the clicks come long after the caller's string may be
    // gone. The last argument tells export (false) from print (true).
    connect(excel, &QPushButton::clicked, this, [list, title] { ExportToExcel(list, title, false); });
    connect(print, &QPushButton::clicked, this, [list, title] { ExportToExcel(list, title, true); });
}

// The date pickers stay null without frame.dates, and the Excel and print buttons stay null
// without an export title; code using them must allow for that.
RecordReport::RecordReport(QWidget *parent, const Frame &frame)
    : ReportWindow(parent, frame.objectName, frame.caption, frame.route)
{
    if (frame.dates) {
        dtStart = DatePicker(this, "dtStart");
        dtEnd = DatePicker(this, "dtEnd");
    }
    lvTb = new ListView(this, "lvTb", frame.columns);
    picShow = BusyPanel(this, "picShow");
    cmdSearch = MakeButton(this, "cmdSearch", QStringLiteral("查询(&S)"));
    if (!frame.exportTitle.isEmpty()) {
        cmdExcel = MakeButton(this, "cmdExcel", QStringLiteral("导出&Excel"));
        cmdPrint = MakeButton(this, "cmdPrint", QStringLiteral("打印(&P)"));
        connectExport(cmdExcel, cmdPrint, lvTb, frame.exportTitle);
    }
    cmdClose = MakeButton(this, "cmdClose", QStringLiteral("关闭(&C)"));
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 560);
}

// To be called once per window, since a QWidget takes only one top-level layout. The date pickers
// are not placed here; they have to be part of filters.
void RecordReport::layOut(QLayout *filters, const QList<QPushButton *> &extraButtons, const QString &filterFrame,
                          const QString &listFrame)
{
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdSearch);
    for (QPushButton *b : extraButtons) buttons->addWidget(b);
    buttons->addStretch();
    // cmdExcel and cmdPrint may be null here and are then skipped.
    for (QPushButton *b : {cmdExcel, cmdPrint, cmdClose})
        if (b) buttons->addWidget(b);

    auto *layout = new QVBoxLayout(this);
    auto framed = [this](QLayout *inner, const QString &title) -> QWidget * {
        auto *box = new QGroupBox(title, this);
        box->setLayout(inner);
        return box;
    };
    if (filterFrame.isEmpty()) layout->addLayout(filters);
    else layout->addWidget(framed(filters, filterFrame));
    layout->addWidget(picShow);
    if (listFrame.isEmpty()) {
        // The stretch of 1 gives the list the spare height when the window grows.
        layout->addWidget(lvTb, 1);
    } else {
        auto *inner = new QVBoxLayout;
        inner->addWidget(lvTb);
        layout->addWidget(framed(inner, listFrame), 1);
    }
    layout->addLayout(buttons);
}

bool RecordReport::fillList(const QString &sql, const QVariantList &params, const RowMaker &row,
                            const QList<QWidget *> &alsoDisabled)
{
    lvTb->clear();
    // cmdSearch is always among the disabled controls, so a search cannot be started again from
    // its button while one runs; callers name only their further controls.
    return runBusy(picShow, QList<QWidget *>{cmdSearch} + alsoDisabled,
                   [&] { lvTb->fillFromQuery(sql, params, row); });
}
