#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SingleInstance;
class frmS;

class FrmLogin : public QWidget {
    Q_OBJECT
public:
    explicit FrmLogin(QWidget *parent = nullptr);
    ~FrmLogin() override;

    // The start-up sequence; false when the program must end.
    bool startUp();

    QComboBox *comCzy;
    QLineEdit *txtPwd;
    QPushButton *cmdLogin;
    QPushButton *cmdExit;
    QLabel *lblTitle;
    QLabel *lblHint;

public Q_SLOTS:
    void cmdLogin_Click();

Q_SIGNALS:
    // Emitted when the program must end (the start-up box's Yes, or exit).
    void quitRequested();

protected:
    // The close box ends the program while no main window is open.
    void closeEvent(QCloseEvent *event) override;

private:
    std::unique_ptr<SingleInstance> instance_;
};

// Shows the login window again for the next operator after a handover; its
// list of operators stays as it was loaded at start-up.
void ShowLoginAgain();

// Opens the main window after a login; filled in by the program's start.
void SetMainWindowOpener(std::function<void(frmS *busy)> opener);
