// Rows of a list edited in place: every cell keeps its text, whatever the
// column's layout, and a row added afterwards gets its own cells.
#include "ListRows.h"

#include <QTest>
#include <cmath>
#include <functional>

namespace {

const QList<ListColumn> Columns{{"code"}, {"level", CellFormat::Text, true}, {"amount", CellFormat::Yuan}};

// Cells are appended from left to right, so the three calls must follow the order of Columns. An
// amount that is not a number gives an empty cell.
void addRow(ListRows &rows, const QString &code, const QString &level, double amount)
{
    rows.text(code);
    rows.text(level);
    rows.number(amount);
}

// Puts each row into one string, such as "bb|y|2元", so that a whole list can be compared at once
// and an empty cell still shows between its bars.
QStringList texts(const ListRows &rows)
{
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < int(Columns.size()); ++c) cells << rows.cell(r, c);
        out << cells.join('|');
    }
    return out;
}

} // namespace

class TstListRows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void editsKeepEveryCell()
    {
        // One edit with the rows expected after it; the edit starts from the three rows added in
        // the loop below.
        struct Case {
            const char *name;
            std::function<void(ListRows &)> edit;
            QStringList rows;
        };
        const QList<Case> cases{
            {"first removed", [](ListRows &r) { r.removeRow(0); }, {"bb|y|2元", "ccc|x|"}},
            {"middle removed", [](ListRows &r) { r.removeRow(1); }, {"a|x|1元", "ccc|x|"}},
            // The text of the row above the next one added is that of the new last row.
            {"last removed, then a row added",
             [](ListRows &r) {
                 r.removeRow(2);
                 addRow(r, "d", "x", 3);
             },
             {"a|x|1元", "bb|y|2元", "d|x|3元"}},
            {"texts longer and shorter",
             [](ListRows &r) {
                 // Cells before, between and after the changed ones must stay as they are while
                 // the lengths around them change.
                 r.setText(1, 0, "BBBBBB");
                 r.setText(0, 0, "");
                 r.setText(1, 1, "new");
             },
             {"|x|1元", "BBBBBB|new|2元", "ccc|x|"}},
            {"last row's level changed, then a row added",
             [](ListRows &r) {
                 // The row added next has "x" again, the level this row had until now; it must not
                 // pick up "y".
                 r.setText(2, 1, "y");
                 addRow(r, "d", "x", 3);
             },
             {"a|x|1元", "bb|y|2元", "ccc|y|", "d|x|3元"}},
            {"numbers set and emptied",
             [](ListRows &r) {
                 r.setNumber(2, 2, 0.5);
                 r.setNumber(0, 2, std::nan(""));
             },
             {"a|x|", "bb|y|2元", "ccc|x|0.5元"}},
            {"every row removed, then one added",
             [](ListRows &r) {
                 // The rows below move up after each removal, so index 0 is right three times.
                 for (int i = 0; i < 3; ++i) r.removeRow(0);
                 addRow(r, "e", "x", 1);
             },
             {"e|x|1元"}},
        };
        // A fresh list for each case keeps one edit from affecting the next.
        for (const Case &c : cases) {
            ListRows rows(Columns);
            addRow(rows, "a", "x", 1);
            addRow(rows, "bb", "y", 2);
            addRow(rows, "ccc", "x", std::nan(""));
            c.edit(rows);
            // A failure names the case and prints all its rows, as the loop alone would not tell
            // which one failed.
            QVERIFY2(texts(rows) == c.rows, qPrintable(QString(c.name) + ": " + texts(rows).join(", ")));
        }
    }
};

QTEST_MAIN(TstListRows)
#include "tst_listrows.moc"
