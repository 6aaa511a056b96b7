#pragma once

#include <QString>

// Passwords are kept as "pbkdf2-sha256$iterations$salt$hash" (salt and hash in
// base64); the empty text stays empty and means "no password".
namespace PasswordHash {

QString make(const QString &password);
bool verify(const QString &stored, const QString &typed);

} // namespace PasswordHash
