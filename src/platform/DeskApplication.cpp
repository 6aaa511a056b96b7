/*
 * Wraps event delivery so that an escaped DbError or standard exception becomes an error box and
 * the event counts as not handled; exceptions of other types still pass through.
 */
#include "DeskApplication.h"

#include "MsgBox.h"
#include "db/DbError.h"

#include <QIcon>
#include <exception>

DeskApplication::DeskApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setWindowIcon(QIcon(QStringLiteral(":/icons/mbrdesk.svg")));
}

bool DeskApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const DbError &e) {
        ShowError(e.description());
    } catch (const std::exception &e) {
        ShowError(QString::fromUtf8(e.what()));
    }
    return false;
}
