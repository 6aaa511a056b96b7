#pragma once

#include <QByteArray>
#include <QString>

// The SMS gateway: its requests and the consumption notice.

// Bytes of a text in code page 936; a character it cannot hold becomes "?".
QByteArray ToCodePage936(const QString &text);
// MD5 of the text's code page 936 bytes as 32 lower-case hexadecimal digits.
QString Md5Hex(const QString &text);

// Sends one message through the gateway with the logged-in account
// (SmsAccountId, SmsPassword); fire-and-forget, never blocks a posting.
// Nothing is sent without an account or a telephone number.
void SmsSend(const QString &phone, const QString &message);

// The consumption notice: template xfmoban when xfsendm is "yes".
void SendXfSms(const QString &name, const QString &cardNumber, const QString &amount, const QString &balance);
