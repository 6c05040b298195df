#include "game/core/CategoryTable.h"
#include "words/WordLists.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

// The word lists shipped in server/words: one per category of the game, long enough for every
// match, and only words the round screen's keyboard can spell.
class TestServerWords final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyCategoryHasItsList();
    void lists_data();
    void lists();
    void theServerCarriesTheShippedLists();
};

namespace {
// A match draws its twelve words from these lists, never one twice; with at least this many
// a category chosen in every round still has fresh words, and the robot's draws have choice.
constexpr int fewestWords = 40;

QString folder()
{
    return QStringLiteral(QUIBBO_WORDS_DIR);
}
}

void TestServerWords::everyCategoryHasItsList()
{
    QStringList keys;
    for (const CategoryTable::Category &row : CategoryTable::rows())
        keys.append(QString::fromLatin1(row.key) + QStringLiteral(".txt"));
    keys.sort();
    QCOMPARE(keys.size(), 22);
    QCOMPARE(QDir(folder()).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name), keys);
}

void TestServerWords::lists_data()
{
    QTest::addColumn<QString>("key");
    for (const CategoryTable::Category &row : CategoryTable::rows())
        QTest::newRow(row.key) << QString::fromLatin1(row.key);
}

void TestServerWords::lists()
{
    QFETCH(QString, key);
    QFile file(folder() + QLatin1Char('/') + key + QStringLiteral(".txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QString text = QString::fromUtf8(bytes);
    QCOMPARE(text.toUtf8(), bytes);
    // A word, or two words with one space between; the letters the keyboard has.
    static const QRegularExpression word(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-ZÑÁÉÍÓÚÜ]+( [A-ZÑÁÉÍÓÚÜ]+)?")), QRegularExpression::CaseInsensitiveOption);
    QSet<QString> seen;
    int count = 0;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.isEmpty() && i == lines.size() - 1)
            continue;
        QVERIFY2(word.match(line).hasMatch(), qPrintable(QStringLiteral("line %1: \"%2\"").arg(i + 1).arg(line)));
        // Matches compare words regardless of case.
        QVERIFY2(!seen.contains(line.toLower()), qPrintable(QStringLiteral("line %1: \"%2\" twice").arg(i + 1).arg(line)));
        seen.insert(line.toLower());
        ++count;
    }
    QVERIFY2(count >= fewestWords, qPrintable(QString::number(count)));
}

void TestServerWords::theServerCarriesTheShippedLists()
{
    const WordLists built = WordLists::builtIn();
    const WordLists shipped = WordLists::fromFolder(folder());
    QCOMPARE(built.keys().size(), 22);
    for (const CategoryTable::Category &row : CategoryTable::rows()) {
        const QString key = QString::fromLatin1(row.key);
        QVERIFY(!built.words(key).isEmpty());
        QCOMPARE(built.words(key), shipped.words(key));
    }
}

QTEST_GUILESS_MAIN(TestServerWords)
#include "tst_server_words.moc"
