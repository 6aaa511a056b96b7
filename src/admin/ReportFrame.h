#pragma once

#include "CardRoutes.h"
#include "Forms.h"
#include "ListView.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QStringList>
#include <QVariantList>
#include <functional>

class QAbstractItemView;
class QBoxLayout;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLayout;
class QPushButton;
class QWidget;
class Recordset;
class frmS;

// What the report windows share: their cells, their controls, the range of
// whole days, the "不限" filters and the busy state of a query.

// A plain number without a unit; empty when the column holds no value.
QString NumberCell(const Recordset &rs, const QString &column);

// From the first day at 00:00:00 to the last day at 23:59:59, both included,
// as the two bound values of "between ? and ?".
QVariantList DayRange(const QDate &first, const QDate &last);

// A drop-down date picker set to today.
QDateEdit *DatePicker(QWidget *parent, const QString &objectName);
// A drop-down list the operator can choose from but not type into.
QComboBox *FilterList(QWidget *parent, const QString &objectName);
// The busy panel "数据载入中...", hidden until a query runs.
QLabel *BusyPanel(QWidget *parent, const QString &objectName);
// label, first picker, "到", last picker.
QBoxLayout *DateRangeRow(const QString &label, QDateEdit *first, QDateEdit *last);
// Shows panel under its tab button. The other panel is hidden first: with both
// shown for a moment the window would grow to hold them and not shrink back.
void ShowTab(QPushButton *button, QWidget *panel, QPushButton *otherButton, QWidget *otherPanel);
// label and field side by side in a grid cell pair.
void AddField(QGridLayout *grid, int row, int column, const QString &label, QWidget *field);

// "不限" and then every name of the query, item 0 chosen; DbConn is opened
// and closed around it.
void FillFilterLists(const QString &sql, const QList<QComboBox *> &lists);
// The chosen name; empty when the choice is "不限".
QString FilterChoice(const QComboBox *list);

// A query over a range of whole days with conditions joined by AND; a
// condition with an empty value is left out. Values are bound parameters.
class ReportQuery {
public:
    // select: the statement up to its where clause, e.g. "select * from thjl".
    ReportQuery(const QString &select, const QString &timeColumn, const QDate &first, const QDate &last);
    void equals(const QString &column, const QString &value);
    void contains(const QString &column, const QString &text);
    // A condition without values, always applied.
    void require(const QString &condition);
    QString sql(const QString &tail = {}) const;
    const QVariantList &params() const { return params_; }

    // The rows newest first, a page at a time: ordered by the time column,
    // then by idColumn, both descending. The first page takes params() and
    // the page size; the page after a row takes params(), that row's time and
    // record number, and the page size.
    QString firstPage(const QString &idColumn) const;
    QString pageAfter(const QString &idColumn) const;

private:
    // A condition: its text up to its value's placeholder and after it; one
    // without a value has only text.
    struct Condition {
        QString text;
        QString afterValue;
        bool bound = true;
    };
    // The conditions after the time range, their placeholders "?" or, from
    // firstNumber on, numbered.
    QString conditions(int firstNumber = 0) const;

    QString select_;
    QString time_;
    QList<Condition> conditions_;
    QVariantList params_;
};

// A report window: the card route saved at load and restored at unload, the
// busy window of its opener closed once it has loaded.
class ReportWindow : public QDialog {
    Q_OBJECT
protected:
    ReportWindow(QWidget *parent, const QString &objectName, const QString &caption, int route);
    // The end of the load: fillLists (the filter lists), then the busy window
    // closed; a database failure of fillLists is shown after that.
    void load(frmS *busy, const std::function<void()> &fillLists = {});

    // Runs query in the busy state, with DbConn open: the controls disabled,
    // the busy panel shown and the card polling paused (which also paints
    // both). The window
    // is idle again afterwards; a database failure closes DbConn and is shown
    // once the window is idle. True when the query ran to its end.
    bool runBusy(QWidget *panel, const QList<QWidget *> &disabled, const std::function<void()> &query);
    // Empties list, builds its rows in the busy state and fills them in one
    // batch; after a database failure the list stays empty.
    using RowBuilder = std::function<void(ListRows &rows)>;
    bool fillBusy(ListView *list, QWidget *panel, const QList<QWidget *> &disabled, const RowBuilder &build);
    // Empties list and shows the first page of query in the busy state; the
    // list reads the next pages as the operator scrolls. After a database
    // failure the list stays empty.
    bool showPages(ListView *list, QWidget *panel, const QList<QWidget *> &disabled, PagedQuery query);
    // The Excel and print buttons hand list and title to the export.
    void connectExport(QPushButton *excel, QPushButton *print, QAbstractItemView *list, const QString &title);

private:
    CardRouteScope route_;
};

// The frame of the record reports: a range of days (unless noDates), filters
// above the list lvTb, the busy panel, and search, export, print and close.
class RecordReport : public ReportWindow {
    Q_OBJECT
public:
    QDateEdit *dtStart = nullptr;
    QDateEdit *dtEnd = nullptr;
    ListView *lvTb;
    QLabel *picShow;
    QPushButton *cmdSearch;
    QPushButton *cmdExcel = nullptr;  // none in the operation log
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdClose;

protected:
    struct Frame {
        QString objectName;
        QString caption;
        int route;
        QList<ListColumn> columns;
        QString exportTitle;  // empty: no export or print
        bool dates = true;
    };
    // Adds the cells of the current record.
    using RowMaker = std::function<void(const Recordset &, ListRows &)>;

    RecordReport(QWidget *parent, const Frame &frame);
    // The filters above the list, extra buttons after cmdSearch; with frame
    // titles the filters and the list stand in frames of those captions.
    void layOut(QLayout *filters, const QList<QPushButton *> &extraButtons = {}, const QString &filterFrame = {},
                const QString &listFrame = {});
    // Replaces the rows of lvTb with one per record of the query, busy
    // meanwhile; false after a database failure (already shown).
    bool fillList(const QString &sql, const QVariantList &params, const RowMaker &row,
                  const QList<QWidget *> &alsoDisabled = {});
};
