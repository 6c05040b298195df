/*
 * Runs the static functions of Rules against small Match values built in memory, so no server,
 * database or network takes part. Most tests pair a table of rows with a body: the row says how
 * many moves were played, a fixture builds that match, one rule is called, and both its answer and
 * the state it leaves are compared. Refused calls matter as much as accepted ones, since they must
 * leave the match as it was. Two tests play a match through nextMove, setCategory and upload
 * instead, so the rules have to agree with each other as well as with the fixture.
 */
#include "game/Rules.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTest>

// Lets the enum be a column type, which addColumn and QFETCH need. It has to stand at global scope
// and before the first use of the type in a row.
Q_DECLARE_METATYPE(Rules::Upload)

// The match rules on values: whose move it is, which uploads are taken, giving up, points and
// the outcome, the words a round draws, and the names a player may choose.
class TestServerRules final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the private slots as tests and finds a test's rows by name: the slot with the
    // suffix _data fills the table, and the slot without it runs once per row. Renaming one of a
    // pair without the other breaks the link. A test without such a partner runs once.
    void movesFollowTheOrder_data();
    void movesFollowTheOrder();
    void uploadsAreTakenOnlyOnTheirMove_data();
    void uploadsAreTakenOnlyOnTheirMove();
    void categoryIsSetOnceByTheOpener_data();
    void categoryIsSetOnceByTheOpener();
    void givingUpEndsTheMatch_data();
    void givingUpEndsTheMatch();
    void pointsAndOutcome_data();
    void pointsAndOutcome();
    void roundsNeverRepeatAWord_data();
    void roundsNeverRepeatAWord();
    void aWholeMatchUsesTwelveDifferentWords();
    void namesAPlayerMayChoose_data();
    void namesAPlayerMayChoose();
    void recordsShowEachSideItsOwnRounds();
};

namespace {
using Side = Match::Side;

// The order of the eight moves of a match.
const QList<Move> order = {{Side::A, 1}, {Side::B, 1}, {Side::B, 2}, {Side::A, 2}, {Side::A, 3}, {Side::B, 3}, {Side::B, 4}, {Side::A, 4}};

// One arg call replaces every %1, so round 2 gives "w2a,w2b,w2c". The words differ between rounds,
// which makes a write to the wrong round visible.
QString wordsOf(int round)
{
    return QStringLiteral("w%1a,w%1b,w%1c").arg(round);
}

// A match after its first `moves` moves, each scoring `erg`; the next round gets its words
// (its category picked) when `nextHasWords`.
Match after(int moves, bool nextHasWords = true, const QString &erg = QStringLiteral("1,0,1"))
{
    Match match;
    match.id = QStringLiteral("m");
    match.playerA = QStringLiteral("ana");
    match.playerB = QStringLiteral("beto");
    // Every move writes category and words again, but both moves of a round write the same values.
    // After 3 moves rounds 1 and 2 have words, A has a result in round 1 and B in rounds 1 and 2.
    for (int i = 0; i < moves; ++i) {
        const Move move = order.at(i);
        match.category[move.round - 1] = QStringLiteral("tiere");
        match.words[move.round - 1] = wordsOf(move.round);
        match.results(move.side)[move.round - 1] = erg;
    }
    // Matters only when the next move opens a round. With 1 move played, round 1 has its words
    // from the loop whatever the flag says; with 2 moves and false, round 2 stays without words.
    // After 8 moves there is no next entry in the order, hence the size check.
    if (nextHasWords && moves < order.size()) {
        match.category[order.at(moves).round - 1] = QStringLiteral("tiere");
        match.words[order.at(moves).round - 1] = wordsOf(order.at(moves).round);
    }
    match.finished = moves == order.size();
    return match;
}

// Compares what the rules may change and leaves out the id and the player names, so those would
// not be noticed if a rule touched them. A new field of Match that rules write belongs in here
// too.
bool sameMatch(const Match &a, const Match &b)
{
    return a.category == b.category && a.words == b.words && a.resultsA == b.resultsA && a.resultsB == b.resultsB && a.quitter == b.quitter
        && a.finished == b.finished;
}

// Needs one result per round in both lists, as at() must not go past the end. Category and words
// stay empty, because counting points has to work from the results alone.
Match withResults(const QStringList &a, const QStringList &b)
{
    Match match = after(0, false);
    for (int r = 0; r < Match::rounds; ++r) {
        match.resultsA[r] = a.at(r);
        match.resultsB[r] = b.at(r);
    }
    match.finished = true;
    return match;
}
}

void TestServerRules::movesFollowTheOrder_data()
{
    QTest::addColumn<int>("moves");
    QTest::addColumn<bool>("due");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("round");
    QTest::addColumn<QString>("nextForA");
    QTest::addColumn<QString>("nextForB");
    const QString ich = QStringLiteral("ich");
    const QString gegner = QStringLiteral("gegner");
    for (int i = 0; i < order.size(); ++i) {
        const bool a = order.at(i).side == Side::A;
        // The tag names the move that is due, so i = 2 gives "after 2 moves: B2" with "gegner" for
        // A and "ich" for B. Side travels as an int to save declaring a second metatype.
        QTest::addRow("after %d moves: %s%d", i, a ? "A" : "B", order.at(i).round)
            << i << true << int(order.at(i).side) << order.at(i).round << (a ? ich : gegner) << (a ? gegner : ich);
    }
    // Side and round are mere fillers here: the body compares them only when a next move exists.
    QTest::newRow("after the last move") << 8 << false << 0 << 0 << QStringLiteral("finish") << QStringLiteral("finish");
}

void TestServerRules::movesFollowTheOrder()
{
    QFETCH(int, moves);
    QFETCH(bool, due);
    QFETCH(int, side);
    QFETCH(int, round);
    QFETCH(QString, nextForA);
    QFETCH(QString, nextForB);
    // Built by uploads from the start, so the order is the rules' own and not the fixture's.
    Match match = after(0);
    for (int i = 0; i < moves; ++i) {
        const std::optional<Move> next = Rules::nextMove(match);
        QVERIFY(next);
        // The side that plays a round second finds its words already there, and setCategory would
        // return false for them. Round 1 has its words from the fixture, so the category is set
        // here just for rounds 2, 3 and 4.
        if (match.words.at(next->round - 1).isEmpty())
            QVERIFY(Rules::setCategory(match, next->round, QStringLiteral("tiere"), wordsOf(next->round)));
        QCOMPARE(Rules::upload(match, next->side, next->round, QStringLiteral("0,1,0")), Rules::Upload::Applied);
    }
    const std::optional<Move> next = Rules::nextMove(match);
    QCOMPARE(bool(next), due);
    if (next) {
        QCOMPARE(int(next->side), side);
        QCOMPARE(next->round, round);
    }
    QCOMPARE(Rules::nextFor(match, Side::A), nextForA);
    QCOMPARE(Rules::nextFor(match, Side::B), nextForB);
    // The eighth upload itself has to finish the match; no separate call does it. The flag and
    // allPlayed must agree after every number of moves.
    QCOMPARE(match.finished, !due);
    QCOMPARE(Rules::allPlayed(match), !due);
}

void TestServerRules::uploadsAreTakenOnlyOnTheirMove_data()
{
    QTest::addColumn<int>("moves");
    QTest::addColumn<bool>("nextHasWords");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("round");
    QTest::addColumn<QString>("erg");
    QTest::addColumn<Rules::Upload>("expected");
    const int a = int(Side::A);
    const int b = int(Side::B);
    using U = Rules::Upload;
    // The accepted rows cover both ends of the order, a second player's move and a round opened by
    // B. Solving all or none of the words is as valid as a mixture.
    QTest::newRow("A opens") << 0 << true << a << 1 << QStringLiteral("1,0,1") << U::Applied;
    QTest::newRow("all solved") << 0 << true << a << 1 << QStringLiteral("1,1,1") << U::Applied;
    QTest::newRow("none solved") << 0 << true << a << 1 << QStringLiteral("0,0,0") << U::Applied;
    QTest::newRow("B plays round 1") << 1 << true << b << 1 << QStringLiteral("0,1,1") << U::Applied;
    QTest::newRow("B opens round 2") << 2 << true << b << 2 << QStringLiteral("0,1,1") << U::Applied;
    QTest::newRow("A plays the last") << 7 << true << a << 4 << QStringLiteral("1,1,0") << U::Applied;
    QTest::newRow("B before A") << 0 << true << b << 1 << QStringLiteral("1,0,1") << U::Refused;
    QTest::newRow("A ahead of its round") << 0 << true << a << 2 << QStringLiteral("1,0,1") << U::Refused;
    // After A1 the order goes on with B1 and B2, so A's next move is not round 2 yet, even though
    // A has finished round 1.
    QTest::newRow("A out of turn after A1") << 1 << true << a << 2 << QStringLiteral("1,0,1") << U::Refused;
    QTest::newRow("B's round 2 before B1") << 1 << true << b << 2 << QStringLiteral("1,0,1") << U::Refused;
    // It is B's move and the result is well formed; the missing words alone cause the refusal.
    // Without them nobody could have played the round.
    QTest::newRow("no words yet") << 2 << false << b << 2 << QStringLiteral("1,0,1") << U::Refused;
    // Rounds count from 1 and the lists from 0, so round 0 would become index -1. The range has to
    // be checked before any list is read.
    QTest::newRow("round 0") << 0 << true << a << 0 << QStringLiteral("1,0,1") << U::Refused;
    QTest::newRow("round 5") << 8 << true << a << 5 << QStringLiteral("1,0,1") << U::Refused;
    QTest::newRow("two results") << 0 << true << a << 1 << QStringLiteral("1,0") << U::Refused;
    QTest::newRow("four results") << 0 << true << a << 1 << QStringLiteral("1,0,1,1") << U::Refused;
    QTest::newRow("not 0 or 1") << 0 << true << a << 1 << QStringLiteral("1,2,1") << U::Refused;
    QTest::newRow("other separator") << 0 << true << a << 1 << QStringLiteral("1;0;1") << U::Refused;
    QTest::newRow("spaces") << 0 << true << a << 1 << QStringLiteral("1, 0, 1") << U::Refused;
    QTest::newRow("trailing comma") << 0 << true << a << 1 << QStringLiteral("1,0,1,") << U::Refused;
    // A pattern that ends in $ also matches just before a final line break, so this row demands a
    // match of the whole string.
    QTest::newRow("trailing line break") << 0 << true << a << 1 << QStringLiteral("1,0,1\n") << U::Refused;
    QTest::newRow("empty") << 0 << true << a << 1 << QString() << U::Refused;
    // A client may send a result again when it missed the answer. The repeat is told apart from a
    // refusal and changes nothing; here "1,0,1" equals what the fixture stored for A in round 1.
    QTest::newRow("same again") << 1 << true << a << 1 << QStringLiteral("1,0,1") << U::AlreadyThere;
    // The check for a repeat has to come before the check for a finished match, or sending the
    // last move again would be refused.
    QTest::newRow("same again after the end") << 8 << true << a << 4 << QStringLiteral("1,0,1") << U::AlreadyThere;
    // A stored result is final: a well-formed but different one does not replace it.
    QTest::newRow("another result again") << 1 << true << a << 1 << QStringLiteral("1,1,1") << U::Refused;
    QTest::newRow("another form again") << 1 << true << a << 1 << QStringLiteral("1,0") << U::Refused;
}

void TestServerRules::uploadsAreTakenOnlyOnTheirMove()
{
    QFETCH(int, moves);
    QFETCH(bool, nextHasWords);
    QFETCH(int, side);
    QFETCH(int, round);
    QFETCH(QString, erg);
    QFETCH(Rules::Upload, expected);
    Match match = after(moves, nextHasWords);
    // A copy taken before the call is the only way to see afterwards that a refused upload wrote
    // nothing.
    const Match before = match;
    QCOMPARE(Rules::upload(match, Side(side), round, erg), expected);
    if (expected == Rules::Upload::Applied) {
        QCOMPARE(match.results(Side(side)).at(round - 1), erg);
        // Only the eighth move ends the match: with moves = 7 the sum is 8 and finished must be
        // true, with moves = 2 it is 3 and the match goes on.
        QCOMPARE(match.finished, moves + 1 == order.size());
        // Nothing but that one round changed.
        match.results(Side(side))[round - 1].clear();
        // Accepted rows start from an unfinished match, so undoing the result and this flag must
        // give back the copy exactly. For the other rows the comparison below runs on the match
        // untouched.
        match.finished = false;
    }
    QVERIFY(sameMatch(match, before));
}

void TestServerRules::categoryIsSetOnceByTheOpener_data()
{
    QTest::addColumn<int>("moves");
    QTest::addColumn<int>("round");
    QTest::addColumn<QString>("words");
    QTest::addColumn<bool>("taken");
    QTest::newRow("round 1 at the start") << 0 << 1 << wordsOf(1) << true;
    QTest::newRow("round 2 when B opens it") << 2 << 2 << wordsOf(2) << true;
    QTest::newRow("round 4 when B opens it") << 6 << 4 << wordsOf(4) << true;
    // After one move B still has to play round 1, so round 2 cannot be opened although its opener
    // is the side to move.
    QTest::newRow("round 2 while round 1 is played") << 1 << 2 << wordsOf(2) << false;
    QTest::newRow("round 3 early") << 2 << 3 << wordsOf(3) << false;
    QTest::newRow("a played round") << 2 << 1 << wordsOf(1) << false;
    // drawWords returns an empty string when too few fresh words are left, and setCategory must
    // refuse it, or the round would have a category and nothing to play.
    QTest::newRow("no words to draw") << 0 << 1 << QString() << false;
    // The words are valid on purpose, so that only the round number can be the cause of the
    // refusal.
    QTest::newRow("round 0") << 0 << 0 << wordsOf(1) << false;
    QTest::newRow("after the end") << 8 << 4 << wordsOf(4) << false;
}

void TestServerRules::categoryIsSetOnceByTheOpener()
{
    QFETCH(int, moves);
    QFETCH(int, round);
    QFETCH(QString, words);
    QFETCH(bool, taken);
    // With false the round about to be opened has no words yet. The default would fill it, and the
    // accepted rows would fail.
    Match match = after(moves, false);
    const Match before = match;
    // The fixture writes "tiere", so "laender" shows up in the comparison if a refused call
    // overwrites the category of a round already played.
    QCOMPARE(Rules::setCategory(match, round, QStringLiteral("laender"), words), taken);
    if (!taken) {
        QVERIFY(sameMatch(match, before));
        return;
    }
    QCOMPARE(match.category.at(round - 1), QStringLiteral("laender"));
    QCOMPARE(match.words.at(round - 1), words);
    // Set twice: the first choice stays.
    QVERIFY(!Rules::setCategory(match, round, QStringLiteral("tiere"), QStringLiteral("x,y,z")));
    QCOMPARE(match.category.at(round - 1), QStringLiteral("laender"));
    QCOMPARE(match.words.at(round - 1), words);
}

// A match has twelve words, so a quitter ends at 12 - 24 = -12 at best while the other side has 0
// at least. outcomeA is seen from A: 1 is won, -1 lost and 0 a draw.
void TestServerRules::givingUpEndsTheMatch_data()
{
    QTest::addColumn<int>("moves");
    QTest::addColumn<QString>("erg");
    QTest::addColumn<int>("quitter");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("pointsA");
    QTest::addColumn<int>("pointsB");
    QTest::addColumn<int>("outcomeA");
    const int a = int(Side::A);
    const int b = int(Side::B);
    // The one who gives up loses 24 points: solved words less 24, so always the match.
    QTest::newRow("A at once: nobody scored") << 0 << QStringLiteral("1,1,1") << a << true << -24 << 0 << -1;
    QTest::newRow("B after A scored") << 1 << QStringLiteral("1,1,0") << b << true << 2 << -24 << 1;
    QTest::newRow("A ahead gives up and loses") << 3 << QStringLiteral("1,1,1") << a << true << 3 - 24 << 6 << -1;
    // Five moves are A1, B1, B2, A2 and A3 with one solved word each. That gives A 3 and B 2, and
    // B's 2 becomes -22 by giving up.
    QTest::newRow("B gives up behind") << 5 << QStringLiteral("0,1,0") << b << true << 3 << 2 - 24 << 1;
    QTest::newRow("B ahead gives up on its last move") << 7 << QStringLiteral("1,0,0") << b << true << 3 << 4 - 24 << 1;
    // All eight moves are played, so giving up is refused and costs nothing: 4 words each stay a
    // draw.
    QTest::newRow("after the end") << 8 << QStringLiteral("1,0,0") << a << false << 4 << 4 << 0;
}

void TestServerRules::givingUpEndsTheMatch()
{
    QFETCH(int, moves);
    QFETCH(QString, erg);
    QFETCH(int, quitter);
    QFETCH(bool, taken);
    QFETCH(int, pointsA);
    QFETCH(int, pointsB);
    QFETCH(int, outcomeA);
    Match match = after(moves, true, erg);
    QCOMPARE(Rules::giveUp(match, Side(quitter)), taken);
    // True for the refused row as well, because there the fixture had finished the match already.
    QVERIFY(match.finished);
    QCOMPARE(Rules::nextFor(match, Side::A), QStringLiteral("finish"));
    QCOMPARE(Rules::nextFor(match, Side::B), QStringLiteral("finish"));
    QCOMPARE(Rules::points(match, Side::A), pointsA);
    QCOMPARE(Rules::points(match, Side::B), pointsB);
    QCOMPARE(Rules::outcome(match, Side::A), outcomeA);
    QCOMPARE(Rules::outcome(match, Side::B), -outcomeA);
    if (taken)
        QCOMPARE(match.quitter, std::optional<Side>(Side(quitter)));
    // Nobody gives up twice, the other side neither.
    QVERIFY(!Rules::giveUp(match, Match::other(Side(quitter))));
    // A second attempt must not replace the first quitter either, or the 24 points would move to
    // the other side. When the first attempt was refused too, the field stays empty.
    QCOMPARE(match.quitter, taken ? std::optional<Side>(Side(quitter)) : std::nullopt);
    // And the move that was due is never taken.
    if (moves < order.size())
        QCOMPARE(Rules::upload(match, order.at(moves).side, order.at(moves).round, QStringLiteral("1,1,1")), Rules::Upload::Refused);
}

void TestServerRules::pointsAndOutcome_data()
{
    QTest::addColumn<QStringList>("a");
    QTest::addColumn<QStringList>("b");
    QTest::addColumn<int>("pointsA");
    QTest::addColumn<int>("pointsB");
    QTest::addColumn<int>("outcomeA");
    const QString all = QStringLiteral("1,1,1");
    const QString none = QStringLiteral("0,0,0");
    QTest::newRow("A solves all") << QStringList{all, all, all, all} << QStringList{none, none, none, none} << 12 << 0 << 1;
    QTest::newRow("B solves all") << QStringList{none, none, none, none} << QStringList{all, all, all, all} << 0 << 12 << -1;
    QTest::newRow("nobody solves one") << QStringList{none, none, none, none} << QStringList{none, none, none, none} << 0 << 0 << 0;
    // Points are summed over the match and rounds are not won one by one: 3 words in round 1 weigh
    // the same as 3 in round 4.
    QTest::newRow("a draw in other rounds") << QStringList{all, none, none, none} << QStringList{none, none, none, all} << 3 << 3 << 0;
    QTest::newRow("one word decides") << QStringList{QStringLiteral("1,0,0"), QStringLiteral("0,1,0"), QStringLiteral("0,0,1"), none}
                                      << QStringList{QStringLiteral("1,1,0"), none, none, QStringLiteral("0,0,1")} << 3 << 3 << 0;
    QTest::newRow("B by one") << QStringList{QStringLiteral("1,0,0"), none, none, none} << QStringList{QStringLiteral("1,0,1"), none, none, none}
                              << 1 << 2 << -1;
}

void TestServerRules::pointsAndOutcome()
{
    QFETCH(QStringList, a);
    QFETCH(QStringList, b);
    QFETCH(int, pointsA);
    QFETCH(int, pointsB);
    QFETCH(int, outcomeA);
    const Match match = withResults(a, b);
    // Without a quitter points equals solvedWords. The two differ only by the 24 points taken from
    // the side that gave up, which the tests on giving up cover.
    QCOMPARE(Rules::solvedWords(match, Side::A), pointsA);
    QCOMPARE(Rules::solvedWords(match, Side::B), pointsB);
    QCOMPARE(Rules::points(match, Side::A), pointsA);
    QCOMPARE(Rules::points(match, Side::B), pointsB);
    QCOMPARE(Rules::outcome(match, Side::A), outcomeA);
    // The outcome is symmetric: what A wins B loses, and a draw is 0 for both.
    QCOMPARE(Rules::outcome(match, Side::B), -outcomeA);
}

void TestServerRules::roundsNeverRepeatAWord_data()
{
    QTest::addColumn<QStringList>("pool");
    QTest::addColumn<QStringList>("used");
    // Holds the words that may still be drawn, and is empty whenever fewer than three remain,
    // because then nothing is drawn at all.
    QTest::addColumn<QStringList>("left");
    const QStringList pool{QStringLiteral("Gato"), QStringLiteral("Perro"), QStringLiteral("Oso"), QStringLiteral("Lobo"), QStringLiteral("Ñu"),
                           QStringLiteral("Águila")};
    QTest::newRow("nothing used") << pool << QStringList() << pool;
    QTest::newRow("three used") << pool << QStringList{QStringLiteral("Gato"), QStringLiteral("Oso"), QStringLiteral("Ñu")}
                                << QStringList{QStringLiteral("Perro"), QStringLiteral("Lobo"), QStringLiteral("Águila")};
    // Case is ignored for letters outside ASCII too: "ÁGUILA" blocks "Águila" and "ñu" blocks
    // "Ñu".
    QTest::newRow("used in another case") << pool << QStringList{QStringLiteral("gato"), QStringLiteral("ÁGUILA"), QStringLiteral("ñu")}
                                          << QStringList{QStringLiteral("Perro"), QStringLiteral("Oso"), QStringLiteral("Lobo")};
    // Used words that are not in the pool cost nothing. Only "Oso" is taken out, which leaves
    // five.
    QTest::newRow("used words of another category") << pool << QStringList{QStringLiteral("Roma"), QStringLiteral("Lima"), QStringLiteral("Oso")}
                                                    << QStringList{QStringLiteral("Gato"), QStringLiteral("Perro"), QStringLiteral("Lobo"),
                                                                   QStringLiteral("Ñu"), QStringLiteral("Águila")};
    // Six words less four used leave two, and a round needs three. The draw must give nothing
    // rather than a short round or a repeated word.
    QTest::newRow("two left") << pool
                              << QStringList{QStringLiteral("Gato"), QStringLiteral("Perro"), QStringLiteral("Oso"), QStringLiteral("Lobo")}
                              << QStringList();
    QTest::newRow("pool of two") << QStringList{QStringLiteral("Gato"), QStringLiteral("Perro")} << QStringList() << QStringList();
    QTest::newRow("empty pool") << QStringList() << QStringList() << QStringList();
}

void TestServerRules::roundsNeverRepeatAWord()
{
    QFETCH(QStringList, pool);
    QFETCH(QStringList, used);
    QFETCH(QStringList, left);
    // Starts without words, so the loop below can join the used ones by commas, three to a round:
    // four used words become "Gato,Perro,Oso" in round 1 and "Lobo" in round 2.
    Match match = after(0, false);
    // The used words spread over rounds as the match put them there.
    for (qsizetype i = 0; i < used.size(); ++i)
        match.words[i / 3] += (i % 3 == 0 ? QString() : QStringLiteral(",")) + used.at(i);
    QSet<QString> seen;
    // Fixed seeds make each run draw the same words, so a failure can be repeated.
    for (quint32 seed = 1; seed <= 40; ++seed) {
        QRandomGenerator random(seed);
        const QString drawn = Rules::drawWords(match, pool, random);
        if (left.size() < Match::wordsPerRound) {
            QCOMPARE(drawn, QString());
            continue;
        }
        const QStringList words = drawn.split(QLatin1Char(','));
        QCOMPARE(words.size(), Match::wordsPerRound);
        // A set drops duplicates, so a size of three proves that the words of one draw differ from
        // each other, not just from the used ones.
        QCOMPARE(QSet<QString>(words.begin(), words.end()).size(), Match::wordsPerRound);
        for (const QString &word : words) {
            QVERIFY2(left.contains(word), qPrintable(word));
            seen.insert(word);
        }
    }
    // Every word still free is drawn by some seed: the draw does not stick to the list's head.
    QCOMPARE(seen.size(), left.size() < Match::wordsPerRound ? 0 : left.size());
}

void TestServerRules::aWholeMatchUsesTwelveDifferentWords()
{
    // Exactly as many words as a match needs, four rounds of three. Each draw must avoid all
    // earlier ones, and the last has to find the three that remain.
    QStringList pool;
    for (int i = 0; i < 12; ++i)
        pool.append(QStringLiteral("Palabra%1").arg(QChar(u'a' + i)));
    QRandomGenerator random(7);
    Match match = after(0, false);
    // Ends when nextMove has nothing left, after the eighth upload. Each round draws at its first
    // move; the second move finds the words and draws nothing.
    while (const std::optional<Move> next = Rules::nextMove(match)) {
        if (match.words.at(next->round - 1).isEmpty())
            QVERIFY(Rules::setCategory(match, next->round, QStringLiteral("tiere"), Rules::drawWords(match, pool, random)));
        QCOMPARE(Rules::upload(match, next->side, next->round, QStringLiteral("1,0,0")), Rules::Upload::Applied);
    }
    const QStringList all = match.words.at(0).split(QLatin1Char(',')) + match.words.at(1).split(QLatin1Char(','))
        + match.words.at(2).split(QLatin1Char(',')) + match.words.at(3).split(QLatin1Char(','));
    // Twelve drawn words can equal a set of twelve only if none came twice, since a repeat would
    // leave some pool word out.
    QCOMPARE(QSet<QString>(all.begin(), all.end()), QSet<QString>(pool.begin(), pool.end()));
    QCOMPARE(Rules::drawWords(match, pool, random), QString());
}

void TestServerRules::namesAPlayerMayChoose_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("letters") << QStringLiteral("Ana") << true;
    QTest::newRow("one letter") << QStringLiteral("a") << true;
    QTest::newRow("digits only") << QStringLiteral("2024") << true;
    // Fifteen characters is the longest name allowed; the next row has one more and fails.
    QTest::newRow("fifteen") << QStringLiteral("Abcdefghijklmn5") << true;
    QTest::newRow("sixteen") << QStringLiteral("Abcdefghijklmno6") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("space") << QStringLiteral("Ana Maria") << false;
    QTest::newRow("underscore") << QStringLiteral("ana_m") << false;
    // Only the letters of ASCII count. A check by QChar::isLetter would let this row and the next
    // one through.
    QTest::newRow("accent") << QStringLiteral("José") << false;
    QTest::newRow("ñ") << QStringLiteral("Muñoz") << false;
    QTest::newRow("trailing newline") << QStringLiteral("Ana\n") << false;
    QTest::newRow("quote") << QStringLiteral("ana'--") << false;
    // The challenges list shows this name as a random request, which cannot be withdrawn as a
    // challenge.
    QTest::newRow("the marker of a random request") << QStringLiteral("987zufall234876") << false;
    // The marker has fifteen letters and digits, so it passes the rules on length and characters
    // and needs a check of its own. That check has to ignore case, as names are compared by their
    // lower-case key.
    QTest::newRow("the marker in capitals") << QStringLiteral("987ZUFALL234876") << false;
}

void TestServerRules::namesAPlayerMayChoose()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QCOMPARE(Rules::isValidName(name), valid);
    // The key is compared for refused names as well, so nameKey must work on any text and not rely
    // on a check before it.
    QCOMPARE(Rules::nameKey(name), name.toLower());
}

void TestServerRules::recordsShowEachSideItsOwnRounds()
{
    Match match = after(3, true);
    // The fixture gives both sides the same result. Changing B's round 1 makes the sides differ,
    // so that swapped fields are noticed.
    match.resultsB[0] = QStringLiteral("0,0,1");
    const QJsonObject a = Rules::record(match, Side::A, QStringLiteral("Beto"));
    const QJsonObject b = Rules::record(match, Side::B, QStringLiteral("Ana"));
    // Four fields for each of four rounds make sixteen; the other four describe the match as a
    // whole. A field added to or dropped from the record shows up here.
    QCOMPARE(a.size(), 20);
    QCOMPARE(b.size(), 20);
    QCOMPARE(a.value(QStringLiteral("gegner")).toString(), QStringLiteral("Beto"));
    QCOMPARE(b.value(QStringLiteral("gegner")).toString(), QStringLiteral("Ana"));
    for (int r = 1; r <= Match::rounds; ++r) {
        const QString digit = QString::number(r);
        // In a record "m" is the receiver's own result and "g" the opponent's. Comparing
        // QJsonValue and not text makes a missing key fail for rounds not yet played, since
        // undefined differs from an empty string.
        QCOMPARE(a.value(QStringLiteral("mRunde") + digit), QJsonValue(match.resultsA.at(r - 1)));
        QCOMPARE(a.value(QStringLiteral("gRunde") + digit), QJsonValue(match.resultsB.at(r - 1)));
        // The same results seen from the other side: what is "m" for A is "g" for B. The category
        // and words fields below are equal for both.
        QCOMPARE(b.value(QStringLiteral("mRunde") + digit), a.value(QStringLiteral("gRunde") + digit));
        QCOMPARE(b.value(QStringLiteral("gRunde") + digit), a.value(QStringLiteral("mRunde") + digit));
        QCOMPARE(b.value(QStringLiteral("r%1cat").arg(r)), a.value(QStringLiteral("r%1cat").arg(r)));
        QCOMPARE(b.value(QStringLiteral("w%1cat").arg(r)), a.value(QStringLiteral("w%1cat").arg(r)));
    }
    // Three moves are played, so A2 is due: A reads "ich" and B "gegner".
    QCOMPARE(a.value(QStringLiteral("next")).toString(), QStringLiteral("ich"));
    QCOMPARE(b.value(QStringLiteral("next")).toString(), QStringLiteral("gegner"));
    QCOMPARE(a.value(QStringLiteral("version")).toString(), QStringLiteral("zwei"));
}

// Runs with a QCoreApplication, so no display is needed. The moc file has to be included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestServerRules)
#include "tst_server_rules.moc"
