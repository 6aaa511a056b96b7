#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <vector>

class Recordset;

// How a list column keeps and shows its cells. Numbers are kept as numbers and
// written only when a cell is shown; a number cell without a value is empty.
enum class CellFormat {
    Text,
    Number,   // FormatNum: "12.5"
    Yuan,     // "12.5元"
    Percent,  // "95%"
};

struct ListColumn {
    QString header;
    CellFormat format = CellFormat::Text;
    // Few distinct texts (names, levels, goods): each is kept once.
    bool repeats = false;
};

// The rows of a list, kept column by column in compact form: numbers as
// doubles, texts as UTF-8 bytes. Cells are added in column order, row after
// row; a row is complete once its last column has a cell.
class ListRows {
public:
    ListRows() = default;
    explicit ListRows(const QList<ListColumn> &columns);

    void text(const QString &text);
    void text(const QByteArray &utf8);
    void number(double value);
    void empty();
    // The cell of the current record at position, read the column's way: a
    // number column takes Null as an empty cell.
    void read(const Recordset &rs, int position);
    void read(const Recordset &rs, const QString &column);

    int rowCount() const { return rows_; }
    // The shown text of a cell.
    QString cell(int row, int column) const;
    // The stored value of a cell: a number (double, Null when empty) or a text.
    QVariant value(int row, int column) const;

    // Edits of a list the operator keeps in step: a cell changed in place (a
    // number of NaN is an empty cell) and a row removed.
    void setText(int row, int column, const QString &text);
    void setNumber(int row, int column, double value);
    void removeRow(int row);

private:
    struct Column {
        ListColumn layout;
        std::vector<double> numbers;  // NaN: no value
        QByteArray bytes;             // texts one after another
        std::vector<quint32> ends;    // where each text ends in bytes
        std::vector<quint32> ids;     // repeating texts: the index into distinct
        QList<QString> distinct;
        QHash<QByteArray, quint32> lookup;
        QByteArray last;  // the text of the cell above, when it repeats
    };
    Column &next();
    QString rawText(const Column &c, int row) const;
    static QHash<QByteArray, quint32>::const_iterator intern(Column &c, const QByteArray &utf8);
    static void rememberLast(Column &c);

    std::vector<Column> columns_;
    int rows_ = 0;
    int next_ = 0;
};
