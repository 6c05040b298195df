#pragma once

#include <QString>

// Passwords are kept only as salted PBKDF2-SHA256 hashes, written as
// "pbkdf2-sha256$<iterations>$<salt>$<hash>" (Base64), never in clear and never logged.
namespace Passwords {

QString hash(const QString &password);
bool verify(const QString &password, const QString &stored);

}
