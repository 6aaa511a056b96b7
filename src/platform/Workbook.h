#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

class QFile;

// A workbook of Office Open XML made from a template file: text cells written
// into the template's first worksheet, beside the template's own rows and
// cells. The template file itself is never changed.
class Workbook {
public:
    struct CellStyle {
        QString fontName;
        double fontSize = 11;
        bool bold = false;
        bool centred = false;
    };

    // Reads the template; false with the reason when it is no workbook.
    bool open(const QString &templatePath, QString *error);
    // Adds a cell format to the workbook and returns its index for setText.
    int addStyle(const CellStyle &style);
    // Row and column count from 1. The text stays text: no number or formula.
    void setText(int row, int column, const QString &text, int style = 0);
    // Puts the texts of the next row, column 1 first, into cells; false once
    // no row remains.
    using RowSource = std::function<bool(QStringList &cells)>;
    // The rows the source yields go from firstRow down, one row each, and are
    // read only while the workbook is saved, so a list of any length is never
    // held here. An empty text writes no cell; a cell given by setText takes
    // the place of the source's cell there.
    void setRows(int firstRow, RowSource source);
    // Writes the workbook to path, replacing a file there only once the whole
    // workbook is written; false with the reason on failure. The row source
    // is read once.
    bool saveAs(const QString &path, QString *error);

    // "A1" for row 1, column 1; "" outside the sheet's range.
    static QString cellName(int row, int column);

private:
    struct Cell {
        QString text;
        int style = 0;
    };

    class RowFeed;

    bool writeSheet(QFile &out, QString *error);
    QByteArray stylesXml() const;

    QString templatePath_;
    QString sheetPart_;
    QByteArray sheet_;
    QByteArray styles_;
    int fontCount_ = 0;
    int formatCount_ = 0;
    QList<CellStyle> added_;
    QMap<int, QMap<int, Cell>> cells_;
    int firstSourceRow_ = 0;
    RowSource source_;
};
