/*
 * Turns a password into one self-describing string and checks a password against such a string.
 * Hashing and checking share one derivation, but checking takes the round count and salt from the
 * stored string, not from the constants here. Raising the iteration count therefore leaves older
 * strings verifiable, while a new hash length would make them all fail the size check.
 */
#include "game/Passwords.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace Passwords {
namespace {
constexpr int iterations = 100000;
constexpr int hashBytes = 32;
const QString scheme = QStringLiteral("pbkdf2-sha256");

QByteArray derive(const QString &password, const QByteArray &salt, int rounds)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, rounds, hashBytes);
}
}

QString hash(const QString &password)
{
    QByteArray salt(16, Qt::Uninitialized);
    // Filled as four 32-bit words, so the salt length must stay a multiple of 4, or the last bytes
    // would remain uninitialised.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), salt.size() / int(sizeof(quint32)));
    return QStringList{scheme, QString::number(iterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(derive(password, salt, iterations).toBase64())}
        .join(QLatin1Char('$'));
}

bool verify(const QString &password, const QString &stored)
{
    // Base64 has no "$", so a well-formed string splits into exactly four parts.
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts.at(0) != scheme)
        return false;
    bool ok = false;
    const int rounds = parts.at(1).toInt(&ok);
    if (!ok || rounds < 1 || rounds > 10000000)
        return false;
    const QByteArray expected = QByteArray::fromBase64(parts.at(3).toLatin1());
    const QByteArray actual = derive(password, QByteArray::fromBase64(parts.at(2).toLatin1()), rounds);
    // Compared in full whatever the first difference, so the time tells nothing.
    if (expected.size() != actual.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < actual.size(); ++i)
        difference |= uchar(expected.at(i) ^ actual.at(i));
    return difference == 0;
}

}
