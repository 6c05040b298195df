/*
 * Seeds a server with matches of known scores and checks what it reports about them through the
 * replies to its scripts. finished() writes one ended match through the rig's store, and league()
 * builds from it the set of players and matches that most expected figures are worked out from.
 * askLeague() wraps that in a rig used for one request, while tests that need several replies or a
 * moving clock keep their own ServerRig. checkStatus() covers the fields the replies have in
 * common, and each test then compares the rows. Changing a score in league() therefore changes the
 * expected values of several data tables at once.
 */
#include "support/ServerRig.h"

#include <QTest>

// The figures over finished matches, over HTTP: the list of matches finished in the last day,
// the statistics, the three highscore lists and the comparison with each friend.
class TestServerFigures final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void finishedInTheLastDay_data();
    void finishedInTheLastDay();
    void finishedListFromEachSide();
    void statistics_data();
    void statistics();
    void highscores_data();
    void highscores();
    void highscoresHoldTheBestHundred();
    void friendsHighscore_data();
    void friendsHighscore();
    void comparisonWithEachFriend_data();
    void comparisonWithEachFriend();
};

namespace {
// Spelled as the replies are expected to show them. finished() lowers them for the match record,
// so a reply that gives back "Ana" cannot have taken the name from the match alone.
const QString ana = QStringLiteral("Ana");
const QString beto = QStringLiteral("Beto");
const QString carla = QStringLiteral("Carla");
const QString dario = QStringLiteral("Dario");
// The product is computed in int before it is widened: 86,400,000 fits, but a span of 25 days
// written the same way would overflow.
constexpr qint64 dayMs = 24 * 3600 * 1000;

// Rounds solving `points` words in all, the first rounds first.
std::array<QString, Match::rounds> resultsFor(int points)
{
    std::array<QString, Match::rounds> rounds;
    for (int r = 0; r < Match::rounds; ++r) {
        // Each round takes up to three of the points that earlier rounds left over. With 7 points,
        // round 0 has 7 and is capped to 3, round 1 has 4 and is capped to 3, round 2 has 1, and
        // later rounds go negative and are raised to 0: "1,1,1", "1,1,1", "1,0,0", then "0,0,0".
        // Points beyond three per round are dropped without notice, so a caller must stay within 3
        // * Match::rounds.
        const int solved = qBound(0, points - 3 * r, 3);
        QStringList words;
        for (int w = 0; w < 3; ++w)
            words.append(w < solved ? QStringLiteral("1") : QStringLiteral("0"));
        rounds[r] = words.join(QLatin1Char(','));
    }
    return rounds;
}

// A match between `a` (A) and `b` played to its end at `finishedAt`, each solving that many
// words, or ended there by `quitter` giving up; written straight into the store.
QString finished(ServerRig &rig, const QString &a, const QString &b, int solvedA, int solvedB, qint64 finishedAt, std::optional<Match::Side> quitter = {})
{
    Match match;
    // The id is built from both names and the finishing time, so two matches of the same pair in
    // the same order need different times to get different ids.
    match.id = QStringLiteral("done-%1-%2-%3").arg(a, b).arg(finishedAt);
    match.playerA = a.toLower();
    match.playerB = b.toLower();
    // Every round gets a category and words, even when a player gave up, so the quitter's matches
    // differ from the others only in the quitter field.
    for (int r = 0; r < Match::rounds; ++r) {
        match.category[r] = QStringLiteral("tiere");
        match.words[r] = QStringLiteral("a%1,b%1,c%1").arg(r);
    }
    match.resultsA = resultsFor(solvedA);
    match.resultsB = resultsFor(solvedB);
    match.quitter = quitter;
    match.finished = true;
    rig.write([&](Store &store) {
        store.insertMatch(match, finishedAt, std::nullopt);
        store.updateMatch(match, finishedAt, std::nullopt);
    });
    return match.id;
}

// The same players and matches for the statistics and the lists:
//   Ana 7 : Beto 5, Ana 4 : Carla 4, Beto (gave up with 9: -15) : Carla 3, Carla 6 : Ana 2 three
//   days ago; Ana and Beto play one more; Dario has played nothing. Beto is Ana's friend in
//   the game, Carla on the social network.
void league(ServerRig &rig)
{
    // The two social accounts name each other's id, 11 and 33, so this friendship can be found
    // from either side. It is separate from the game friendship stored at the end.
    rig.addSocialPlayer(ana, QStringLiteral("11"), QStringLiteral("Ana F"), QStringLiteral("[\"33\"]"));
    rig.addSocialPlayer(carla, QStringLiteral("33"), QStringLiteral("Carla F"), QStringLiteral("[\"11\"]"));
    rig.addPlayers({beto, dario});
    // Read once, so that the offsets below fix the order of the matches whatever time the writes
    // take. The three recent ones lie a second apart, which makes "latest first" a definite order.
    const qint64 now = rig.now();
    finished(rig, ana, beto, 7, 5, now - 3000);
    finished(rig, ana, carla, 4, 4, now - 2000);
    // Beto is passed first and so plays side A, which is the side marked as giving up. Carla wins
    // this match with 3 words against his 9.
    finished(rig, beto, carla, 9, 3, now - 1000, Match::Side::A);
    // Outside the one-day list but inside the totals: it brings Ana to 7 + 4 + 2 = 13 points and
    // Carla to 4 + 3 + 6 = 13, the tie that the ranking tests rely on.
    finished(rig, carla, ana, 6, 2, now - 3 * dayMs);
    // Still open, so it must not show up in any figure: Ana stays at 3 matches and Beto at 2.
    rig.insertMatch(ana, beto);
    rig.write([&](Store &store) { store.addFriends(QStringLiteral("ana"), QStringLiteral("beto"), now); });
}

ServerAnswer ask(ServerRig &rig, const QString &script, const QString &player)
{
    return rig.client().post(script, {{QStringLiteral("username"), player}});
}

// What `script` answers `player` over the league, on a server of its own.
ServerAnswer askLeague(const QString &script, const QString &player)
{
    ServerRig rig;
    // QVERIFY cannot be used in a function that returns a value, since it expands to a bare
    // return. A rig that is not ready gives a default answer instead, which is left to the
    // caller's checks.
    if (!rig.isReady())
        return {};
    league(rig);
    return ask(rig, script, player);
}

// The status every figure reply carries: served, and whether there is anything to show.
void checkStatus(const ServerAnswer &answer, const QString &array, bool there)
{
    // A failing check here leaves only this helper, not the test that called it. A caller that
    // must not go on after a failure has to ask QTest::currentTestFailed() itself.
    QCOMPARE(answer.status, 200);
    QVERIFY(answer.onlyTexts());
    QCOMPARE(answer.text(array, QStringLiteral("success")), QStringLiteral("true"));
    // The reply repeats the name of its own array in "request", so one argument serves for both.
    QCOMPARE(answer.text(array, QStringLiteral("request")), array);
    QCOMPARE(answer.text(array, QStringLiteral("vorhanden")), there ? QStringLiteral("ja") : QStringLiteral("nein"));
}
}

void TestServerFigures::finishedInTheLastDay_data()
{
    QTest::addColumn<qint64>("ageMs");
    QTest::addColumn<bool>("listed");
    // The casts are needed because QTest compares the type of each streamed value with its
    // column's, and a plain int does not match qint64. The dayMs rows are qint64 already.
    QTest::newRow("just now") << qint64(0) << true;
    QTest::newRow("an hour ago") << qint64(3600 * 1000) << true;
    // These three rows pin the limit to the millisecond: an age of exactly one day is still
    // listed, one millisecond more is not.
    QTest::newRow("a day less a millisecond") << dayMs - 1 << true;
    QTest::newRow("a day") << dayMs << true;
    QTest::newRow("a day and a millisecond") << dayMs + 1 << false;
    QTest::newRow("three days") << 3 * dayMs << false;
}

void TestServerFigures::finishedInTheLastDay()
{
    QFETCH(qint64, ageMs);
    QFETCH(bool, listed);
    ServerRig rig;
    QVERIFY(rig.isReady());
    rig.addPlayers({ana, beto});
    // Finished at the rig's present time and then aged by moving the clock, so the match itself is
    // the same in every row and only the moment of asking differs.
    const QString id = finished(rig, ana, beto, 5, 4, rig.now());
    rig.advance(ageMs);
    const ServerAnswer list = ask(rig, QStringLiteral("beendetePartien"), ana);
    checkStatus(list, QStringLiteral("openGames"), listed);
    QCOMPARE(list.text(QStringLiteral("openGames"), QStringLiteral("gameId")), listed ? id : QString());
    // The menu's badge counts the same day.
    QCOMPARE(ask(rig, QStringLiteral("offenePartien"), ana).text(QStringLiteral("openRequests"), QStringLiteral("newsCount")),
             listed ? QStringLiteral("1") : QStringLiteral("0"));
    // Older matches still count in the statistics.
    QCOMPARE(ask(rig, QStringLiteral("getStatistic"), ana).text(QStringLiteral("getStats"), QStringLiteral("spiele")), QStringLiteral("1"));
}

void TestServerFigures::finishedListFromEachSide()
{
    ServerRig rig;
    QVERIFY(rig.isReady());
    league(rig);
    // Asked in capitals although the player was added as "Ana": the name must be matched without
    // regard to case.
    const ServerAnswer anas = ask(rig, QStringLiteral("beendetePartien"), QStringLiteral("ANA"));
    QStringList rows;
    for (const QJsonValue &element : anas.elements(QStringLiteral("openGames"))) {
        const QJsonObject o = element.toObject();
        QCOMPARE(o.value(QStringLiteral("next")).toString(), QStringLiteral("finish"));
        QCOMPARE(o.value(QStringLiteral("vorhanden")).toString(), QStringLiteral("ja"));
        rows.append(o.value(QStringLiteral("gegner")).toString() + QLatin1Char(' ') + o.value(QStringLiteral("myscore")).toString() + QLatin1Char(':')
                    + o.value(QStringLiteral("gegscore")).toString());
    }
    // The latest first; the match of three days ago is not in the list.
    QCOMPARE(rows, (QStringList{QStringLiteral("Carla 4:4"), QStringLiteral("Beto 7:5")}));
    // The first row is the 4:4 against Carla. Four words fill the first round and leave one for
    // the second, hence "1,1,1" and "1,0,0".
    QCOMPARE(anas.first(QStringLiteral("openGames")).value(QStringLiteral("mRunde1")).toString(), QStringLiteral("1,1,1"));
    QCOMPARE(anas.first(QStringLiteral("openGames")).value(QStringLiteral("gRunde2")).toString(), QStringLiteral("1,0,0"));
    // The one who gave up loses 24 points; the other keeps their words.
    const ServerAnswer betos = ask(rig, QStringLiteral("beendetePartien"), beto);
    // Beto's latest match is the one he gave up, so it comes first. His score there is 9 - 24 =
    // -15.
    QCOMPARE(betos.text(QStringLiteral("openGames"), QStringLiteral("gegner")), carla);
    QCOMPARE(betos.text(QStringLiteral("openGames"), QStringLiteral("myscore")), QStringLiteral("-15"));
    QCOMPARE(betos.text(QStringLiteral("openGames"), QStringLiteral("gegscore")), QStringLiteral("3"));
    QCOMPARE(betos.elements(QStringLiteral("openGames")).size(), 2);
    QCOMPARE(ask(rig, QStringLiteral("beendetePartien"), dario).text(QStringLiteral("openGames"), QStringLiteral("vorhanden")), QStringLiteral("nein"));
    // An unknown player gets success "false" from this script. The statistics and friend scripts
    // differ: there checkStatus() expects success "true" with vorhanden "nein".
    QCOMPARE(ask(rig, QStringLiteral("beendetePartien"), QStringLiteral("Nadie")).text(QStringLiteral("openGames"), QStringLiteral("success")),
             QStringLiteral("false"));
}

void TestServerFigures::statistics_data()
{
    QTest::addColumn<QString>("player");
    // spiele, score, won, draw, lost, langrank; empty for "not there"
    QTest::addColumn<QStringList>("figures");
    // One win (7:5), one draw (4:4) and one loss (2:6). Carla has the same 13 points and both are
    // expected at rank 1.
    QTest::newRow("Ana") << ana << QStringList{QStringLiteral("3"), QStringLiteral("13"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")};
    QTest::newRow("Carla, as many points") << carla
                                           << QStringList{QStringLiteral("3"), QStringLiteral("13"), QStringLiteral("2"), QStringLiteral("1"),
                                                          QStringLiteral("0"), QStringLiteral("1")};
    // 5 points from the lost match and -15 from the one given up make -10. Two players have more,
    // so the rank is 3; Dario's 0 is higher too but does not push Beto down to 4, as he has played
    // nothing.
    QTest::newRow("Beto, gave one up") << QStringLiteral("beto")
                                       << QStringList{QStringLiteral("2"), QStringLiteral("-10"), QStringLiteral("0"), QStringLiteral("0"),
                                                      QStringLiteral("2"), QStringLiteral("3")};
    // A known player without matches still gets figures, all zero, and a rank: two players have
    // more than 0 points, so it is 3.
    QTest::newRow("Dario, nothing played") << dario
                                           << QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                                          QStringLiteral("0"), QStringLiteral("3")};
    QTest::newRow("unknown player") << QStringLiteral("Nadie") << QStringList();
}

void TestServerFigures::statistics()
{
    QFETCH(QString, player);
    QFETCH(QStringList, figures);
    const ServerAnswer answer = askLeague(QStringLiteral("getStatistic"), player);
    checkStatus(answer, QStringLiteral("getStats"), !figures.isEmpty());
    // Without this, a failed status check would be followed by a second, misleading failure on the
    // figures. An empty list means the player is unknown and there is nothing further to compare.
    if (QTest::currentTestFailed() || figures.isEmpty())
        return;
    QStringList got;
    for (const char *key : {"spiele", "score", "won", "draw", "lost", "langrank"})
        got.append(answer.text(QStringLiteral("getStats"), QString::fromLatin1(key)));
    QCOMPARE(got, figures);
}

void TestServerFigures::highscores_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("played");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("scores");
    // Dario is registered in the league but absent here, since only players with a finished match
    // are listed. Ana and Carla are equal in both lists, and their order is part of what is
    // checked.
    QTest::newRow("points") << QStringLiteral("getHighscore") << true << QStringList{ana, carla, beto}
                            << QStringList{QStringLiteral("13"), QStringLiteral("13"), QStringLiteral("-10")};
    QTest::newRow("matches") << QStringLiteral("getHighscoreSpiele") << true << QStringList{ana, carla, beto}
                             << QStringList{QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("2")};
    QTest::newRow("points, nothing played") << QStringLiteral("getHighscore") << false << QStringList() << QStringList();
    QTest::newRow("matches, nothing played") << QStringLiteral("getHighscoreSpiele") << false << QStringList() << QStringList();
}

void TestServerFigures::highscores()
{
    QFETCH(QString, script);
    QFETCH(bool, played);
    QFETCH(QStringList, names);
    QFETCH(QStringList, scores);
    ServerRig rig;
    QVERIFY(rig.isReady());
    if (played)
        league(rig);
    else
        rig.addPlayers({ana});
    // Without the league, Ana is registered but has no match, so the reply must say "nein" and
    // carry no names or scores.
    const ServerAnswer answer = ask(rig, script, ana);
    checkStatus(answer, QStringLiteral("getEHighsc"), played);
    QCOMPARE(answer.texts(QStringLiteral("getEHighsc"), QStringLiteral("username")), names);
    QCOMPARE(answer.texts(QStringLiteral("getEHighsc"), QStringLiteral("score")), scores);
}

void TestServerFigures::highscoresHoldTheBestHundred()
{
    ServerRig rig;
    QVERIFY(rig.isReady());
    // 101 players, one match each against Rival, who solves nothing; the first of them neither.
    const QStringList players = ServerRig::names(QStringLiteral("p"), 101);
    rig.addPlayers(players + QStringList{QStringLiteral("Rival")});
    // The scores run from 1 to 12 and start again: index 11 gives 12, index 12 gives 1. Index 0 is
    // set to 0 apart from that cycle, so exactly 100 players have points. All matches may share
    // one finishing time because the differing player names keep their ids apart.
    for (int i = 0; i < players.size(); ++i)
        finished(rig, players.at(i), QStringLiteral("Rival"), i == 0 ? 0 : 1 + i % 12, 0, rig.now());
    // Ana is not registered on this rig; the list must be served to her all the same.
    const ServerAnswer points = ask(rig, QStringLiteral("getHighscore"), ana);
    const QStringList names = points.texts(QStringLiteral("getEHighsc"), QStringLiteral("username"));
    const QStringList scores = points.texts(QStringLiteral("getEHighsc"), QStringLiteral("score"));
    QCOMPARE(names.size(), 100);
    QCOMPARE(scores.size(), 100);
    // Of the 102 players, p1 and Rival are the two with 0 points, so they are the ones the limit
    // of 100 must leave out.
    QVERIFY(!names.contains(QStringLiteral("p1")));
    QVERIFY(!names.contains(QStringLiteral("Rival")));
    QCOMPARE(scores.first(), QStringLiteral("12"));
    for (qsizetype i = 1; i < scores.size(); ++i)
        QVERIFY(scores.at(i - 1).toInt() >= scores.at(i).toInt());
    const ServerAnswer matches = ask(rig, QStringLiteral("getHighscoreSpiele"), ana);
    QCOMPARE(matches.texts(QStringLiteral("getEHighsc"), QStringLiteral("username")).size(), 100);
    // Counted by matches the order turns round: Rival leads with 101, and the other 99 places go
    // to players with one match each.
    QCOMPARE(matches.texts(QStringLiteral("getEHighsc"), QStringLiteral("username")).first(), QStringLiteral("Rival"));
    QCOMPARE(matches.texts(QStringLiteral("getEHighsc"), QStringLiteral("score")).first(), QStringLiteral("101"));
    QCOMPARE(matches.texts(QStringLiteral("getEHighsc"), QStringLiteral("score")).last(), QStringLiteral("1"));
}

void TestServerFigures::friendsHighscore_data()
{
    QTest::addColumn<QString>("player");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("scores");
    // Ana stands before Carla on the same points: the player comes first among equals.
    QTest::newRow("with friends of both kinds") << ana << QStringList{ana, carla, beto}
                                                << QStringList{QStringLiteral("13"), QStringLiteral("13"), QStringLiteral("-10")};
    // The friendship was stored once, with Ana named first, yet it must also count when Beto asks.
    // Carla is missing because she is no friend of his, though they have played each other.
    QTest::newRow("a game friend") << beto << QStringList{ana, beto} << QStringList{QStringLiteral("13"), QStringLiteral("-10")};
    // The tie at 13 falls the other way from Ana's row, because here Carla is the one asking.
    QTest::newRow("a social-network friend") << carla << QStringList{carla, ana} << QStringList{QStringLiteral("13"), QStringLiteral("13")};
    // The player's own row is there even without friends or matches, unlike in the general lists,
    // where Dario does not appear.
    QTest::newRow("no friend, nothing played") << dario << QStringList{dario} << QStringList{QStringLiteral("0")};
    QTest::newRow("unknown player") << QStringLiteral("Nadie") << QStringList() << QStringList();
}

void TestServerFigures::friendsHighscore()
{
    QFETCH(QString, player);
    QFETCH(QStringList, names);
    QFETCH(QStringList, scores);
    const ServerAnswer answer = askLeague(QStringLiteral("getFriendHighscore"), player);
    checkStatus(answer, QStringLiteral("getEHighsc"), !names.isEmpty());
    QCOMPARE(answer.texts(QStringLiteral("getEHighsc"), QStringLiteral("username")), names);
    QCOMPARE(answer.texts(QStringLiteral("getEHighsc"), QStringLiteral("score")), scores);
}

void TestServerFigures::comparisonWithEachFriend_data()
{
    QTest::addColumn<QString>("player");
    // Per friend: name, won, drawn, lost; empty for "not there".
    QTest::addColumn<QStringList>("erg");
    // Four entries per friend in one flat list: against Carla a draw (4:4) and a loss (2:6),
    // against Beto the 7:5 win. The open match with Beto adds nothing.
    QTest::newRow("Ana") << QStringLiteral("ana")
                         << QStringList{carla, QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("1"), beto, QStringLiteral("1"), QStringLiteral("0"),
                                        QStringLiteral("0")};
    // Her win over Beto is left out, since only friends are compared.
    QTest::newRow("Carla") << carla << QStringList{ana, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0")};
    QTest::newRow("Beto") << beto << QStringList{ana, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1")};
    QTest::newRow("no friend") << dario << QStringList();
    QTest::newRow("unknown player") << QStringLiteral("Nadie") << QStringList();
}

void TestServerFigures::comparisonWithEachFriend()
{
    QFETCH(QString, player);
    QFETCH(QStringList, erg);
    const ServerAnswer answer = askLeague(QStringLiteral("getFriendDetails"), player);
    checkStatus(answer, QStringLiteral("getFDetails"), !erg.isEmpty());
    // texts() yields the "erg" values in reply order, so this checks the order of the friends as
    // well as their counts.
    QCOMPARE(answer.texts(QStringLiteral("getFDetails"), QStringLiteral("erg")), erg);
}

QTEST_GUILESS_MAIN(TestServerFigures)
#include "tst_server_figures.moc"
