#include "Sms.h"

#include "DeployConfig.h"
#include "Globals.h"
#include "Numbers.h"
#include "Settings.h"

#include <QCryptographicHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <iconv.h>

QByteArray ToCodePage936(const QString &text)
{
    QByteArray out;
    iconv_t cd = iconv_open("CP936", "UTF-8");
    if (cd == iconv_t(-1)) return text.toLatin1();
    for (const QChar *p = text.constBegin(); p != text.constEnd();) {
        // One character at a time, so that one that the code page lacks becomes "?".
        const int units = p->isHighSurrogate() && p + 1 != text.constEnd() ? 2 : 1;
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

QNetworkAccessManager &network()
{
    static QNetworkAccessManager manager;
    return manager;
}

QByteArray encoded(const QString &value)
{
    return ToCodePage936(value).toPercentEncoding();
}

} // namespace

void SmsSend(const QString &phone, const QString &message)
{
    if (SmsAccountId.isEmpty() || phone.isEmpty()) return;
    const QByteArray address = DeployConfig::smsGatewayBase().toUtf8() + "/send/?id=" + encoded(SmsAccountId)
                               + "&pwd=" + encoded(Md5Hex(SmsPassword)) + "&num=" + encoded(phone) + "&con="
                               + encoded(message);
    QNetworkRequest request(QUrl::fromEncoded(address));
    request.setTransferTimeout(15000);
    QNetworkReply *reply = network().get(request);
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

void SendXfSms(const QString &name, const QString &cardNumber, const QString &amount, const QString &balance)
{
    if (ReadSetting("xfsendm") != "yes") return;
    QString phone, points;
    {
        Connection conn;
        conn.open(ConnStr);
        Recordset rs;
        rs.open("select tel, jf from mber where id = ?", conn, {cardNumber});
        if (!rs.eof()) {
            phone = rs.text("tel");
            points = rs.isNull("jf") ? QString() : FormatNum(rs.number("jf"));
        }
    }
    QString message = ReadSetting("xfmoban");
    message.replace(QStringLiteral("#姓名#"), name);
    message.replace(QStringLiteral("#卡号#"), cardNumber);
    message.replace(QStringLiteral("#消费金额#"), amount);
    message.replace(QStringLiteral("#余额#"), balance);
    message.replace(QStringLiteral("#积分#"), points);
    SmsSend(phone, message);
}
