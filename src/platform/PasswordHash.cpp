/*
 * Turns passwords into salted PBKDF2 texts and checks typed ones against them. verify() repeats
 * the derivation with the salt and count found in the stored text, so texts written with another
 * count still match, up to the maximum.
 */
#include "PasswordHash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace {

const int kIterations = 10000;
// A stored count beyond this is damaged or crafted, and would hold the login
// for hours: it never matches. Room for ten times the count written today.
const int kMaxIterations = 10 * kIterations;
const int kHashBytes = 32;

QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              kHashBytes);
}

} // namespace

namespace PasswordHash {

QString make(const QString &password)
{
    if (password.isEmpty()) return {};
    QByteArray salt(16, Qt::Uninitialized);
    // Fills the 16 bytes as four 32-bit words, so the salt's length must stay a multiple of 4.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), salt.size() / 4);
    // Base64 contains no "$", so verify() can split the text into exactly four fields.
    return QString("pbkdf2-sha256$%1$%2$%3")
        .arg(kIterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(derive(password, salt, kIterations).toBase64()));
}

bool verify(const QString &stored, const QString &typed)
{
    // No password set: only an empty entry matches.
    if (stored.isEmpty()) return typed.isEmpty();
    const QStringList parts = stored.split('$');
    if (parts.size() != 4 || parts[0] != "pbkdf2-sha256") return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations <= 0 || iterations > kMaxIterations) return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    const QByteArray actual = derive(typed, salt, iterations);
    // The loop below indexes both arrays by one length.
    if (actual.size() != expected.size()) return false;
    unsigned char diff = 0;
    // Collects the differences of all bytes instead of stopping at the first, so the time taken
    // does not tell where they differ.
    for (int i = 0; i < actual.size(); ++i) diff |= static_cast<unsigned char>(actual[i] ^ expected[i]);
    return diff == 0;
}

} // namespace PasswordHash
