/*
 * Shifts text by a key and writes the resulting codes in Base64 form, and reads such text back.
 * encrypt and encode share encodeCodes and differ only in the shift, while decrypt decodes
 * strictly and then takes the same key characters off again. encrypt and decrypt must pick the key
 * character by the same index formula, or the text does not come back.
 */
#include "sicher/SicherClass.h"

#include <QByteArray>
#include <QList>

namespace {
const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
constexpr qint64 padIndex = 64;

// Codes above 255 go through the formulas whole; an index past the alphabet adds nothing.
void appendIndex(QString &out, qint64 index)
{
    // A lone code of 300 gives index 75 first, which is dropped, so the output is "A==" with three
    // characters instead of four.
    if (index >= 0 && index <= padIndex)
        out += QLatin1Char(alphabet[index]);
}

QString encodeCodes(const QList<qint64> &codes)
{
    QString out;
    // Three codes become four characters, rounded up: 4 codes reserve 8.
    out.reserve((codes.size() + 2) / 3 * 4);
    for (qsizetype i = 0; i < codes.size(); i += 3) {
        const bool has2 = i + 1 < codes.size();
        const bool has3 = i + 2 < codes.size();
        const qint64 c1 = codes.at(i);
        const qint64 c2 = has2 ? codes.at(i + 1) : 0;
        const qint64 c3 = has3 ? codes.at(i + 2) : 0;
        appendIndex(out, c1 >> 2);
        appendIndex(out, ((c1 & 3) << 4) | (c2 >> 4));
        // Missing second and third codes are written as "=": the single code 65 gives indexes 16,
        // 16, 64, 64, that is "QQ==".
        appendIndex(out, has2 ? (((c2 & 15) << 2) | (c3 >> 6)) : padIndex);
        appendIndex(out, has3 ? (c3 & 63) : padIndex);
    }
    return out;
}
}

QString SicherClass::encrypt(const QString &text, const QString &key) const
{
    const qsizetype keyLength = key.size();
    // The sums are kept whole, not cut to 16 bits, so the server sees what it always saw.
    QList<qint64> sums;
    sums.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The key runs one place behind the text, and adding keyLength keeps the index from going
        // negative: with a key of length 3, i = 0 takes index 2 and i = 1 takes index 0. An empty
        // key shifts by 0.
        const qint64 shift = keyLength > 0 ? key.at(((i - 1) % keyLength + keyLength) % keyLength).unicode() : 0;
        sums.append(qint64(text.at(i).unicode()) + shift);
    }
    return encodeCodes(sums);
}

QString SicherClass::encode(const QString &s) const
{
    QList<qint64> codes;
    codes.reserve(s.size());
    for (QChar unit : s)
        codes.append(unit.unicode());
    return encodeCodes(codes);
}

QString SicherClass::decrypt(const QString &enciphered, const QString &key) const
{
    if (enciphered.isEmpty())
        return QStringLiteral("");
    const auto decoded = QByteArray::fromBase64Encoding(enciphered.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return QString();
    const QByteArray &sums = *decoded;
    const qsizetype keyLength = key.size();
    QString text;
    text.reserve(sums.size());
    for (qsizetype i = 0; i < sums.size(); ++i) {
        const int shift = keyLength > 0 ? key.at(((i - 1) % keyLength + keyLength) % keyLength).unicode() : 0;
        // Wraps the difference into 0 to 255: a byte of 10 less a shift of 65 is -55, which
        // becomes 201.
        text += QChar(ushort(((uchar(sums.at(i)) - shift) % 256 + 256) % 256));
    }
    return text;
}
