/*
 * Builds the row-by-row field layout and the masked boxes shared by the admin windows. Rows are
 * appended in call order: with one row present rowCount() is 1, which is the index of the next.
 */
#include "FieldRows.h"

#include "Forms.h"
#include "ReportFrame.h"

#include <QGridLayout>
#include <QLineEdit>

void AddField(QGridLayout *grid, const QString &label, QWidget *field)
{
    // An empty grid still counts one row.
    const int row = grid->count() == 0 ? 0 : grid->rowCount();
    AddField(grid, row, 0, label, field);
}

QLineEdit *MakePasswordBox(QWidget *parent, const QString &objectName)
{
    QLineEdit *box = MakeBox(parent, objectName);
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    return box;
}
