#pragma once

#include <QByteArray>
#include <QString>

// The SMS gateway: its requests and the consumption notice.

// Bytes of a text in code page 936; a character it cannot hold becomes "?".
QByteArray ToCodePage936(const QString &text);
// MD5 of the text's code page 936 bytes as 32 lower-case hexadecimal digits,
// the form the gateway takes.
QString Md5Hex(const QString &text);

// What the gateway said to a login.
struct SmsLoginReply {
    enum Outcome { Accepted, Refused, Failed };
    Outcome outcome = Failed;
    // Accepted: the count of messages left, as the gateway wrote it.
    QString messagesLeft;
    // The transfer's own failure (no server, timeout, HTTP error); "" when it went through.
    QString error;
};

// Asks the gateway whether the account and password are right; waits for the
// answer (at most the transfer timeout) without taking user input meanwhile.
// Changes nothing: the caller keeps the account when it is accepted.
SmsLoginReply SmsLogin(const QString &account, const QString &password);

// Opens the gateway's password-change page of an account in the web browser.
void SmsOpenPasswordPage(const QString &account);

// Sends one message through the gateway with the logged-in account
// (SmsAccountId, SmsPassword); fire-and-forget, never blocks a posting.
// Nothing is sent without an account or a telephone number.
void SmsSend(const QString &phone, const QString &message);

// The consumption notice: template xfmoban when xfsendm is "yes". A notice that
// cannot be built or sent is dropped silently; the consumption stays posted.
void SendXfSms(const QString &name, const QString &cardNumber, const QString &amount, const QString &balance);
