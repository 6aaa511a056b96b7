/*
 * Talks to the SMS gateway over HTTP GET requests whose values are sent in code page 936.
 * gatewayUrl builds each address, and get starts the transfer with a time limit. SmsLogin waits
 * for its answer in a local event loop, while SmsSend returns at once and leaves the reply to
 * delete itself. SendXfSms fills the notice template from the settings and the member's row, then
 * hands the text to SmsSend.
 */
#include "Sms.h"

#include "DeployConfig.h"
#include "Globals.h"
#include "Numbers.h"
#include "Settings.h"
#include "ShellOpen.h"
#include "db/DbError.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>
#include <iconv.h>
#include <utility>

QByteArray ToCodePage936(const QString &text)
{
    QByteArray out;
    iconv_t cd = iconv_open("CP936", "UTF-8");
    if (cd == iconv_t(-1)) return text.toLatin1();
    for (const QChar *p = text.constBegin(); p != text.constEnd();) {
        // One character at a time, so that one that the code page lacks becomes "?".
        const int units = p->isHighSurrogate() && p + 1 != text.constEnd() ? 2 : 1;
        // A surrogate pair goes in as one piece, since half of one is no valid character to
        // convert.
        QByteArray in = QString(p, units).toUtf8();
        char buf[8];
        char *inPtr = in.data();
        size_t inLeft = size_t(in.size());
        char *outPtr = buf;
        size_t outLeft = sizeof buf;
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1))
            out += '?';
        else
            out.append(buf, int(sizeof buf - outLeft));
        // Null buffers put the converter back in its initial state, so a character that failed
        // cannot affect the next one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        p += units;
    }
    iconv_close(cd);
    return out;
}

QString Md5Hex(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(ToCodePage936(text), QCryptographicHash::Md5).toHex());
}

namespace {

// The login waits this long at most; a send is given up after it.
constexpr int TransferTimeoutMs = 10000;

QNetworkAccessManager &network()
{
    // Owned by the application, so that it goes before the event loop does.
    static QPointer<QNetworkAccessManager> manager;
    // The QPointer turns null when the application deletes the manager, so a stale pointer is
    // never handed out.
    if (!manager) manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

// The gateway base, the path, then each key with its value in code page 936,
// percent-encoded so that "&", "#", "+", "%" or a blank stay inside the value.
QUrl gatewayUrl(const char *path, std::initializer_list<std::pair<const char *, QString>> keys)
{
    QByteArray address = DeployConfig::smsGatewayBase().toUtf8() + path;
    char separator = '?';
    for (const auto &[key, value] : keys) {
        address += separator;
        address += key;
        address += '=';
        // The code page bytes are what gets escaped: "中" is D6 D0 there and goes out as %D6%D0,
        // not as its UTF-8 bytes.
        address += ToCodePage936(value).toPercentEncoding();
        separator = '&';
    }
    // The address is already percent-encoded, so it is parsed as encoded rather than escaped a
    // second time.
    return QUrl::fromEncoded(address);
}

QNetworkReply *get(const QUrl &url)
{
    QNetworkRequest request(url);
    // A transfer that runs out of time is aborted and still emits finished, which is what ends the
    // wait in SmsLogin.
    request.setTransferTimeout(TransferTimeoutMs);
    return network().get(request);
}

// The transfer's failure in words. Never the address: its query carries the
// password digest, which the gateway takes in place of the password.
QString failureText(const QNetworkReply &reply)
{
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A status exists only once the server has answered, so an HTTP error is told by its code and
    // reason, ahead of the network error text.
    if (status.isValid())
        return QStringLiteral("HTTP %1 %2")
            .arg(status.toInt())
            .arg(reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    // Qt reports an expired transfer timeout as a cancelled operation, so both codes read as a
    // timeout.
    if (reply.error() == QNetworkReply::OperationCanceledError || reply.error() == QNetworkReply::TimeoutError)
        return QStringLiteral("连接短信平台超时");
    return reply.errorString();
}

} // namespace

SmsLoginReply SmsLogin(const QString &account, const QString &password)
{
    QNetworkReply *reply = get(gatewayUrl("/login/", {{"id", account}, {"pwd", Md5Hex(password)}}));
    // A reply that has already finished will not emit the signal again, and the loop would then
    // have nothing to end it.
    if (!reply->isFinished()) {
        QEventLoop wait;
        QObject::connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    SmsLoginReply answer;
    if (reply->error() != QNetworkReply::NoError) {
        answer.error = failureText(*reply);
    } else {
        // A body that is neither "p" nor a number leaves the outcome at Failed with an empty
        // error, which sets an unexpected answer apart from a failed transfer.
        const QString body = QString::fromUtf8(reply->readAll());
        if (body == "p") {
            answer.outcome = SmsLoginReply::Refused;
        } else if (ParseNumStrict(body)) {
            answer.outcome = SmsLoginReply::Accepted;
            answer.messagesLeft = body.trimmed();
        }
    }
    reply->deleteLater();
    return answer;
}

void SmsOpenPasswordPage(const QString &account)
{
    // Kept fully encoded so that the escaped code page bytes reach the browser unchanged.
    ShellOpen(gatewayUrl("/chpwd/", {{"id", account}}).toString(QUrl::FullyEncoded));
}

void SmsSend(const QString &phone, const QString &message)
{
    if (SmsAccountId.isEmpty() || phone.isEmpty()) return;
    QNetworkReply *reply = get(gatewayUrl(
        "/send/", {{"id", SmsAccountId}, {"pwd", Md5Hex(SmsPassword)}, {"num", phone}, {"con", message}}));
    // The reply is its own receiver and goes once finished, whether the transfer worked or not;
    // its result is not looked at.
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

void SendXfSms(const QString &name, const QString &cardNumber, const QString &amount, const QString &balance)
{
    QString phone, points, message;
    try {
        // Asked first, so that with notices switched off the member's row is not read.
        if (ReadSetting("xfsendm") != "yes") return;
        Connection conn;
        conn.open(ConnStr);
        Recordset rs;
        rs.open("select tel, jf from mber where id = ?", conn, {cardNumber});
        if (!rs.eof()) {
            phone = rs.text("tel");
            points = rs.isNull("jf") ? QString() : FormatNum(rs.number("jf"));
        }
        rs.close();
        conn.close();
        message = ReadSetting("xfmoban");
    } catch (const DbError &) {
        return;  // the consumption is posted already; a notice is never confirmed
    }
    message.replace(QStringLiteral("#姓名#"), name);
    message.replace(QStringLiteral("#卡号#"), cardNumber);
    message.replace(QStringLiteral("#消费金额#"), amount);
    message.replace(QStringLiteral("#余额#"), balance);
    message.replace(QStringLiteral("#积分#"), points);
    // A card number without a member leaves phone empty, and SmsSend then sends nothing.
    SmsSend(phone, message);
}
