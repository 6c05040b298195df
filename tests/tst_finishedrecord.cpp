/*
 * Checks, without server or screen, how FinishedGameRecord turns a JSON element into a fixed row
 * of texts and how leadingNumber() reads a score. The record is compared by its key list, its
 * fields in order and a round trip through fromFields(); the numbers run through a data table.
 */
#include "game/core/FinishedGameRecord.h"
#include "kit/LeadingNumber.h"
#include "game/core/OpenGameRecord.h"

#include <QJsonDocument>
#include <QTest>

#include <limits>

// The record of a finished match as the list reads it, and the whole numbers of its scores.
class TestFinishedRecord final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theRecordIsTheRunningMatchsLessWordsAndVersion();
    void aFinishedMatchReadsEveryKeyAsText();
    void scoresReadAsLeadingWholeNumbers_data();
    void scoresReadAsLeadingWholeNumbers();
};

void TestFinishedRecord::theRecordIsTheRunningMatchsLessWordsAndVersion()
{
    // Derived from the running match's keys, so order counts too. removeOne() ignores a key that
    // is absent; the fixed size of 15 below pins the result.
    QStringList expected = OpenGameRecord::keys();
    for (const QString &dropped : {QStringLiteral("w1cat"), QStringLiteral("w2cat"), QStringLiteral("w3cat"), QStringLiteral("w4cat"), QStringLiteral("version")})
        expected.removeOne(dropped);
    QCOMPARE(FinishedGameRecord::keys(), expected);
    QCOMPARE(FinishedGameRecord::keys().size(), 15);
}

void TestFinishedRecord::aFinishedMatchReadsEveryKeyAsText()
{
    // Mixes the cases: a number becomes text ("31"), null and absent keys become empty, and keys
    // outside the record, such as "w1cat" and "myscore", are dropped.
    const QJsonObject element = QJsonDocument::fromJson(R"({"gameId": 31, "gegner": "marta", "mRunde1": "1,0,1", "gRunde4": "0,0,1",
        "r1cat": "tiere", "r4cat": "mode", "w1cat": "gato,perro,oso", "next": "finish", "myscore": "7", "vorhanden": "ja", "mRunde2": null})")
                                      .object();
    // If reading fails, the default record makes the comparison fail instead of an empty optional
    // being dereferenced.
    const FinishedGameRecord record = FinishedGameRecord::fromReply(element).value_or(FinishedGameRecord());
    QCOMPARE(record.fields(),
        QStringList({QStringLiteral("31"), QStringLiteral("marta"), QStringLiteral("1,0,1"), QString(), QString(), QString(), QString(), QString(), QString(),
            QStringLiteral("0,0,1"), QStringLiteral("tiere"), QString(), QString(), QStringLiteral("mode"), QStringLiteral("finish")}));
    // Rounds count from 1 to 4; category(5) lies beyond them and gives an empty text.
    QCOMPARE(record.ownResult(1), QStringLiteral("1,0,1"));
    QCOMPARE(record.opponentResult(4), QStringLiteral("0,0,1"));
    QCOMPARE(record.category(4), QStringLiteral("mode"));
    QCOMPARE(record.category(5), QString());
    QCOMPARE(FinishedGameRecord::fromFields(record.fields()), record);
}

void TestFinishedRecord::scoresReadAsLeadingWholeNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<qint64>("value");
    QTest::newRow("digits") << QStringLiteral("10") << true << qint64(10);
    QTest::newRow("blanks and a plus") << QStringLiteral("  +9") << true << qint64(9);
    QTest::newRow("below zero") << QStringLiteral("-12") << true << qint64(-12);
    QTest::newRow("digits then text") << QStringLiteral("7 puntos") << true << qint64(7);
    QTest::newRow("leading zeros") << QStringLiteral("007") << true << qint64(7);
    // Too large for qint64, yet still a number: the value stops at the maximum instead of wrapping
    // round.
    QTest::newRow("beyond 64 bits") << QStringLiteral("123456789012345678901234567890") << true << std::numeric_limits<qint64>::max();
    // From here on no number is expected; the 0 only fills the column and is not compared.
    QTest::newRow("empty") << QString() << false << qint64(0);
    QTest::newRow("a lone sign") << QStringLiteral("-") << false << qint64(0);
    QTest::newRow("text first") << QStringLiteral("x3") << false << qint64(0);
    // Blanks may stand before the sign, as in "  +9", but not after it.
    QTest::newRow("blank between sign and digits") << QStringLiteral("- 3") << false << qint64(0);
}

void TestFinishedRecord::scoresReadAsLeadingWholeNumbers()
{
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(qint64, value);
    const std::optional<qint64> read = leadingNumber(text);
    QCOMPARE(read.has_value(), isNumber);
    if (isNumber)
        QCOMPARE(*read, value);
}

QTEST_GUILESS_MAIN(TestFinishedRecord)
#include "tst_finishedrecord.moc"
