/*
 * Plays matches between Ana and Beto through a client's requests to a test server, then checks the
 * replies and, where it matters, the stored rows. Five tests are driven by tables: the data slot
 * lists cases, and its partner brings a new match to the wanted point with makeMoves, sends one
 * request and compares the outcome. Refusals go through checkNotThere or a compared reply field,
 * full records through checkRecord. The order of moves lives in moveOrder, which setup,
 * expectations and the whole-match test all index. Each test function builds its own ServerRig, so
 * no match, player or clock setting carries over from one case to the next.
 */
#include "game/core/CategoryTable.h"
#include "support/Play.h"
#include "support/ServerRig.h"

#include <QSet>
#include <QTest>

// One match over HTTP: reading it, choosing a round's category, uploading results, giving up,
// the menu's list, and a whole match between two players seen from both sides.
class TestServerMatch final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs a slot with its _data slot by name: the table is filled first, then the test
    // runs once per row. The last two slots have no table and run once.
    void readingAMatch_data();
    void readingAMatch();
    void everyCategoryDrawsItsOwnWords_data();
    void everyCategoryDrawsItsOwnWords();
    void categoryRefusals_data();
    void categoryRefusals();
    void uploads_data();
    void uploads();
    void givingUp_data();
    void givingUp();
    void menuListsTheMatches();
    void aWholeMatch();
};

namespace {
// These names must stay above moveOrder, which copies them while the file's globals are
// initialised in order of appearance. Their spelling is the one the server is expected to report
// back, whatever case a request used.
const QString ana = QStringLiteral("Ana");
const QString beto = QStringLiteral("Beto");
const QString carla = QStringLiteral("Carla");

// Ana (A, to move) against Beto; Carla is not in it.
QString anaAgainstBeto(ServerRig &rig)
{
    // Carla is registered too, so a case that sends her name is turned down because she does not
    // play in this match, not because she is unknown.
    rig.addPlayers({ana, beto, carla});
    // Ana challenges and Beto accepts, which makes Ana side A, the one who opens round 1. The
    // match id comes back and is needed for every later request about the match.
    return Play::challengeAccepted(rig.client(), ana, beto);
}

// The reply's element 0 is a record of the match with its status.
void checkRecord(const ServerAnswer &answer, const QString &array, const QString &id, const QString &opponent, const QString &next)
{
    // A failing QCOMPARE returns only from this helper. The test is marked as failed, but the
    // caller goes on with its next statement.
    QCOMPARE(answer.status, 200);
    QVERIFY(answer.onlyTexts());
    const QJsonObject element = answer.first(array);
    // The exact count catches a field that was added or dropped, even one that is not compared by
    // name below.
    QCOMPARE(element.size(), 23);
    QCOMPARE(element.value(QStringLiteral("success")).toString(), QStringLiteral("true"));
    // The record repeats the name of the array it came in, which need not be the name of the
    // request: an upload is posted as updateGame and answered under getGameStatus.
    QCOMPARE(element.value(QStringLiteral("request")).toString(), array);
    QCOMPARE(element.value(QStringLiteral("vorhanden")).toString(), QStringLiteral("ja"));
    QCOMPARE(element.value(QStringLiteral("gameId")).toString(), id);
    QCOMPARE(element.value(QStringLiteral("gegner")).toString(), opponent);
    // The value is relative to the reader: "ich" when the reader is to move, "gegner" when the
    // other player is, "finish" once the match is over. One match therefore gives its two players
    // different values until it ends.
    QCOMPARE(element.value(QStringLiteral("next")).toString(), next);
    QCOMPARE(element.value(QStringLiteral("version")).toString(), QStringLiteral("zwei"));
}

// The moves of a match in order, as (player, round), Ana being A.
const QList<QPair<QString, int>> moveOrder = {{ana, 1}, {beto, 1}, {beto, 2}, {ana, 2}, {ana, 3}, {beto, 3}, {beto, 4}, {ana, 4}};

// The comparison is exact and anything other than "Ana" yields Ana, so pass only the constants
// above. A name in another case, such as "aNA", would come out as its own opponent.
QString opponentOf(const QString &player)
{
    return player == ana ? beto : ana;
}

// The first `moves` moves, each solving `erg`; false when one was refused.
bool makeMoves(ServerRig &rig, const QString &id, int moves, const QString &erg)
{
    // An entry's index equals the number of moves made before it, so moveOrder.at(moves) is the
    // move due after this loop. With 3 moves made, Ana and Beto have played round 1, Beto has
    // opened round 2, and entry 3 says Ana's round 2 is next. Zero moves is fine and returns true;
    // more than 8 would run past the list.
    for (int i = 0; i < moves; ++i) {
        const QString &player = moveOrder.at(i).first;
        // No category is chosen in this loop. An upload into a round without words is refused, so
        // setup relies on Play::move to see to that, whereas Play::upload in aWholeMatch follows
        // an explicit choice.
        if (Play::move(rig.client(), id, player, opponentOf(player), moveOrder.at(i).second, erg).text(QStringLiteral("getGameStatus"), QStringLiteral("vorhanden"))
            != QLatin1String("ja"))
            return false;
    }
    // The result is returned instead of checked here, so that the caller's QVERIFY can stop the
    // test when the setup did not reach the wanted point.
    return true;
}

// A refusal is not an HTTP error: the status stays 200 and success stays "true", and only
// vorhanden turns to "nein". A check of the status or of success alone would take a refusal for an
// accepted request.
void checkNotThere(const ServerAnswer &answer, const QString &array)
{
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.text(array, QStringLiteral("success")), QStringLiteral("true"));
    QCOMPARE(answer.text(array, QStringLiteral("request")), array);
    QCOMPARE(answer.text(array, QStringLiteral("vorhanden")), QStringLiteral("nein"));
}
}

void TestServerMatch::readingAMatch_data()
{
    QTest::addColumn<QString>("player");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("opponent");
    QTest::addColumn<QString>("next");
    // The real id exists only once the test has created its match, after this table is built. The
    // text is a marker that the test replaces with that id; any other value is sent as it stands.
    const QString theMatch = QStringLiteral("the match");
    // Nothing has been played yet, so side A is to move: Ana reads "ich" and Beto, in the next
    // row, "gegner".
    QTest::newRow("A reads it") << ana << theMatch << beto << QStringLiteral("ich");
    QTest::newRow("B reads it") << beto << theMatch << ana << QStringLiteral("gegner");
    QTest::newRow("the name in another case") << QStringLiteral("BETO") << theMatch << ana << QStringLiteral("gegner");
    // An empty opponent marks the rows in which the reader must be told that there is no such
    // match.
    QTest::newRow("not a player of it") << carla << theMatch << QString() << QString();
    QTest::newRow("the robot") << QStringLiteral("Quibbot") << theMatch << QString() << QString();
    QTest::newRow("unknown player") << QStringLiteral("Nadie") << theMatch << QString() << QString();
    // This id has 20 characters, the length the test demands of a real one, so it is refused for
    // being unknown and not for its size.
    QTest::newRow("unknown match") << ana << QStringLiteral("0123456789abcdefghij") << QString() << QString();
    QTest::newRow("no match") << ana << QString() << QString() << QString();
}

void TestServerMatch::readingAMatch()
{
    QFETCH(QString, player);
    QFETCH(QString, id);
    QFETCH(QString, opponent);
    QFETCH(QString, next);
    ServerRig rig;
    QVERIFY(rig.isReady());
    const QString match = anaAgainstBeto(rig);
    QCOMPARE(match.size(), 20);
    const ServerAnswer answer = Play::game(rig.client(), id == QLatin1String("the match") ? match : id, player);
    if (opponent.isEmpty()) {
        checkNotThere(answer, QStringLiteral("getgame"));
        return;
    }
    checkRecord(answer, QStringLiteral("getgame"), match, opponent, next);
    // In a match nobody has moved in, the four rounds have neither a category nor a result of the
    // reader's own.
    for (int r = 1; r <= 4; ++r) {
        QCOMPARE(answer.text(QStringLiteral("getgame"), QStringLiteral("r%1cat").arg(r)), QString());
        QCOMPARE(answer.text(QStringLiteral("getgame"), QStringLiteral("mRunde%1").arg(r)), QString());
    }
}

void TestServerMatch::everyCategoryDrawsItsOwnWords_data()
{
    QTest::addColumn<QString>("nameSent");
    QTest::addColumn<QString>("key");
    // The cases come from the category table itself, so a category added there is tested without a
    // change here. The key doubles as the row's name in the test output.
    for (const CategoryTable::Category &row : CategoryTable::rows())
        QTest::newRow(row.key) << QString::fromUtf8(row.nameSent) << QString::fromLatin1(row.key);
}

void TestServerMatch::everyCategoryDrawsItsOwnWords()
{
    QFETCH(QString, nameSent);
    QFETCH(QString, key);
    ServerRig rig;
    QVERIFY(rig.isReady());
    const QString id = anaAgainstBeto(rig);
    // The request carries the name the client sends, while the reply must carry the key. The two
    // can differ by more than case, as "Filme" and "film" do in aWholeMatch.
    const ServerAnswer answer = Play::category(rig.client(), id, 1, nameSent);
    QCOMPARE(answer.status, 200);
    QVERIFY(answer.onlyTexts());
    QCOMPARE(answer.text(QStringLiteral("setCat"), QStringLiteral("success")), QStringLiteral("true"));
    QCOMPARE(answer.text(QStringLiteral("setCat"), QStringLiteral("vorhanden")), QStringLiteral("ja"));
    QCOMPARE(answer.text(QStringLiteral("setCat"), QStringLiteral("cat")), key);
    const QString words = answer.text(QStringLiteral("setCat"), QStringLiteral("words"));
    const QStringList drawn = words.split(QLatin1Char(','));
    // Putting the words into a set removes repeats, so a draw such as "a,b,a" would give 2 and
    // fail.
    QCOMPARE(QSet<QString>(drawn.begin(), drawn.end()).size(), 3);
    // The pool is read from the server's own word store by key. This ties the draw to its
    // category: three different words from another category would pass the check above but fail
    // here.
    const QStringList pool = rig.context().words.words(key);
    for (const QString &word : drawn)
        QVERIFY2(pool.contains(word), qPrintable(word));
    // Both players read the same round.
    for (const QString &player : {ana, beto}) {
        // The words are compared as one string, so both players must get the same three in the
        // same order as the reply to the choice.
        const ServerAnswer game = Play::game(rig.client(), id, player);
        QCOMPARE(game.text(QStringLiteral("getgame"), QStringLiteral("r1cat")), key);
        QCOMPARE(game.text(QStringLiteral("getgame"), QStringLiteral("w1cat")), words);
    }
}

void TestServerMatch::categoryRefusals_data()
{
    QTest::addColumn<int>("moves");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("catNo");
    QTest::addColumn<QString>("nameSent");
    // When true, round 1 is given the category Tiere before the request under test, so that a
    // second choice for the same round can be tried.
    QTest::addColumn<bool>("setBefore");
    const QString theMatch = QStringLiteral("the match");
    QTest::newRow("set twice") << 0 << theMatch << QStringLiteral("1") << QStringLiteral("Laender") << true;
    // After 0 moves round 1 is due, after 1 move Beto's half of it is still open, and after 2
    // moves round 2 is due. The rows from here to round 3 ask for a round ahead of that point.
    QTest::newRow("round 2 while round 1 is open") << 0 << theMatch << QStringLiteral("2") << QStringLiteral("Laender") << false;
    QTest::newRow("round 2 before B played round 1") << 1 << theMatch << QStringLiteral("2") << QStringLiteral("Laender") << false;
    QTest::newRow("round 3 when round 2 is due") << 2 << theMatch << QStringLiteral("3") << QStringLiteral("Laender") << false;
    QTest::newRow("round 0") << 0 << theMatch << QStringLiteral("0") << QStringLiteral("Laender") << false;
    QTest::newRow("round 5") << 0 << theMatch << QStringLiteral("5") << QStringLiteral("Laender") << false;
    // The round is compared as text: "01" has the value of a valid round but must still be
    // refused.
    QTest::newRow("round 01") << 0 << theMatch << QStringLiteral("01") << QStringLiteral("Laender") << false;
    QTest::newRow("no round") << 0 << theMatch << QString() << QStringLiteral("Laender") << false;
    // Only the exact name sent counts. The key "laender", a displayed name and the capitals
    // "TIERE" are each turned down, although player names are accepted in any case.
    QTest::newRow("the key, not the name sent") << 0 << theMatch << QStringLiteral("1") << QStringLiteral("laender") << false;
    QTest::newRow("the name shown") << 0 << theMatch << QStringLiteral("1") << QStringLiteral("Animales") << false;
    QTest::newRow("another case") << 0 << theMatch << QStringLiteral("1") << QStringLiteral("TIERE") << false;
    QTest::newRow("unknown category") << 0 << theMatch << QStringLiteral("1") << QStringLiteral("Planeten") << false;
    QTest::newRow("no category") << 0 << theMatch << QStringLiteral("1") << QString() << false;
    QTest::newRow("unknown match") << 0 << QStringLiteral("0123456789abcdefghij") << QStringLiteral("1") << QStringLiteral("Tiere") << false;
    QTest::newRow("no match") << 0 << QString() << QStringLiteral("1") << QStringLiteral("Tiere") << false;
    // Eight moves complete the match, so its last round can no longer be given a category.
    QTest::newRow("after the end") << 8 << theMatch << QStringLiteral("4") << QStringLiteral("Tiere") << false;
}

void TestServerMatch::categoryRefusals()
{
    QFETCH(int, moves);
    QFETCH(QString, id);
    QFETCH(QString, catNo);
    QFETCH(QString, nameSent);
    QFETCH(bool, setBefore);
    ServerRig rig;
    QVERIFY(rig.isReady());
    const QString match = anaAgainstBeto(rig);
    // With 0 moves this does nothing and succeeds, leaving a match whose first round is still
    // without words.
    QVERIFY(makeMoves(rig, match, moves, QStringLiteral("1,0,0")));
    if (setBefore)
        QCOMPARE(Play::category(rig.client(), match, 1, QStringLiteral("Tiere")).text(QStringLiteral("setCat"), QStringLiteral("cat")), QStringLiteral("tiere"));
    // The dump is taken after all setup, so the comparison at the end covers the refused request
    // alone. It shows that the refusal left the stored data as it was, which the reply cannot
    // show.
    const QString dump = rig.file().dump();
    // The request is posted by hand because Play::category is given the round as a number, which
    // could not express cases such as "01" or an empty text.
    const ServerAnswer answer = rig.client().post(QStringLiteral("setCat"), {{QStringLiteral("gameid"), id == QLatin1String("the match") ? match : id},
                                                                            {QStringLiteral("cat"), nameSent}, {QStringLiteral("catNo"), catNo}});
    checkNotThere(answer, QStringLiteral("setCat"));
    QCOMPARE(rig.file().dump(), dump);
}

void TestServerMatch::uploads_data()
{
    QTest::addColumn<int>("moves");
    // Decides whether the test tries to choose a category for the round that is due before
    // uploading. False leaves a newly opened round without words.
    QTest::addColumn<bool>("categoryFirst");
    QTest::addColumn<QString>("player");
    QTest::addColumn<QString>("gegner");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("runde");
    QTest::addColumn<QString>("erg");
    // "" for a refused upload, else `next` as the player reads the match afterwards.
    QTest::addColumn<QString>("next");
    // Tells a stored upload from an accepted repeat. The repeat gets a full record too, but must
    // leave the database untouched; for refused rows the value is false and the dump is compared
    // as well.
    QTest::addColumn<bool>("changes");
    const QString theMatch = QStringLiteral("the match");
    const QString one = QStringLiteral("1");
    const QString erg = QStringLiteral("1,0,1");
    const QString ich = QStringLiteral("ich");
    const QString gegner = QStringLiteral("gegner");
    const QString finish = QStringLiteral("finish");
    const QString no;
    QTest::newRow("A plays round 1") << 0 << true << ana << beto << theMatch << one << erg << gegner << true;
    QTest::newRow("names in another case") << 0 << true << QStringLiteral("aNA") << QStringLiteral("BETO") << theMatch << one << erg << gegner << true;
    // Beto closes round 1 and also opens round 2, so he reads "ich" straight after his own upload.
    // In the next row he has opened round 2 and the turn passes to Ana.
    QTest::newRow("B plays round 1") << 1 << true << beto << ana << theMatch << one << erg << ich << true;
    QTest::newRow("B plays round 2") << 2 << true << beto << ana << theMatch << QStringLiteral("2") << erg << gegner << true;
    // Seven moves are made before this one, so Ana's round 4 is the eighth and last, and the
    // answer already says "finish".
    QTest::newRow("A plays the last round") << 7 << true << ana << beto << theMatch << QStringLiteral("4") << erg << finish << true;
    QTest::newRow("not the caller's match") << 0 << true << carla << beto << theMatch << one << erg << no << false;
    QTest::newRow("another opponent") << 0 << true << ana << carla << theMatch << one << erg << no << false;
    QTest::newRow("the caller as opponent") << 0 << true << ana << ana << theMatch << one << erg << no << false;
    QTest::newRow("no opponent") << 0 << true << ana << QString() << theMatch << one << erg << no << false;
    QTest::newRow("wrong round") << 0 << true << ana << beto << theMatch << QStringLiteral("2") << erg << no << false;
    QTest::newRow("round 0") << 0 << true << ana << beto << theMatch << QStringLiteral("0") << erg << no << false;
    QTest::newRow("round 5") << 0 << true << ana << beto << theMatch << QStringLiteral("5") << erg << no << false;
    QTest::newRow("round 01") << 0 << true << ana << beto << theMatch << QStringLiteral("01") << erg << no << false;
    QTest::newRow("no round") << 0 << true << ana << beto << theMatch << QString() << erg << no << false;
    QTest::newRow("two results") << 0 << true << ana << beto << theMatch << one << QStringLiteral("1,0") << no << false;
    QTest::newRow("a result not 0 or 1") << 0 << true << ana << beto << theMatch << one << QStringLiteral("1,0,2") << no << false;
    QTest::newRow("no result") << 0 << true << ana << beto << theMatch << one << QString() << no << false;
    QTest::newRow("not the caller's move") << 0 << true << beto << ana << theMatch << one << erg << no << false;
    QTest::newRow("B's round 2 before its round 1") << 1 << true << beto << ana << theMatch << QStringLiteral("2") << erg << no << false;
    QTest::newRow("no words yet") << 0 << false << ana << beto << theMatch << one << erg << no << false;
    QTest::newRow("B opens round 2 without words") << 2 << false << beto << ana << theMatch << QStringLiteral("2") << erg << no << false;
    QTest::newRow("unknown match") << 0 << true << ana << beto << QStringLiteral("0123456789abcdefghij") << one << erg << no << false;
    // Setup moves solve "0,1,1", so sending that again is a repeat of a stored result, as when a
    // client did not get the first answer. It is accepted even though the turn has passed on, or
    // the match has ended in the next row. A different result for the same round, "1,1,1", is
    // refused.
    QTest::newRow("the same result again") << 1 << true << ana << beto << theMatch << one << QStringLiteral("0,1,1") << gegner << false;
    QTest::newRow("the same again after the end") << 8 << true << ana << beto << theMatch << QStringLiteral("4") << QStringLiteral("0,1,1") << finish << false;
    QTest::newRow("another result again") << 1 << true << ana << beto << theMatch << one << QStringLiteral("1,1,1") << no << false;
}

void TestServerMatch::uploads()
{
    QFETCH(int, moves);
    QFETCH(bool, categoryFirst);
    QFETCH(QString, player);
    QFETCH(QString, gegner);
    QFETCH(QString, id);
    QFETCH(QString, runde);
    QFETCH(QString, erg);
    QFETCH(QString, next);
    QFETCH(bool, changes);
    ServerRig rig;
    QVERIFY(rig.isReady());
    const QString match = anaAgainstBeto(rig);
    QVERIFY(makeMoves(rig, match, moves, QStringLiteral("0,1,1")));
    // After 8 moves no entry is due, so the size check keeps the index inside the list. The reply
    // is ignored on purpose: after 1 move, for example, round 1 already has its category and this
    // second choice is refused without harm to the case.
    if (categoryFirst && moves < moveOrder.size())
        Play::category(rig.client(), match, moveOrder.at(moves).second, QStringLiteral("Sport"));
    const QString dump = rig.file().dump();
    const ServerAnswer answer = rig.client().post(QStringLiteral("updateGame"), {{QStringLiteral("gameid"), id == QLatin1String("the match") ? match : id},
                                                                                {QStringLiteral("runde"), runde}, {QStringLiteral("erg"), erg},
                                                                                {QStringLiteral("gegner"), gegner}, {QStringLiteral("username"), player},
                                                                                {QStringLiteral("version"), QStringLiteral("zwei")}});
    // An empty next stands for a refusal, which must also leave the stored data as it was.
    if (next.isEmpty()) {
        checkNotThere(answer, QStringLiteral("getGameStatus"));
        QCOMPARE(rig.file().dump(), dump);
        return;
    }
    // The side is worked out without regard to case because a row may send "aNA". The expected
    // opponent, the column and the second reader below all depend on it.
    const bool isA = player.compare(ana, Qt::CaseInsensitive) == 0;
    checkRecord(answer, QStringLiteral("getGameStatus"), match, isA ? beto : ana, next);
    // mRunde holds the reader's own result for a round and gRunde the other player's. Here the
    // uploader reads its own; at the end the opponent must find the same text under gRunde.
    QCOMPARE(answer.text(QStringLiteral("getGameStatus"), QStringLiteral("mRunde") + runde), erg);
    if (!changes) {
        QCOMPARE(rig.file().dump(), dump);
        return;
    }
    // Results are stored in one column per side and round: Ana's round 1 is in a1, Beto's round 2
    // in b2. A column name cannot be bound as a value, so it is put into the query text, while the
    // match id is bound.
    QCOMPARE(rig.file().value(QStringLiteral("SELECT %1%2 FROM matches WHERE id = ?").arg(isA ? QLatin1Char('a') : QLatin1Char('b')).arg(runde), {match}).toString(),
             erg);
    QCOMPARE(rig.file().value(QStringLiteral("SELECT finished FROM matches WHERE id = ?"), {match}).toInt(), next == QLatin1String("finish") ? 1 : 0);
    // The opponent reads it too.
    QCOMPARE(Play::game(rig.client(), match, isA ? beto : ana).text(QStringLiteral("getgame"), QStringLiteral("gRunde") + runde), erg);
}

void TestServerMatch::givingUp_data()
{
    QTest::addColumn<int>("moves");
    QTest::addColumn<QString>("quitter");
    QTest::addColumn<QString>("gegner");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("accepted");
    // The two scores are compared only in accepted rows. A refused row is held to an unchanged
    // database instead, whatever its numbers say.
    QTest::addColumn<int>("pointsA");
    QTest::addColumn<int>("pointsB");
    const QString theMatch = QStringLiteral("the match");
    // Every move solves two words; the one who gives up loses 24 points.
    QTest::newRow("A on its move") << 0 << ana << beto << theMatch << true << -24 << 0;
    // Ana has made one move worth 2 words, so she ends with 2 - 24 = -22 and Beto keeps his 0. A
    // score may go below zero.
    QTest::newRow("A after scoring") << 1 << ana << beto << theMatch << true << 2 - 24 << 0;
    // The three moves are Ana's round 1 and Beto's rounds 1 and 2, which gives 2 against 4. Beto
    // may give up although Ana is to move, and ends with 4 - 24 = -20.
    QTest::newRow("B while A is to move") << 3 << beto << ana << theMatch << true << 2 << 4 - 24;
    QTest::newRow("B on its move") << 1 << beto << ana << theMatch << true << 2 << -24;
    QTest::newRow("names in another case") << 1 << QStringLiteral("BETO") << QStringLiteral("ana") << theMatch << true << 2 << -24;
    QTest::newRow("another opponent") << 1 << beto << carla << theMatch << false << 0 << 0;
    QTest::newRow("not the caller's match") << 1 << carla << ana << theMatch << false << 0 << 0;
    QTest::newRow("unknown match") << 1 << beto << ana << QStringLiteral("0123456789abcdefghij") << false << 0 << 0;
    QTest::newRow("after the end") << 8 << beto << ana << theMatch << false << 8 << 8;
}

// Checks giving up from three sides: the reply, the stored row, and what both players can still
// do. After 0 or 3 moves it would be Ana's turn, so the refusal of her closing move there comes
// from the match being over and not from the order of play.
void TestServerMatch::givingUp()
{
    QFETCH(int, moves);
    QFETCH(QString, quitter);
    QFETCH(QString, gegner);
    QFETCH(QString, id);
    QFETCH(bool, accepted);
    QFETCH(int, pointsA);
    QFETCH(int, pointsB);
    ServerRig rig;
    QVERIFY(rig.isReady());
    const QString match = anaAgainstBeto(rig);
    QVERIFY(makeMoves(rig, match, moves, QStringLiteral("1,1,0")));
    const QString dump = rig.file().dump();
    const ServerAnswer answer = rig.client().post(QStringLiteral("spielAufgeben"), {{QStringLiteral("aufgeber"), quitter},
                                                                                   {QStringLiteral("gameid"), id == QLatin1String("the match") ? match : id},
                                                                                   {QStringLiteral("gegner"), gegner}});
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.text(QStringLiteral("aufgeben"), QStringLiteral("success")), QStringLiteral("true"));
    QCOMPARE(answer.text(QStringLiteral("aufgeben"), QStringLiteral("vorhanden")), accepted ? QStringLiteral("ja") : QStringLiteral("nein"));
    if (!accepted)
        QCOMPARE(rig.file().dump(), dump);
    // Joining the columns lets one comparison cover the whole outcome. When Ana gives up after one
    // move, the row must read "1|A|-22|0": finished, given up by side A, then the points of A and
    // B.
    const QVariantList row = rig.file().column(QStringLiteral("SELECT finished || '|' || quitter || '|' || points_a || '|' || points_b FROM matches WHERE id = ?"), {match});
    const QString side = quitter.compare(ana, Qt::CaseInsensitive) == 0 ? QStringLiteral("A") : QStringLiteral("B");
    if (accepted)
        QCOMPARE(row, QVariantList{QStringLiteral("1|%1|%2|%3").arg(side).arg(pointsA).arg(pointsB)});
    for (const QString &player : {ana, beto}) {
        const QString next = Play::game(rig.client(), match, player).text(QStringLiteral("getgame"), QStringLiteral("next"));
        // Both players must see the end, and only when there is one: through an accepted giving
        // up, or because all 8 moves had been made before the request.
        QCOMPARE(next == QLatin1String("finish"), accepted || moves == 8);
    }
    // Nothing more is taken in a match given up.
    if (accepted)
        QCOMPARE(Play::move(rig.client(), match, ana, beto, moves < 8 ? moveOrder.at(moves).second : 4, QStringLiteral("1,1,1"))
                     .text(QStringLiteral("getGameStatus"), QStringLiteral("vorhanden")),
                 QStringLiteral("nein"));
}

// Builds a list whose expected order differs from the order of creation, so that sorting by turn
// and by time can be told apart. The clock is advanced between the steps because matches and
// challenges with equal times would leave the order open.
void TestServerMatch::menuListsTheMatches()
{
    ServerRig rig;
    QVERIFY(rig.isReady());
    const QString dario = QStringLiteral("Dario");
    const QString emil = QStringLiteral("Emil");
    rig.addPlayers({ana, beto, carla, dario, emil});
    GameClient &client = rig.client();
    // Each match moved a minute after the one before.
    const QString withBeto = Play::challengeAccepted(client, ana, beto);
    rig.advance(60000);
    const QString withCarla = Play::challengeAccepted(client, ana, carla);
    // Ana's move passes the turn to Carla, so this match belongs to the second group although it
    // is newer than the one with Beto.
    QCOMPARE(Play::move(client, withCarla, ana, carla, 1, QStringLiteral("1,0,0")).text(QStringLiteral("getGameStatus"), QStringLiteral("vorhanden")), QStringLiteral("ja"));
    rig.advance(60000);
    // Dario is the challenger and so opens the match: Ana waits here without anyone having moved.
    const QString withDario = Play::challengeAccepted(client, dario, ana);
    rig.advance(60000);
    const QString withEmil = Play::challengeAccepted(client, emil, ana);
    // Emil challenged and has played, so Ana is to move. This makes his match the newest in her
    // first group.
    QCOMPARE(Play::move(client, withEmil, emil, ana, 1, QStringLiteral("1,0,0")).text(QStringLiteral("getGameStatus"), QStringLiteral("vorhanden")), QStringLiteral("ja"));
    rig.advance(60000);
    // A match Hugo gave up, and two challenges waiting for Ana.
    rig.addPlayers({QStringLiteral("Fede"), QStringLiteral("Gala"), QStringLiteral("Hugo")});
    const QString withHugo = Play::challengeAccepted(client, QStringLiteral("Hugo"), ana);
    QCOMPARE(client.post(QStringLiteral("spielAufgeben"), {{QStringLiteral("aufgeber"), QStringLiteral("Hugo")}, {QStringLiteral("gameid"), withHugo},
                                                          {QStringLiteral("gegner"), ana}})
                 .text(QStringLiteral("aufgeben"), QStringLiteral("vorhanden")),
             QStringLiteral("ja"));
    rig.advance(1000);
    // The field ich names the challenger and gegner the one challenged. "gala" is sent in lower
    // case, yet the menu below must list her as "Gala".
    QCOMPARE(client.post(QStringLiteral("requestGame"), {{QStringLiteral("gegner"), ana}, {QStringLiteral("ich"), QStringLiteral("gala")}})
                 .text(QStringLiteral("reqGame"), QStringLiteral("msg")),
             QStringLiteral("erstellt"));
    rig.advance(1000);
    QCOMPARE(client.post(QStringLiteral("requestGame"), {{QStringLiteral("gegner"), ana}, {QStringLiteral("ich"), QStringLiteral("Fede")}})
                 .text(QStringLiteral("reqGame"), QStringLiteral("msg")),
             QStringLiteral("erstellt"));

    const ServerAnswer menu = client.post(QStringLiteral("offenePartien"), {{QStringLiteral("username"), QStringLiteral("ANA")}, {QStringLiteral("deviceid"), QStringLiteral("phone-9")}});
    QCOMPARE(menu.status, 200);
    QVERIFY(menu.onlyTexts());
    QStringList ids;
    QStringList nexts;
    for (const QJsonValue &element : menu.elements(QStringLiteral("openGames"))) {
        ids.append(element.toObject().value(QStringLiteral("gameId")).toString());
        nexts.append(element.toObject().value(QStringLiteral("next")).toString());
        QCOMPARE(element.toObject().value(QStringLiteral("vorhanden")).toString(), QStringLiteral("ja"));
    }
    // Ana's moves first, then the others', each the most recently moved first.
    QCOMPARE(ids, (QStringList{withEmil, withBeto, withDario, withCarla}));
    QCOMPARE(nexts, (QStringList{QStringLiteral("ich"), QStringLiteral("ich"), QStringLiteral("gegner"), QStringLiteral("gegner")}));
    QCOMPARE(menu.text(QStringLiteral("openGames"), QStringLiteral("success")), QStringLiteral("true"));
    QCOMPARE(menu.text(QStringLiteral("openGames"), QStringLiteral("request")), QStringLiteral("openGames"));
    QCOMPARE(menu.text(QStringLiteral("openRequests"), QStringLiteral("vorhanden")), QStringLiteral("ja"));
    // Challenges run the other way from matches: Gala's, sent a second before Fede's, comes first.
    QCOMPARE(menu.texts(QStringLiteral("openRequests"), QStringLiteral("reqGegner")), (QStringList{QStringLiteral("Gala"), QStringLiteral("Fede")}));
    // One match has ended for Ana, the one Hugo gave up. The two waiting challenges do not add to
    // this count.
    QCOMPARE(menu.text(QStringLiteral("openRequests"), QStringLiteral("newsCount")), QStringLiteral("1"));
    // The menu request also stores the device it came from. The user is found by the lower-case
    // key although the request said "ANA".
    QCOMPARE(rig.file().value(QStringLiteral("SELECT device FROM users WHERE key = 'ana'")).toString(), QStringLiteral("phone-9"));

    // A player with nothing under way.
    const ServerAnswer empty = client.post(QStringLiteral("offenePartien"), {{QStringLiteral("username"), QStringLiteral("Fede")}});
    // Fede has a challenge out to Ana, but the menu lists only those a player has received, so
    // both of his lists are empty.
    QCOMPARE(empty.text(QStringLiteral("openGames"), QStringLiteral("vorhanden")), QStringLiteral("nein"));
    QCOMPARE(empty.text(QStringLiteral("openRequests"), QStringLiteral("vorhanden")), QStringLiteral("nein"));
    QCOMPARE(empty.text(QStringLiteral("openRequests"), QStringLiteral("newsCount")), QStringLiteral("0"));
    // Nobody.
    const ServerAnswer nobody = client.post(QStringLiteral("offenePartien"), {{QStringLiteral("username"), QStringLiteral("Nadie")}});
    // An unknown player gets success "false" here, unlike in the match requests, where the same
    // name is answered with success "true" and vorhanden "nein".
    QCOMPARE(nobody.text(QStringLiteral("openGames"), QStringLiteral("success")), QStringLiteral("false"));
    QCOMPARE(nobody.text(QStringLiteral("openRequests"), QStringLiteral("success")), QStringLiteral("false"));
}

void TestServerMatch::aWholeMatch()
{
    ServerRig rig;
    QVERIFY(rig.isReady());
    const QString id = anaAgainstBeto(rig);
    QVERIFY(!id.isEmpty());
    GameClient &client = rig.client();
    // Each opener picks its own category; the results give Beto the match by one word.
    const QStringList categories = {QStringLiteral("Tiere"), QStringLiteral("Laender"), QStringLiteral("Filme"), QStringLiteral("Sport")};
    const QStringList keys = {QStringLiteral("tiere"), QStringLiteral("laender"), QStringLiteral("film"), QStringLiteral("sport")};
    // The solved words add up to 3 + 1 + 2 + 0 = 6 for Ana and 1 + 2 + 2 + 2 = 7 for Beto. The
    // scores and statistics at the end rest on these sums, so a change here has to be carried
    // through to them.
    const QStringList resultsA = {QStringLiteral("1,1,1"), QStringLiteral("1,0,0"), QStringLiteral("0,1,1"), QStringLiteral("0,0,0")};
    const QStringList resultsB = {QStringLiteral("0,0,1"), QStringLiteral("1,1,0"), QStringLiteral("1,0,1"), QStringLiteral("1,1,0")};
    QSet<QString> words;
    for (int i = 0; i < moveOrder.size(); ++i) {
        const auto &[player, round] = moveOrder.at(i);
        const QString &erg = player == ana ? resultsA.at(round - 1) : resultsB.at(round - 1);
        const ServerAnswer before = Play::game(client, id, player);
        QCOMPARE(before.text(QStringLiteral("getgame"), QStringLiteral("next")), QStringLiteral("ich"));
        QCOMPARE(Play::game(client, id, opponentOf(player)).text(QStringLiteral("getgame"), QStringLiteral("next")), QStringLiteral("gegner"));
        // The category is empty only for the first of a round's two moves. The second player finds
        // it set and goes straight to the upload.
        if (before.text(QStringLiteral("getgame"), QStringLiteral("r%1cat").arg(round)).isEmpty()) {
            // Only the round's opener finds it without a category.
            QCOMPARE(player, (round % 2 == 1 ? ana : beto));
            const ServerAnswer chosen = Play::category(client, id, round, categories.at(round - 1));
            QCOMPARE(chosen.text(QStringLiteral("setCat"), QStringLiteral("cat")), keys.at(round - 1));
            for (const QString &word : chosen.text(QStringLiteral("setCat"), QStringLiteral("words")).split(QLatin1Char(',')))
                words.insert(word.toLower());
        }
        rig.advance(1000);
        QCOMPARE(Play::upload(client, id, player, opponentOf(player), round, erg).text(QStringLiteral("getGameStatus"), QStringLiteral("vorhanden")),
                 QStringLiteral("ja"));
        // Both sides read the round: the player as its own, the opponent as the other's.
        QCOMPARE(Play::game(client, id, player).text(QStringLiteral("getgame"), QStringLiteral("mRunde%1").arg(round)), erg);
        const ServerAnswer other = Play::game(client, id, opponentOf(player));
        QCOMPARE(other.text(QStringLiteral("getgame"), QStringLiteral("gRunde%1").arg(round)), erg);
        QCOMPARE(other.text(QStringLiteral("getgame"), QStringLiteral("r%1cat").arg(round)), keys.at(round - 1));
    }
    // Four rounds of three words make 12 only if no word came up twice in the match, upper and
    // lower case counting as the same.
    QCOMPARE(words.size(), 12);
    for (const QString &player : {ana, beto}) {
        const ServerAnswer game = Play::game(client, id, player);
        QCOMPARE(game.text(QStringLiteral("getgame"), QStringLiteral("next")), QStringLiteral("finish"));
        for (int r = 1; r <= 4; ++r)
            QCOMPARE(game.text(QStringLiteral("getgame"), QStringLiteral("mRunde%1").arg(r)), (player == ana ? resultsA : resultsB).at(r - 1));
        // Off the menu, on the finished list, with the points of each side.
        const ServerAnswer menu = client.post(QStringLiteral("offenePartien"), {{QStringLiteral("username"), player}});
        QCOMPARE(menu.text(QStringLiteral("openGames"), QStringLiteral("vorhanden")), QStringLiteral("nein"));
        QCOMPARE(menu.text(QStringLiteral("openRequests"), QStringLiteral("newsCount")), QStringLiteral("1"));
        // The finished matches arrive under openGames as well, the same array name the menu uses
        // for those under way.
        const ServerAnswer finished = client.post(QStringLiteral("beendetePartien"), {{QStringLiteral("username"), player}});
        QCOMPARE(finished.text(QStringLiteral("openGames"), QStringLiteral("gameId")), id);
        QCOMPARE(finished.text(QStringLiteral("openGames"), QStringLiteral("myscore")), player == ana ? QStringLiteral("6") : QStringLiteral("7"));
        QCOMPARE(finished.text(QStringLiteral("openGames"), QStringLiteral("gegscore")), player == ana ? QStringLiteral("7") : QStringLiteral("6"));
        const ServerAnswer stats = client.post(QStringLiteral("getStatistic"), {{QStringLiteral("username"), player}});
        QCOMPARE(stats.text(QStringLiteral("getStats"), QStringLiteral("won")), player == ana ? QStringLiteral("0") : QStringLiteral("1"));
        QCOMPARE(stats.text(QStringLiteral("getStats"), QStringLiteral("lost")), player == ana ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // The clock moves a second before each upload and not after the last, so the stored end of the
    // match must equal the present time exactly.
    QCOMPARE(rig.file().value(QStringLiteral("SELECT finished_at FROM matches WHERE id = ?"), {id}).toLongLong(), rig.now());
    // Giving up after the end changes nothing.
    QCOMPARE(client.post(QStringLiteral("spielAufgeben"), {{QStringLiteral("aufgeber"), ana}, {QStringLiteral("gameid"), id}, {QStringLiteral("gegner"), beto}})
                 .text(QStringLiteral("aufgeben"), QStringLiteral("vorhanden")),
             QStringLiteral("nein"));
}

// Supplies a main() with an application object but no GUI, so the tests need no display. The moc
// file is included below because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestServerMatch)
#include "tst_server_match.moc"
