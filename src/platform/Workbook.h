#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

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
    // Writes the workbook to path, replacing a file there only once the whole
    // workbook is written; false with the reason on failure.
    bool saveAs(const QString &path, QString *error) const;

    // "A1" for row 1, column 1; "" outside the sheet's range.
    static QString cellName(int row, int column);

private:
    struct Cell {
        QString text;
        int style = 0;
    };

    QByteArray sheetXml() const;
    QByteArray stylesXml() const;

    QString templatePath_;
    QString sheetPart_;
    QByteArray sheet_;
    QByteArray styles_;
    int fontCount_ = 0;
    int formatCount_ = 0;
    QList<CellStyle> added_;
    QMap<int, QMap<int, Cell>> cells_;
};
