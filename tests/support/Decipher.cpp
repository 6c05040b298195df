#include "support/Decipher.h"

#include <QByteArray>

QString decipher(const QString &enciphered, const QString &key)
{
    if (enciphered.isEmpty())
        return enciphered;
    const auto decoded = QByteArray::fromBase64Encoding(enciphered.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return QString();
    const QByteArray &sums = *decoded;
    const qsizetype keyLength = key.size();
    QString text;
    text.reserve(sums.size());
    for (qsizetype i = 0; i < sums.size(); ++i) {
        const int shift = keyLength > 0 ? key.at(((i - 1) % keyLength + keyLength) % keyLength).unicode() : 0;
        text += QChar(ushort(((uchar(sums.at(i)) - shift) % 256 + 256) % 256));
    }
    return text;
}
