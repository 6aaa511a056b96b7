/*
 * Provides a row-by-row form of AddField, a password box and a guarded run of database work for
 * windows outside the reports.
 */
#include "SettingsUi.h"

#include "Globals.h"
#include "MsgBox.h"
#include "ReportFrame.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

void AddField(QGridLayout *grid, const QString &label, QWidget *field)
{
    // An empty grid still counts one row.
    const int row = grid->count() == 0 ? 0 : grid->rowCount();
    // Successive calls on a new grid fill rows 0, 1, 2 and so on.
    AddField(grid, row, 0, label, field);
}

QLineEdit *MakePasswordBox(QWidget *parent, const QString &objectName)
{
    QLineEdit *box = MakeBox(parent, objectName);
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    return box;
}

bool RunDbWork(const std::function<void()> &work)
{
    QString failure;
    try {
        work();
    } catch (const DbError &e) {
        failure = e.description();
    }
    // Closes after success too, and before the message, so the connection is not held while the
    // error is shown.
    CloseDb();
    if (!failure.isEmpty()) ShowError(failure);
    return failure.isEmpty();
}
