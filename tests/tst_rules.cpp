/*
 * Checks two sets of plain lookups against tables of expected values: the category table, from key
 * or number to clip, shown name and name sent, and the reading of a round result such as "1,0,1".
 * No screen or server takes part. The _data() functions supply the rows for the tests they are
 * named after, each of which runs once per row; numbersGiveNamesToSend() has no rows and goes
 * through the category table itself.
 */
#include "game/core/CategoryTable.h"
#include "game/core/RoundResult.h"

#include <QTest>

// The category lookups and the points of a round result.
class TestRules final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void boardsShowEachKey_data();
    void boardsShowEachKey();
    void roundScreenShowsEachNumber_data();
    void roundScreenShowsEachNumber();
    void theDrawOffersByVersion_data();
    void theDrawOffersByVersion();
    void numbersGiveNamesToSend();
    void pointsOfARoundText_data();
    void pointsOfARoundText();
};

void TestRules::boardsShowEachKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("number");
    // A clip does not identify a category: "staedte" and "dstaedte" share one and differ only in
    // name and number.
    QTest::newRow("cities share a clip") << QStringLiteral("staedte") << QStringLiteral("deutschestaedteKat") << QStringLiteral("Ciudades") << 2;
    QTest::newRow("spanish cities") << QStringLiteral("dstaedte") << QStringLiteral("deutschestaedteKat") << QStringLiteral("C. españolas") << 1;
    QTest::newRow("key differs from name sent") << QStringLiteral("film") << QStringLiteral("filmKat") << QStringLiteral("Películas") << 12;
    QTest::newRow("abbreviated") << QStringLiteral("naturw") << QStringLiteral("naturwissenschaftenKat") << QStringLiteral("Ciencias Nat.") << 13;
    QTest::newRow("last row") << QStringLiteral("suessigkeiten") << QStringLiteral("suessigkeitenKat") << QStringLiteral("Chucherias") << 22;
    // Anything but an exact key gives the clip "nnvKat", an empty name and number 0. The rows
    // below show that keys are neither trimmed nor matched without regard to case.
    QTest::newRow("not chosen") << QString() << QStringLiteral("nnvKat") << QString() << 0;
    QTest::newRow("other case") << QStringLiteral("Tiere") << QStringLiteral("nnvKat") << QString() << 0;
    QTest::newRow("spaces around") << QStringLiteral(" tiere ") << QStringLiteral("nnvKat") << QString() << 0;
    // "Filme" is the name sent for number 12, whose key is "film". The two spellings are not
    // interchangeable.
    QTest::newRow("name sent is no key") << QStringLiteral("Filme") << QStringLiteral("nnvKat") << QString() << 0;
}

void TestRules::boardsShowEachKey()
{
    QFETCH(QString, key);
    QFETCH(QString, clip);
    QFETCH(QString, name);
    QFETCH(int, number);
    QCOMPARE(CategoryTable::boardClip(key), clip);
    QCOMPARE(CategoryTable::boardName(key), name);
    QCOMPARE(CategoryTable::numberOfKey(key), number);
}

void TestRules::roundScreenShowsEachNumber_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("name");
    // Number 0 is what an unknown key yields. The round screen shows the clip of the cities for
    // it, where a board shows "nnvKat".
    QTest::newRow("unknown key") << 0 << QStringLiteral("zwei") << QStringLiteral("deutschestaedteKat") << QString();
    // Under "eins", brands and sweets borrow the clip "nahrungKat", while comics keep their own.
    // The name stays the same in either version.
    QTest::newRow("brands under eins") << 16 << QStringLiteral("eins") << QStringLiteral("nahrungKat") << QStringLiteral("Marcas");
    QTest::newRow("brands under zwei") << 16 << QStringLiteral("zwei") << QStringLiteral("markenKat") << QStringLiteral("Marcas");
    QTest::newRow("brands, other version") << 16 << QString() << QStringLiteral("markenKat") << QStringLiteral("Marcas");
    QTest::newRow("sweets under eins") << 22 << QStringLiteral("eins") << QStringLiteral("nahrungKat") << QStringLiteral("Chucherias");
    QTest::newRow("comics under eins") << 15 << QStringLiteral("eins") << QStringLiteral("comicsKat") << QStringLiteral("Comics");
}

void TestRules::roundScreenShowsEachNumber()
{
    QFETCH(int, number);
    QFETCH(QString, version);
    QFETCH(QString, clip);
    QFETCH(QString, name);
    QCOMPARE(CategoryTable::roundClip(number, version), clip);
    QCOMPARE(CategoryTable::shownName(number), name);
}

void TestRules::theDrawOffersByVersion_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("count");
    QTest::newRow("zwei") << QStringLiteral("zwei") << 22;
    QTest::newRow("eins") << QStringLiteral("eins") << 15;
    // An empty version gets the shorter draw, as "eins" does, although roundClip() treats an empty
    // version like "zwei".
    QTest::newRow("empty") << QString() << 15;
    QTest::newRow("other case") << QStringLiteral("Zwei") << 15;
}

void TestRules::theDrawOffersByVersion()
{
    QFETCH(QString, version);
    QFETCH(int, count);
    const QList<int> offered = CategoryTable::numbersOffered(version);
    QCOMPARE(offered.size(), count);
    // The list starts at 1 and ends at its own length, so under "eins" it stops at 15, before
    // brands (16) and sweets (22).
    QCOMPARE(offered.first(), 1);
    QCOMPARE(offered.last(), count);
}

void TestRules::numbersGiveNamesToSend()
{
    QCOMPARE(CategoryTable::rows().size(), 22);
    QCOMPARE(CategoryTable::nameSent(12), QStringLiteral("Filme"));
    QCOMPARE(CategoryTable::nameSent(13), QStringLiteral("Naturw."));
    QCOMPARE(CategoryTable::nameSent(1), QStringLiteral("D. Staedte"));
    // Looks up each row by its own key. Two rows with the same key would fail here, since the
    // lookup can return only one of their numbers.
    for (const CategoryTable::Category &row : CategoryTable::rows())
        QCOMPARE(CategoryTable::numberOfKey(QString::fromLatin1(row.key)), row.number);
}

void TestRules::pointsOfARoundText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("played");
    QTest::addColumn<int>("points");
    QTest::newRow("not played") << QString() << false << 0;
    // A comma is what makes a text count as played: a lone "1" is not played and earns nothing,
    // while "1,1" is played and earns 2.
    QTest::newRow("no comma") << QStringLiteral("1") << false << 0;
    QTest::newRow("solved lost solved") << QStringLiteral("1,0,1") << true << 2;
    QTest::newRow("all solved") << QStringLiteral("1,1,1") << true << 3;
    QTest::newRow("two parts") << QStringLiteral("1,1") << true << 2;
    QTest::newRow("trailing comma") << QStringLiteral("1,1,") << true << 2;
    // A part is read by its leading integer: " 1" and "1x" both count as 1, which makes two
    // points. "x1" in a later row does not begin with a number and counts for nothing.
    QTest::newRow("blank before, text after") << QStringLiteral(" 1,1x,0") << true << 2;
    QTest::newRow("leading zero") << QStringLiteral("01,0,0") << true << 1;
    // Points are the number of parts equal to 1 and not a sum, so 2, 10 and -1 earn nothing.
    QTest::newRow("other integers") << QStringLiteral("2,10,-1") << true << 0;
    QTest::newRow("letters and empty") << QStringLiteral("a,,x1") << true << 0;
    QTest::newRow("four parts") << QStringLiteral("1,1,1,1") << true << 4;
    // Read for five parts at the most, however many the text holds.
    QTest::newRow("seven parts") << QStringLiteral("1,1,1,1,1,1,1") << true << 5;
    // A text of 200,001 characters still yields five points.
    QTest::newRow("100,000 solved parts") << (QStringLiteral("1,").repeated(100000) + QLatin1Char('1')) << true << 5;
    QTest::newRow("100,000 commas") << QString(100000, QLatin1Char(',')) << true << 0;
}

void TestRules::pointsOfARoundText()
{
    QFETCH(QString, text);
    QFETCH(bool, played);
    QFETCH(int, points);
    QCOMPARE(RoundResult::isPlayed(text), played);
    QCOMPARE(RoundResult::points(text), points);
    // Checks the limit on the parts themselves, because a correct number of points would not show
    // whether more parts had been split off.
    QVERIFY(RoundResult::parts(text).size() <= RoundResult::mostParts);
}

// Runs without an application object, which is enough here as nothing needs an event loop.
QTEST_APPLESS_MAIN(TestRules)
#include "tst_rules.moc"
