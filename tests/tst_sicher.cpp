/*
 * Checks SicherClass against fixed results: encrypt() adds a key character to each text unit and
 * encodes the sums, and encode() is the encoding step alone. Up to 255 the output must equal
 * ordinary Base64; above that the sums must go through unmasked. Expected strings are written out,
 * so a change to the cipher shows up here as a mismatch.
 */
#include "sicher/SicherClass.h"

#include <QTest>

// The request-field cipher must give exactly what the game server decodes.
class TestSicher final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void encryptsKnownTexts_data();
    void encryptsKnownTexts();
    void encodeIsBase64WhileCodesFitInAByte_data();
    void encodeIsBase64WhileCodesFitInAByte();
    void keyPositionsWrapAroundFromTheLastCharacter();
    void sumsAboveAByteGoThroughTheFormulasWhole_data();
    void sumsAboveAByteGoThroughTheFormulasWhole();
};

namespace {
const QString referenceKey = QStringLiteral("AbCdEfGhIjK");
}

void TestSicher::encryptsKnownTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << QString() << QString();
    // 'a' (97) at position 0 takes the key's last character K (75): 172 is 0xAC, which Base64
    // writes as "rA==".
    QTest::newRow("one unit, two pads") << QStringLiteral("a") << QStringLiteral("rA==");
    QTest::newRow("two units, one pad") << QStringLiteral("ab") << QStringLiteral("rKM=");
    QTest::newRow("three units, no pad") << QStringLiteral("abc") << QStringLiteral("rKPF");
    // Twelve units against an 11-character key: 'l' (108) at position 11 meets K again and gives
    // 183, the last byte behind "s9W3".
    QTest::newRow("past the key length") << QStringLiteral("abcdefghijkl") << QStringLiteral("rKPFp8mrza/Rs9W3");
    QTest::newRow("round result") << QStringLiteral("1,0,1") << QStringLiteral("fG2Sb5U=");
}

void TestSicher::encryptsKnownTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(SicherClass().encrypt(text, referenceKey), expected);
}

void TestSicher::encodeIsBase64WhileCodesFitInAByte_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("one") << QStringLiteral("x");
    QTest::newRow("two") << QStringLiteral("xy");
    QTest::newRow("three") << QStringLiteral("xyz");
    // 0xff and 0xfe are the highest codes that still fit in a byte, so plain Base64 must hold
    // right up to the limit.
    QTest::newRow("latin-1 top") << QString::fromLatin1("\xff\xfe\x80\x01");
    QTest::newRow("long") << QStringLiteral("Juegos en curso, 1ª ronda");
}

void TestSicher::encodeIsBase64WhileCodesFitInAByte()
{
    QFETCH(QString, text);
    const QByteArray bytes = text.toLatin1();
    QCOMPARE(SicherClass().encode(text), QString::fromLatin1(bytes.toBase64()));
    // Integer division rounds up to whole groups of three: 4 units give 6 / 3 * 4 = 8 characters.
    QCOMPARE(SicherClass().encode(text).size(), (text.size() + 2) / 3 * 4);
}

void TestSicher::keyPositionsWrapAroundFromTheLastCharacter()
{
    // Positions 0 and 11 use the key's last character, 1 and 12 its first.
    const QString key = QStringLiteral("BCDEFGHIJKL");
    // Equal text units leave the key as the only difference between sums, and 0x10 + 'L' = 92
    // stays within a byte, so fromBase64() can recover them.
    const QString text = QString(13, QLatin1Char('\x10'));
    const QByteArray sums = QByteArray::fromBase64(SicherClass().encrypt(text, key).toLatin1());
    QCOMPARE(sums.size(), 13);
    QCOMPARE(int(uchar(sums.at(0))), 0x10 + 'L');
    QCOMPARE(int(uchar(sums.at(11))), 0x10 + 'L');
    QCOMPARE(int(uchar(sums.at(1))), 0x10 + 'B');
    QCOMPARE(int(uchar(sums.at(12))), 0x10 + 'B');
    QCOMPARE(int(uchar(sums.at(10))), 0x10 + 'K');
}

void TestSicher::sumsAboveAByteGoThroughTheFormulasWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // ñ (241) + K (75) = 316: its first index passes the alphabet and is dropped.
    QTest::newRow("ñ alone") << QStringLiteral("ñ") << QStringLiteral("A==");
    // 172 and 306: the upper bits of 306 spill into the second index (19, not 3).
    QTest::newRow("spill into a neighbour") << QStringLiteral("añ") << QStringLiteral("rTI=");
}

void TestSicher::sumsAboveAByteGoThroughTheFormulasWhole()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(SicherClass().encrypt(text, referenceKey), expected);
}

QTEST_APPLESS_MAIN(TestSicher)
#include "tst_sicher.moc"
