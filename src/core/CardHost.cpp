#include "CardHost.h"

#include "CardPause.h"
#include "CardRoutes.h"
#include "Globals.h"
#include "MsgBox.h"
#include "Numbers.h"
#include "Settings.h"
#include "ctlhost.h"
#include "tarnwickicrw.h"

#include <QPushButton>
#include <QRegularExpression>
#include <cmath>

namespace {

// A reader setting as a whole number, strictly: empty when it is no number.
std::optional<qint64> readerNumber(const QString &key, bool floorIt, qint64 lo, qint64 hi)
{
    const auto n = ParseNumStrict(ReadSettingByPath(key));
    if (!n) return std::nullopt;
    return WholeChecked(floorIt ? std::floor(*n) : *n, lo, hi);
}

} // namespace

bool IsValidCardKey(const QString &key)
{
    static const QRegularExpression hex12(QStringLiteral("\\A[0-9A-Fa-f]{12}\\z"));
    return hex12.match(key).hasMatch();
}

QString CardNumberOfBlock(const QString &cardId)
{
    return cardId.right(12);
}

CardHost::CardHost(QPushButton *cmdConnect, StatusWriter status) : cmdConnect_(cmdConnect), status_(std::move(status))
{
    kqic_ = ctl::HostedControl::create(tarnwick::ControlProgId, tarnwick::EventsIid, &createError_);
    if (!kqic_) return;
    kqic_->setEventHandler([this](int dispid, const QVariantList &args) {
        if (dispid == tarnwick::EventCard && args.size() >= 2)
            onCard(args[0].toBool(), args[1].toString());
        else if (dispid == tarnwick::EventClose)
            onClose();
    });
    SetCardPollingSwitch([this](bool run) { setPolling(run); });
}

CardHost::~CardHost()
{
    SetCardPollingSwitch({});
    // The reader handle is shared by the process: leave no reader open behind.
    if (kqic_ && kqic_->property(tarnwick::DispIsConn).toBool()) kqic_->call(tarnwick::DispDisconnect);
}

QWidget *CardHost::widget() const
{
    return kqic_ ? kqic_->widget() : nullptr;
}

void CardHost::connectReader()
{
    if (!kqic_) {
        status_(QStringLiteral("IC卡刷卡器连接失败！"));
        ShowWarning(QStringLiteral("无法载入IC卡读写控件：") + createError_);
        return;
    }
    kqic_->setProperty(tarnwick::DispSector, 2);
    status_(QStringLiteral("正在从服务器上获取IC卡密码..."));
    std::optional<qint64> port, baud;
    QString key;
    try {
        key = ReadSetting("icpwd");
        kqic_->setProperty(tarnwick::DispPassWord, key);
        status_(QStringLiteral("正在连接IC卡刷卡器..."));
        port = readerNumber("ckh", true, 0, 32767);
        baud = readerNumber("bt", false, 0, INT_MAX);
    } catch (const DbError &e) {
        status_(QStringLiteral("IC卡刷卡器连接失败！"));
        ShowError(e.description());
        return;
    }
    if (!port || !baud) {
        status_(QStringLiteral("IC卡刷卡器连接失败！"));
        ShowWarning(!port ? QStringLiteral("IC卡设置中的串口号不是有效的数字，请先在IC卡设置中设置串口号！")
                          : QStringLiteral("IC卡设置中的波特率不是有效的数字，请先在IC卡设置中设置波特率！"));
        return;
    }
    kqic_->setProperty(tarnwick::DispThePort, int(*port));
    kqic_->setProperty(tarnwick::DispTheBaud, int(*baud));
    if (kqic_->call(tarnwick::DispConnectReader).toBool()) {
        status_(QStringLiteral("IC卡刷卡器连接成功。"));
        cmdConnect_->hide();
        kqic_->call(tarnwick::DispReaderBeep, {10});
    } else {
        status_(QStringLiteral("IC卡刷卡器连接失败！"));
        // The control connects nothing with a key that is no key: the setting is the cause to name.
        if (!IsValidCardKey(key))
            ShowWarning(QStringLiteral("IC卡设置中的IC卡密码不是12位十六进制数字（0-9、A-F），请先在IC卡设置中设置IC卡密码！"));
    }
}

void CardHost::disconnect()
{
    if (kqic_) kqic_->call(tarnwick::DispDisconnect);
}

void CardHost::setPolling(bool run)
{
    if (kqic_) kqic_->call(tarnwick::DispChTimer, {run});
}

void CardHost::onCard(bool pwdIsOk, const QString &cardId)
{
    // A card that arrives while the last one is still being handled is dropped.
    if (inCard_) return;
    inCard_ = true;
    setPolling(false);
    if (pwdIsOk) {
        if (CardRouteMode != RouteNone) kqic_->call(tarnwick::DispReaderBeep, {10});
        DeliverCard(CardNumberOfBlock(cardId));
    }
    setPolling(true);
    inCard_ = false;
}

void CardHost::onClose()
{
    cmdConnect_->show();
    status_(QStringLiteral("IC卡刷卡器连接已断开。"));
}
