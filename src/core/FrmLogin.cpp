/*
 * Runs the start of the program and the operator's login. startUp takes the single-instance lock,
 * fills the operator list and loads the settings into globals; cmdLogin_Click then checks the
 * password, sets the operator's globals and hands the busy window to the installed main window
 * opener. The login window is only hidden after a login, so ShowLoginAgain can bring the same one
 * back. Database access goes through the shared DbConn and DbRs, which are closed after each use.
 */
#include "FrmLogin.h"

#include "DeployConfig.h"
#include "FrmMain.h"
#include "Globals.h"
#include "MsgBox.h"
#include "Numbers.h"
#include "PasswordHash.h"
#include "ProgressWindows.h"
#include "Settings.h"
#include "SingleInstance.h"
#include "Skins.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>
#include <functional>
#include <optional>

namespace {

std::function<void(frmS *)> &mainWindowOpener()
{
    // A function-local static is built on first use, so the opener can be installed at any point
    // of the start.
    static std::function<void(frmS *)> opener;
    return opener;
}

QPointer<FrmLogin> &loginWindow()
{
    // Becomes null by itself when the window is destroyed; ShowLoginAgain then does nothing.
    static QPointer<FrmLogin> w;
    return w;
}

QString productName()
{
    return QStringLiteral("Velmora会员管理系统");
}

// A setting converted strictly to a whole number; the variable keeps its value
// when the text is no number.
void loadWhole(const QString &key, int &target, bool roundEven, std::optional<QString> &failure)
{
    const QString text = ReadSettingByPath(key);
    const auto number = ParseNumStrict(text);
    // Without roundEven the number is floored, not cut: "2.9" gives 2 and "-0.5" gives -1. The
    // range check comes before the cast to int.
    const auto whole = number ? (roundEven ? WholeRoundedEven(*number, INT_MIN, INT_MAX)
                                           : WholeChecked(std::floor(*number), INT_MIN, INT_MAX))
                              : std::nullopt;
    if (!whole) {
        // Replaces any earlier failure, so startUp reports the last one it met.
        failure = QStringLiteral("设置“%1”的值“%2”不是有效的数字").arg(key, text);
        return;
    }
    target = int(*whole);
}

// Only a lock held by a running copy means "already started"; any other
// refusal says what stands in the way.
bool lockRefusalOvercome(SingleInstance &instance)
{
    switch (instance.refusal()) {
    case SingleInstance::Refusal::OtherHost:
        // "No" is the preselected button, so a hasty Enter does not delete the lock file of
        // another computer.
        if (ShowMsg(instance.why() + QStringLiteral("如果那台计算机上没有运行本程序，可以删除它。是否删除该锁文件并继续启动？"),
                    QStringLiteral("确认"), QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                    QMessageBox::No) != QMessageBox::Yes)
            return false;
        // After a failed takeover the refusal is asked for again, and the operator gets the
        // message that fits the present reason. The recursion ends with a successful takeover, a
        // "No" or another kind of refusal.
        return instance.takeOverOtherHostLock() || lockRefusalOvercome(instance);
    case SingleInstance::Refusal::Failed:
        ShowError(instance.why() + QStringLiteral("，程序无法启动。"));
        return false;
    default:
        ShowWarning(productName() + QStringLiteral("已经启动！"));
        return false;
    }
}

} // namespace

void SetMainWindowOpener(std::function<void(frmS *)> opener)
{
    // Has to be installed before an operator logs in; with an empty opener a login merely closes
    // the busy window.
    mainWindowOpener() = std::move(opener);
}

void ShowLoginAgain()
{
    FrmLogin *login = loginWindow();
    if (!login) return;
    // The password is cleared for the next operator, while the account name stays as it was.
    login->txtPwd->clear();
    login->show();
    login->activateWindow();
    login->txtPwd->setFocus();
}

FrmLogin::FrmLogin(QWidget *parent) : QWidget(parent)
{
    setObjectName("FrmLogin");
    // The window constructed last is the one ShowLoginAgain shows.
    loginWindow() = this;
    setWindowTitle(productName() + QStringLiteral(" - 操作员登陆"));

    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_DirHomeIcon).pixmap(48, 48));
    top->addWidget(picture);
    lblTitle = new QLabel(DeployConfig::productTitle(), this);
    QFont big = lblTitle->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    lblTitle->setFont(big);
    top->addWidget(lblTitle, 1);
    top->addWidget(new QLabel(QStringLiteral("消费端"), this));
    outer->addLayout(top);

    auto *form = new QFormLayout;
    comCzy = new QComboBox(this);
    comCzy->setObjectName("comCzy");
    comCzy->setEditable(true);
    comCzy->setMinimumWidth(200);
    form->addRow(QStringLiteral("操作员账号："), comCzy);
    txtPwd = new QLineEdit(this);
    txtPwd->setObjectName("txtPwd");
    txtPwd->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("操作员密码："), txtPwd);
    outer->addLayout(form);

    lblHint = new QLabel(QStringLiteral("默认账号：admin  默认密码：") + DeployConfig::adminDefaultPassword(), this);
    lblHint->setObjectName("lblHint");
    outer->addWidget(lblHint);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdLogin = new QPushButton(QStringLiteral("登录(&L)"), this);
    cmdLogin->setObjectName("cmdLogin");
    cmdLogin->setDefault(true);
    cmdExit = new QPushButton(QStringLiteral("退出(&X)"), this);
    cmdExit->setObjectName("cmdExit");
    buttons->addWidget(cmdLogin);
    buttons->addWidget(cmdExit);
    outer->addLayout(buttons);

    connect(cmdLogin, &QPushButton::clicked, this, &FrmLogin::cmdLogin_Click);
    // Default buttons answer Enter only inside a QDialog, and this is a plain QWidget, so both
    // input fields trigger the login themselves.
    connect(txtPwd, &QLineEdit::returnPressed, this, &FrmLogin::cmdLogin_Click);
    connect(comCzy->lineEdit(), &QLineEdit::returnPressed, this, &FrmLogin::cmdLogin_Click);
    connect(cmdExit, &QPushButton::clicked, this, [this] { Q_EMIT quitRequested(); });
}

FrmLogin::~FrmLogin()
{
    CloseDb();
}

void FrmLogin::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // Closing the login window ends the program only while no main window exists. Hiding it after
    // a login does not come through here.
    if (!FrmMain::instance()) Q_EMIT quitRequested();
}

bool FrmLogin::startUp()
{
    const QString folder = DeployConfig::programFolder();
    // Held in a member so that it lives on after startUp returns, together with the login window.
    instance_ = std::make_unique<SingleInstance>();
    if (!instance_->acquire(folder) && !lockRefusalOvercome(*instance_)) return false;

    std::optional<QString> failure;
    // Each step catches its own DbError, so one unreadable setting does not keep the later ones
    // from loading. Only the last failure is kept.
    auto step = [&failure](const std::function<void()> &work) {
        try {
            work();
        } catch (const DbError &e) {
            failure = e.description();
        }
    };

    frmStart splash;
    splash.show();
    // Lets the splash paint before the blocking database work begins.
    LetEventsRun();

    // Must come before the first OpenDb and before any setting is read.
    SetDatabasePath(folder);
    if (!DeployConfig::loadError().isEmpty())
        failure = DeployConfig::loadError();
    else if (!DeployConfig::readerBackendError().isEmpty())
        failure = DeployConfig::readerBackendError();

    bool databaseOpened = false;
    step([&] {
        comCzy->clear();
        CloseDb();
        OpenDb();
        // Set straight after OpenDb: if only the query on czy fails, the database still counts as
        // opened and the operator is asked below instead of being turned away.
        databaseOpened = true;
        DbRs.open("select name from czy", DbConn);
        while (!DbRs.eof()) {
            comCzy->addItem(DbRs.text("name"));
            DbRs.moveNext();
        }
        CloseDb();
    });
    // Also covers a step that threw after opening, where the close inside it was skipped.
    CloseDb();
    if (comCzy->count() > 0) {
        comCzy->setCurrentIndex(0);
        // The operator of the counter is usually the first: only the password is left to type.
        txtPwd->setFocus();
    }

    splash.Label1->setText(QStringLiteral("正在载入设置..."));
    step([&] { loadWhole("xiaoshu", DecimalPlaces, false, failure); });
    step([&] { loadWhole("klx", CardType, false, failure); });
    // The assignment happens only after the read has returned, so a DbError leaves the variable
    // with its former value. The same holds for the other texts.
    step([] { PrinterName = ReadSettingByPath("printer"); });
    step([] { TicketTitle1 = ReadSettingByPath("bt1"); });
    step([] { TicketTitle2 = ReadSettingByPath("bt2"); });
    step([] { TicketFoot1 = ReadSettingByPath("jz1"); });
    step([] { TicketFoot2 = ReadSettingByPath("jz2"); });
    step([&] {
        const QString text = ReadSettingByPath("dyfs");
        const auto n = ParseNumStrict(text);
        // Unlike loadWhole, this passes the number on without flooring it; a text that is no
        // number or is out of range leaves TicketCopies alone.
        const auto whole = n ? WholeChecked(*n, INT_MIN, INT_MAX) : std::nullopt;
        if (whole)
            TicketCopies = int(*whole);
        else
            failure = QStringLiteral("设置“dyfs”的值“%1”不是有效的数字").arg(text);
    });
    step([] { DrawerPort = ReadSettingByPath("qxdk"); });
    int skin = 0;
    step([&] {
        const auto n = ParseNumStrict(ReadSettingByPath("skin"));
        const auto whole = n ? WholeRoundedEven(*n, INT_MIN, INT_MAX) : std::nullopt;
        // An unusable skin number falls back to 0 without a message, since it affects only the
        // looks; a DbError is still recorded by step.
        skin = whole ? int(*whole) : 0;
    });
    Skins::attach(skin);
    // Closed before the messages below, so the splash does not stand beside them.
    splash.close();

    // Without a database no operator can log in: going on would only offer a
    // login window that repeats the failure.
    if (failure && !databaseOpened) {
        ShowError(QStringLiteral("出现错误，错误描述为：[") + *failure + QStringLiteral("]，程序无法启动。"));
        return false;
    }
    // The database did open, so the operator may go on with the former values of the settings that
    // failed. "Yes" means terminate, and startUp returns false.
    if (failure) {
        const auto answer = ShowMsg(QStringLiteral("出现错误，错误描述为：[") + *failure + QStringLiteral("]，是否终止程序运行？"),
                                    QStringLiteral("错误提示"), QMessageBox::Critical, QMessageBox::Yes | QMessageBox::No);
        if (answer == QMessageBox::Yes) return false;
    }
    return true;
}

void FrmLogin::cmdLogin_Click()
{
    const QString name = comCzy->currentText();
    if (name.isEmpty()) {
        ShowWarning(QStringLiteral("请输入操作员名称！"));
        comCzy->lineEdit()->selectAll();
        comCzy->setFocus();
        return;
    }

    // Each error path resets this before its message, which takes the busy window away first; an
    // early return would destroy it as well.
    auto busy = std::make_unique<BusyWindow>(QStringLiteral("正在登陆..."));
    bool accepted = false;
    try {
        // Drops whatever an earlier use left open, so the query starts on a fresh connection.
        CloseDb();
        OpenDb();
        DbRs.open("select * from czy where name = ?", DbConn, {name});
        // eof is tested first, so no password is read when the name has no row. An unknown name
        // and a wrong password end in the same message.
        if (!DbRs.eof() && PasswordHash::verify(DbRs.text("pwd"), txtPwd->text())) {
            accepted = true;
            // Takes the name as stored, which may differ from the typed one if the database
            // compares names loosely.
            OperatorName = DbRs.text("name");
            // Rights past the end of the string count as granted, so a missing
            // rights string must not hand out every right.
            OperatorRights = DbRs.isNull("per") ? QString(12, QChar('0')) : DbRs.text("per");
        }
        CloseDb();
    } catch (const DbError &e) {
        CloseDb();
        busy.reset();
        ShowError(e.description());
        return;
    }
    if (!accepted) {
        busy.reset();
        ShowWarning(QStringLiteral("您输入的用户名或密码错误！"));
        return;
    }
    hide();

    // From here on the login stands: trouble with the points rate only produces a warning.
    LoginTime = QDateTime::currentDateTime();
    QString problem;
    std::optional<double> rate;
    try {
        const QString yuan = ReadSettingByPath("yuan");
        rate = ParseNumStrict(yuan);
        if (!rate) problem = QStringLiteral("系统设置中的积分比例“%1”不是有效的数字，本次登录期间不计积分。").arg(yuan);
    } catch (const DbError &e) {
        problem = e.description();
    }
    // A rate of 0 stands for "no points this session": "10" gives 10, while "abc" or a failed read
    // gives 0 and sets the warning text.
    YuanPerPoint = rate.value_or(0);
    // This is BusyWindow's own release, called through the arrow, not that of unique_ptr. The
    // window it returns goes to the opener or is closed here, while busy itself is still destroyed
    // at the end.
    frmS *handedOn = busy->release();
    if (!problem.isEmpty()) ShowWarning(problem);
    if (mainWindowOpener())
        mainWindowOpener()(handedOn);
    else
        handedOn->close();
}
