#pragma once

#include <QDialog>

class QLabel;

// The splash window shown while the program starts.
class frmStart : public QDialog {
    Q_OBJECT
public:
    explicit frmStart(QWidget *parent = nullptr);
    QLabel *Label1;
};

// The busy window shown around slow work; callers may set lblShow first.
class frmS : public QDialog {
    Q_OBJECT
public:
    explicit frmS(QWidget *parent = nullptr);
    QLabel *lblShow;
    QLabel *picture;
};

// Shows frmS with a text and lets it paint while the card polling is paused,
// so that no card is handled in that pass; hides it when it goes out of scope
// unless release() handed it on to the window that will close it.
class BusyWindow {
public:
    explicit BusyWindow(const QString &text = QStringLiteral("正在载入..."));
    ~BusyWindow();
    frmS *release();

private:
    frmS *window_;
};

// Lets pending window events run, user input excluded.
void LetEventsRun();
