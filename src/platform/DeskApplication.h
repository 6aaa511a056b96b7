#pragma once

#include <QApplication>

// The program's application object: an exception that escapes an event handler
// or a slot is shown in the "错误提示" box, and the program goes on, instead of
// ending it with the operator's work unsaved. Every window shows the program's icon.
class DeskApplication : public QApplication {
public:
    DeskApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
