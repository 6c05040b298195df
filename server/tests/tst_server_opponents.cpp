/*
 * Runs the requests by which players find each other against a server started anew for each data
 * row, then checks both the answer and what the database holds. A test builds its starting
 * position partly by writing rows through the rig and partly by sending real requests, sends the
 * request under test, and compares the texts of the answer. Where a request must change nothing, a
 * dump of the database from just before it is compared with one from after it. Names travel in the
 * players' spelling, while the database keys are lower case, so many rows send a name in another
 * case. Setup steps run in a fixed order, because setup requests are subject to the same limits as
 * the tested ones.
 */
#include "game/Rules.h"
#include "support/Play.h"
#include "support/ServerRig.h"

#include <QTest>

// Finding an opponent over HTTP: challenges and their limits, accepting and declining, the
// random opponent, the player's own requests, and friends, in the game and on the social network.
class TestServerOpponents final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test finds the table of a test by its name: it calls x_data() first and then x() once per
    // row. A table whose name doesn't match its test is not used for it, so rename both together.
    void challenges_data();
    void challenges();
    void answeringAChallenge_data();
    void answeringAChallenge();
    void randomOpponent_data();
    void randomOpponent();
    void ownRequests();
    void withdrawingARequest_data();
    void withdrawingARequest();
    void addingFriends_data();
    void addingFriends();
    void searchingAPlayer_data();
    void searchingAPlayer();
    void friendsList();
    void deletingAFriend_data();
    void deletingAFriend();
    void socialNetworkFriends_data();
    void socialNetworkFriends();
};

namespace {
const QString ana = QStringLiteral("Ana");
const QString beto = QStringLiteral("Beto");
const QString carla = QStringLiteral("Carla");
const QString robot = QStringLiteral("Quibbot");
// Stands where an opponent's name would be when the request is for a random opponent: in the list
// of a player's own requests, and as "gegner" when such a request is withdrawn.
const QString randomMarker = QStringLiteral("987zufall234876");

// Sends the challenge as `from` and hands the answer back unchecked, so setup code can insist on
// "erstellt" while the tested call may expect a refusal. In the form "ich" is the challenger and
// "gegner" the one challenged.
ServerAnswer challenge(ServerRig &rig, const QString &from, const QString &to)
{
    return rig.client().post(QStringLiteral("requestGame"), {{QStringLiteral("gegner"), to}, {QStringLiteral("ich"), from}});
}

// The message tells three outcomes apart: "sfound" when a match was started, "gcreated" when the
// player is left waiting, "ihzvs" when the player has too much open already.
ServerAnswer askForRandom(ServerRig &rig, const QString &player)
{
    return rig.client().post(QStringLiteral("zufallSpiel"), {{QStringLiteral("ich"), player}});
}

// Takes a query that yields a single number. A result that cannot be read as a number comes out as
// 0, so an expected 0 is weaker proof than an expected 1. The values fill the question marks of
// the query in order.
qint64 count(ServerRig &rig, const QString &sql, const QVariantList &values = {})
{
    return rig.file().value(sql, values).toLongLong();
}

// `count` running matches of `player` against fresh opponents "<prefix>1"...
void runningMatches(ServerRig &rig, const QString &player, const QString &prefix, int count)
{
    // The matches are written straight into the database, so no limit stops them and 50 can be
    // reached at once. Each opponent is a new player, so two calls in one test need different
    // prefixes, such as "mine" and "theirs". Inside this function `count` is the parameter and
    // hides the helper of that name.
    const QStringList opponents = ServerRig::names(prefix, count);
    rig.addPlayers(opponents);
    for (const QString &opponent : opponents)
        rig.insertMatch(player, opponent);
}

// `count` friends of `player`, "<prefix>1"...
void friends(ServerRig &rig, const QString &player, const QString &prefix, int count)
{
    // Writes the friendships without asking the server, which would refuse the one after the
    // 200th. The store is given the lower-case keys, so both names are lowered here, while
    // addPlayers() gets them in their normal spelling.
    const QStringList names = ServerRig::names(prefix, count);
    rig.addPlayers(names);
    rig.write([&](Store &store) {
        for (const QString &name : names)
            store.addFriends(player.toLower(), name.toLower(), rig.now());
    });
}
}

// The values of a row must follow the order and types of the columns, since QFETCH in challenges()
// reads them by name and exact type.
void TestServerOpponents::challenges_data()
{
    QTest::addColumn<QString>("opponent");
    // What is there before: "running" or "finished" match with Beto, a challenge "sent" to Beto
    // or "received" from him, or "random" request waiting.
    QTest::addColumn<QStringList>("before");
    // These three numbers are added on top of what "before" sets up: a row with "random" and 49
    // running matches gives Ana 50 things open.
    QTest::addColumn<int>("myRunning");
    QTest::addColumn<int>("myChallenges");
    QTest::addColumn<int>("theirRunning");
    QTest::addColumn<bool>("robotOn");
    // An empty message stands for a request that fails outright, with success "false". A refusal
    // for a limit or a duplicate still counts as success "true" and is told by its code.
    QTest::addColumn<QString>("msg");
    // True where the robot takes the challenge by itself, so that a match exists when the answer
    // arrives and no challenge is left waiting.
    QTest::addColumn<bool>("matchAtOnce");
    const QStringList none;
    QTest::newRow("erstellt") << beto << none << 0 << 0 << 0 << true << QStringLiteral("erstellt") << false;
    QTest::newRow("the name in another case") << QStringLiteral("bETO") << none << 0 << 0 << 0 << true << QStringLiteral("erstellt") << false;
    QTest::newRow("after a finished match") << beto << QStringList{QStringLiteral("finished")} << 0 << 0 << 0 << true << QStringLiteral("erstellt") << false;
    // The same pair may play again after a finished match, as the row above shows, but not while a
    // match between them is running.
    QTest::newRow("bo: a running match") << beto << QStringList{QStringLiteral("running")} << 0 << 0 << 0 << true << QStringLiteral("bo") << false;
    QTest::newRow("abb: sent before") << beto << QStringList{QStringLiteral("sent")} << 0 << 0 << 0 << true << QStringLiteral("abb") << false;
    // A waiting challenge blocks a new one in either direction: Ana cannot challenge Beto while
    // his own challenge to her is unanswered.
    QTest::newRow("abb: received from him") << beto << QStringList{QStringLiteral("received")} << 0 << 0 << 0 << true << QStringLiteral("abb") << false;
    // The limit looks at what is open before the request: with 49 open the challenge passes and
    // becomes the 50th, with 50 open it is refused.
    QTest::newRow("49 running") << beto << none << 49 << 0 << 0 << true << QStringLiteral("erstellt") << false;
    QTest::newRow("ihzvs: 50 running") << beto << none << 50 << 0 << 0 << true << QStringLiteral("ihzvs") << false;
    // Running matches and sent challenges count together, 49 + 1 = 50, and in the next row a
    // waiting random request takes the place of the challenge in that sum.
    QTest::newRow("ihzvs: 49 running, 1 sent") << beto << none << 49 << 1 << 0 << true << QStringLiteral("ihzvs") << false;
    QTest::newRow("ihzvs: 49 running, a random request") << beto << QStringList{QStringLiteral("random")} << 49 << 0 << 0 << true
                                                         << QStringLiteral("ihzvs") << false;
    QTest::newRow("ihzvs: 50 sent") << beto << none << 0 << 50 << 0 << true << QStringLiteral("ihzvs") << false;
    // The robot is free of a limit on its own side only. Ana's 50 matches still stop her from
    // challenging it.
    QTest::newRow("ihzvs against the robot") << robot << none << 50 << 0 << 0 << true << QStringLiteral("ihzvs") << false;
    QTest::newRow("the opponent at 49") << beto << none << 0 << 0 << 49 << true << QStringLiteral("erstellt") << false;
    // The opponent's limit has a code of its own, so the player learns which of the two is full.
    // Here Ana has nothing open and Beto has 50 matches.
    QTest::newRow("ghzvs: the opponent at 50") << beto << none << 0 << 0 << 50 << true << QStringLiteral("ghzvs") << false;
    QTest::newRow("the robot") << robot << none << 0 << 0 << 0 << true << QStringLiteral("erstellt") << true;
    QTest::newRow("the robot has no limit") << robot << none << 0 << 0 << 50 << true << QStringLiteral("erstellt") << true;
    QTest::newRow("bo: the robot, playing it") << robot << QStringList{QStringLiteral("running")} << 0 << 0 << 0 << true << QStringLiteral("bo") << false;
    // With the robot off nothing answers for it: the challenge waits like any other.
    QTest::newRow("the robot, off") << robot << none << 0 << 0 << 0 << false << QStringLiteral("erstellt") << false;
    QTest::newRow("unknown opponent") << QStringLiteral("Nadie") << none << 0 << 0 << 0 << true << QString() << false;
    // Oneself is recognised by key, not by spelling: "ANA" and "Ana" are the same player, and the
    // request fails like one for an unknown name.
    QTest::newRow("oneself") << QStringLiteral("ANA") << none << 0 << 0 << 0 << true << QString() << false;
    QTest::newRow("no opponent") << QString() << none << 0 << 0 << 0 << true << QString() << false;
}

// Builds the position in steps that each stay within the limits, sends one challenge, and then
// follows one of three ways: failed, refused with a code, or created. The first two must leave the
// database as it was.
void TestServerOpponents::challenges()
{
    QFETCH(QString, opponent);
    QFETCH(QStringList, before);
    QFETCH(int, myRunning);
    QFETCH(int, myChallenges);
    QFETCH(int, theirRunning);
    QFETCH(bool, robotOn);
    QFETCH(QString, msg);
    QFETCH(bool, matchAtOnce);
    ServerRig rig(ServerRig::Options{.robot = robotOn});
    // QVERIFY leaves the test function when it fails, so nothing below runs against a rig that did
    // not start.
    QVERIFY(rig.isReady());
    rig.addPlayers({ana, beto});
    // The opponent in his stored spelling, for setup and for the checks afterwards: "bETO" gives
    // Beto. Unknown, empty and own names give Beto too, but those rows end before a check that
    // uses it.
    const QString other = opponent.compare(robot, Qt::CaseInsensitive) == 0 ? robot : beto;
    for (const QString &thing : before) {
        if (thing == QLatin1String("running"))
            rig.insertMatch(ana, other);
        if (thing == QLatin1String("finished")) {
            // The match is ended by the game's own rule for giving up and then written back,
            // rather than by setting a column, so it is stored the way the rules leave it. The id
            // has just been inserted, which is why the result of match() is dereferenced without a
            // test.
            const QString id = rig.insertMatch(ana, other);
            rig.write([&](Store &store) {
                Match match = *store.match(id);
                Rules::giveUp(match, Match::Side::A);
                store.updateMatch(match, rig.now(), std::nullopt);
            });
        }
        // Setup challenges go through the server and are checked at once, so a broken setup fails
        // here and not later as a puzzling answer to the tested request.
        if (thing == QLatin1String("sent"))
            QCOMPARE(challenge(rig, ana, beto).text(QStringLiteral("reqGame"), QStringLiteral("msg")), QStringLiteral("erstellt"));
        if (thing == QLatin1String("received"))
            QCOMPARE(challenge(rig, beto, ana).text(QStringLiteral("reqGame"), QStringLiteral("msg")), QStringLiteral("erstellt"));
        if (thing == QLatin1String("random")) {
            // Nobody else waits and the robot is off for it: Ana is left waiting.
            rig.context().robot = false;
            QCOMPARE(askForRandom(rig, ana).text(QStringLiteral("zufallGame"), QStringLiteral("msg")), QStringLiteral("gcreated"));
            // Put back at once, since the same context serves the tested request, which must see
            // the robot as the row asks for it.
            rig.context().robot = robotOn;
        }
    }
    // The waiting random request had to be made before this: after 50 running matches the server
    // would answer "ihzvs" instead of letting Ana wait.
    runningMatches(rig, ana, QStringLiteral("mine"), myRunning);
    runningMatches(rig, other, QStringLiteral("theirs"), theirRunning);
    const QStringList challenged = ServerRig::names(QStringLiteral("asked"), myChallenges);
    rig.addPlayers(challenged);
    // The setup itself just fits under the limit: the last of 50 challenges is sent with 49 open,
    // and the single one in the row with 49 matches is sent with 49 open as well.
    for (const QString &name : challenged)
        QCOMPARE(challenge(rig, ana, name).text(QStringLiteral("reqGame"), QStringLiteral("msg")), QStringLiteral("erstellt"));
    const qint64 matches = count(rig, QStringLiteral("SELECT COUNT(*) FROM matches"));
    // Taken after the last step of the setup and right before the tested request, so that a
    // difference later can come only from that request.
    const QString dump = rig.file().dump();

    const ServerAnswer answer = challenge(rig, ana, opponent);
    QCOMPARE(answer.status, 200);
    QVERIFY(answer.onlyTexts());
    QCOMPARE(answer.text(QStringLiteral("reqGame"), QStringLiteral("request")), QStringLiteral("reqGame"));
    if (msg.isEmpty()) {
        QCOMPARE(answer.text(QStringLiteral("reqGame"), QStringLiteral("success")), QStringLiteral("false"));
        QCOMPARE(rig.file().dump(), dump);
        return;
    }
    QCOMPARE(answer.text(QStringLiteral("reqGame"), QStringLiteral("success")), QStringLiteral("true"));
    QCOMPARE(answer.text(QStringLiteral("reqGame"), QStringLiteral("msg")), msg);
    // Of the codes in the table only "erstellt" changes anything. "bo", "abb", "ihzvs" and "ghzvs"
    // must not leave even a trace in the database.
    if (msg != QLatin1String("erstellt")) {
        QCOMPARE(rig.file().dump(), dump);
        return;
    }
    const QString otherKey = other.toLower();
    // Exactly one of the two appears: a waiting challenge from Ana, or one more match. A robot
    // that accepted but left the challenge behind would fail here with 1 instead of 0.
    QCOMPARE(count(rig, QStringLiteral("SELECT COUNT(*) FROM challenges WHERE from_user = 'ana' AND to_user = ?"), {otherKey}), matchAtOnce ? 0 : 1);
    QCOMPARE(count(rig, QStringLiteral("SELECT COUNT(*) FROM matches")), matches + (matchAtOnce ? 1 : 0));
    if (matchAtOnce) {
        // The challenger moves first.
        const QString id = Play::runningMatch(rig.client(), ana, other);
        QCOMPARE(Play::game(rig.client(), id, ana).text(QStringLiteral("getgame"), QStringLiteral("next")), QStringLiteral("ich"));
    } else {
        // The challenge must also reach the other player: his own menu lists Ana, in her stored
        // spelling, among those who ask him for a match.
        const ServerAnswer menu = rig.client().post(QStringLiteral("offenePartien"), {{QStringLiteral("username"), other}});
        QVERIFY(menu.texts(QStringLiteral("openRequests"), QStringLiteral("reqGegner")).contains(ana));
    }
}

void TestServerOpponents::answeringAChallenge_data()
{
    // The script the answer is posted to. Its name is also the section of the reply in which the
    // texts are looked up.
    QTest::addColumn<QString>("script");
    // The one who answers; the next column is the one who is said to have sent the challenge. The
    // test creates a single challenge, from Ana to Beto, so just that pair in that direction can
    // be found.
    QTest::addColumn<QString>("ich");
    QTest::addColumn<QString>("gegner");
    QTest::addColumn<QString>("vorhanden");
    QTest::addColumn<bool>("match");
    const QString accept = QStringLiteral("acceptRequest");
    const QString decline = QStringLiteral("declineRequest");
    QTest::newRow("accepted") << accept << beto << ana << QStringLiteral("ja") << true;
    QTest::newRow("accepted, names in another case") << accept << QStringLiteral("BETO") << QStringLiteral("ana") << QStringLiteral("ja") << true;
    QTest::newRow("declined") << decline << beto << ana << QStringLiteral("ja") << false;
    // Direction matters: Ana cannot accept or decline the challenge she sent herself. A challenge
    // that is not found is no failure, the reply says success "true" and "nein".
    QTest::newRow("accepted by the challenger") << accept << ana << beto << QStringLiteral("nein") << false;
    QTest::newRow("declined by the challenger") << decline << ana << beto << QStringLiteral("nein") << false;
    QTest::newRow("accepted by another") << accept << carla << ana << QStringLiteral("nein") << false;
    QTest::newRow("declined by another") << decline << carla << ana << QStringLiteral("nein") << false;
    QTest::newRow("an unknown challenger") << accept << beto << QStringLiteral("Nadie") << QStringLiteral("nein") << false;
    QTest::newRow("no challenger") << decline << beto << QString() << QStringLiteral("nein") << false;
}

// Sends the same answer twice and then the opposite one, because a challenge may be used up once
// only. Without that, a repeated request could start a second match.
void TestServerOpponents::answeringAChallenge()
{
    QFETCH(QString, script);
    QFETCH(QString, ich);
    QFETCH(QString, gegner);
    QFETCH(QString, vorhanden);
    QFETCH(bool, match);
    ServerRig rig;
    QVERIFY(rig.isReady());
    rig.addPlayers({ana, beto, carla});
    QCOMPARE(challenge(rig, ana, beto).text(QStringLiteral("reqGame"), QStringLiteral("msg")), QStringLiteral("erstellt"));
    // Not const, because it is taken again after the first answer: from then on the state to be
    // kept is the one without the challenge.
    QString dump = rig.file().dump();
    const auto answer = [&] { return rig.client().post(script, {{QStringLiteral("ich"), ich}, {QStringLiteral("gegner"), gegner}}); };
    const ServerAnswer first = answer();
    QCOMPARE(first.status, 200);
    QCOMPARE(first.text(script, QStringLiteral("success")), QStringLiteral("true"));
    QCOMPARE(first.text(script, QStringLiteral("vorhanden")), vorhanden);
    if (vorhanden == QLatin1String("nein")) {
        QCOMPARE(rig.file().dump(), dump);
        return;
    }
    // Accepted or declined, the challenge is gone. Only accepting leaves a match, in which the
    // challenger is player_a.
    QCOMPARE(count(rig, QStringLiteral("SELECT COUNT(*) FROM challenges")), 0);
    QCOMPARE(count(rig, QStringLiteral("SELECT COUNT(*) FROM matches WHERE player_a = 'ana' AND player_b = 'beto' AND finished = 0")), match ? 1 : 0);
    if (match) {
        const QString id = Play::runningMatch(rig.client(), beto, ana);
        // "next" is told from the asker's side: the same match says "ich" to Ana, who challenged
        // and moves first, and "gegner" to Beto.
        QCOMPARE(Play::game(rig.client(), id, ana).text(QStringLiteral("getgame"), QStringLiteral("next")), QStringLiteral("ich"));
        QCOMPARE(Play::game(rig.client(), id, beto).text(QStringLiteral("getgame"), QStringLiteral("next")), QStringLiteral("gegner"));
    }
    // Answered twice, or answered the other way after: the second finds nothing and changes nothing.
    dump = rig.file().dump();
    QCOMPARE(answer().text(script, QStringLiteral("vorhanden")), QStringLiteral("nein"));
    const QString otherWay = script == QLatin1String("acceptRequest") ? QStringLiteral("declineRequest") : QStringLiteral("acceptRequest");
    QCOMPARE(rig.client().post(otherWay, {{QStringLiteral("ich"), ich}, {QStringLiteral("gegner"), gegner}}).text(otherWay, QStringLiteral("vorhanden")),
             QStringLiteral("nein"));
    QCOMPARE(rig.file().dump(), dump);
}

void TestServerOpponents::randomOpponent_data()
{
    // Who waits before Ana asks, in this order; "=" before a name: since the same moment.
    QTest::addColumn<QStringList>("waiting");
    // Whom Ana is playing already.
    QTest::addColumn<QStringList>("playing");
    QTest::addColumn<int>("myRunning");
    QTest::addColumn<bool>("robotOn");
    QTest::addColumn<QString>("msg");
    QTest::addColumn<QString>("opponent");
    // The names left in the queue after Ana's request, longest waiting first. Ana is among them
    // when no opponent was found.
    QTest::addColumn<QStringList>("stillWaiting");
    const QStringList none;
    QTest::newRow("the only one waiting") << QStringList{beto} << none << 0 << true << QStringLiteral("sfound") << beto << none;
    QTest::newRow("the longest waiting") << QStringList{carla, beto} << none << 0 << true << QStringLiteral("sfound") << carla << QStringList{beto};
    // Carla and Dario share Beto's moment, so the time cannot decide and the order of asking has
    // to: Beto is taken, and Carla stays ahead of Dario.
    QTest::newRow("the first of the same moment") << QStringList{beto, QStringLiteral("=Carla"), QStringLiteral("=Dario")} << none << 0 << true
                                                  << QStringLiteral("sfound") << beto << QStringList{carla, QStringLiteral("Dario")};
    // Beto has waited longer but is passed over because Ana plays him already. He keeps his place
    // in the queue.
    QTest::newRow("not one Ana is playing") << QStringList{beto, carla} << QStringList{beto} << 0 << true << QStringLiteral("sfound") << carla
                                            << QStringList{beto};
    QTest::newRow("the robot when nobody waits") << none << none << 0 << true << QStringLiteral("sfound") << robot << none;
    QTest::newRow("the robot when the one waiting plays Ana") << QStringList{beto} << QStringList{beto} << 0 << true << QStringLiteral("sfound") << robot
                                                              << QStringList{beto};
    // The robot follows the same rule as people, one running match per pair. Ana plays it already,
    // so she waits although it is on.
    QTest::newRow("waits when playing the robot already") << none << QStringList{robot} << 0 << true << QStringLiteral("gcreated") << QString()
                                                          << QStringList{ana};
    QTest::newRow("waits with the robot off") << none << none << 0 << false << QStringLiteral("gcreated") << QString() << QStringList{ana};
    QTest::newRow("paired with the robot off") << QStringList{beto} << none << 0 << false << QStringLiteral("sfound") << beto << none;
    QTest::newRow("49 running") << QStringList{beto} << none << 49 << true << QStringLiteral("sfound") << beto << none;
    QTest::newRow("ihzvs: 50 running") << QStringList{beto} << none << 50 << true << QStringLiteral("ihzvs") << QString() << QStringList{beto};
    // A second request does not queue Ana twice, and she is not paired with herself. The answer is
    // the same "gcreated" as for a new request.
    QTest::newRow("asked again while waiting") << QStringList{ana} << none << 0 << true << QStringLiteral("gcreated") << QString() << QStringList{ana};
}

// Fills the queue through real requests with the clock moved between them, then lets Ana ask and
// checks whom she got, who still waits and whether a match was made.
void TestServerOpponents::randomOpponent()
{
    QFETCH(QStringList, waiting);
    QFETCH(QStringList, playing);
    QFETCH(int, myRunning);
    QFETCH(bool, robotOn);
    QFETCH(QString, msg);
    QFETCH(QString, opponent);
    QFETCH(QStringList, stillWaiting);
    ServerRig rig(ServerRig::Options{.robot = robotOn});
    QVERIFY(rig.isReady());
    rig.addPlayers({ana, beto, carla, QStringLiteral("Dario")});
    for (const QString &other : playing)
        rig.insertMatch(ana, other);
    runningMatches(rig, ana, QStringLiteral("mine"), myRunning);
    // Those waiting play each other already: otherwise the second would be paired with the first.
    for (qsizetype i = 0; i < waiting.size(); ++i) {
        // Gives each pair in the list a running match: three names make three matches, first with
        // second, first with third, second with third. The "=" is taken off a copy, because
        // remove() changes the string it is called on and the marks are needed again below.
        for (qsizetype j = i + 1; j < waiting.size(); ++j)
            rig.insertMatch(QString(waiting.at(i)).remove(QLatin1Char('=')), QString(waiting.at(j)).remove(QLatin1Char('=')));
    }
    // A copy of each name, since the mark is cut off in the loop.
    for (QString name : waiting) {
        // A plain name moves the clock on and so asks later than the one before; a name with "="
        // leaves it alone. For Beto, "=Carla", "=Dario" it moves once, and all three ask at the
        // same moment.
        if (!name.startsWith(QLatin1Char('=')))
            rig.advance(1000);
        name.remove(QLatin1Char('='));
        // The robot is off here, so that every one of them waits.
        rig.context().robot = false;
        QCOMPARE(askForRandom(rig, name).text(QStringLiteral("zufallGame"), QStringLiteral("msg")), QStringLiteral("gcreated"));
        rig.context().robot = robotOn;
    }
    const qint64 matches = count(rig, QStringLiteral("SELECT COUNT(*) FROM matches"));
    const QString dump = rig.file().dump();
    // Ana asks later than everyone in the queue. When she waits herself already, the second
    // request thus falls at another moment than the first, and the dump taken before must still
    // match.
    rig.advance(1000);
    const ServerAnswer answer = askForRandom(rig, ana);
    QCOMPARE(answer.status, 200);
    QVERIFY(answer.onlyTexts());
    QCOMPARE(answer.text(QStringLiteral("zufallGame"), QStringLiteral("success")), QStringLiteral("true"));
    QCOMPARE(answer.text(QStringLiteral("zufallGame"), QStringLiteral("msg")), msg);
    // The opponent's name comes back in its stored spelling, and empty when Ana was refused or
    // left waiting.
    QCOMPARE(answer.text(QStringLiteral("zufallGame"), QStringLiteral("gegner")), opponent);
    QStringList queue;
    // Reads the queue in the order in which it is to be served: by time, and by rowid among
    // requests of the same moment. The join turns the keys into the names used in the table.
    for (const QVariant &key : rig.file().column(QStringLiteral("SELECT u.name FROM random_queue q JOIN users u ON u.key = q.user_key ORDER BY q.created_at, q.rowid")))
        queue.append(key.toString());
    QCOMPARE(queue, stillWaiting);
    if (msg != QLatin1String("sfound")) {
        // Only these cases leave the database untouched. In the other "gcreated" rows Ana has just
        // joined the queue, so there only the number of matches must stay the same.
        if (msg == QLatin1String("ihzvs") || waiting.contains(ana))
            QCOMPARE(rig.file().dump(), dump);
        QCOMPARE(count(rig, QStringLiteral("SELECT COUNT(*) FROM matches")), matches);
        return;
    }
    // The new match is the one named, Ana to move.
    const QString id = answer.text(QStringLiteral("zufallGame"), QStringLiteral("gameid"));
    QCOMPARE(count(rig, QStringLiteral("SELECT COUNT(*) FROM matches")), matches + 1);
    // The id in the answer must belong to the match with this opponent and not just to some match.
    // Ana is player_a, because she is the one whose request started it.
    QCOMPARE(count(rig, QStringLiteral("SELECT COUNT(*) FROM matches WHERE id = ? AND player_a = 'ana' AND player_b = ?"), {id, opponent.toLower()}), 1);
    QCOMPARE(Play::game(rig.client(), id, ana).text(QStringLiteral("getgame"), QStringLiteral("next")), QStringLiteral("ich"));
    QCOMPARE(Play::game(rig.client(), id, opponent).text(QStringLiteral("getgame"), QStringLiteral("next")), QStringLiteral("gegner"));
}

// Walks one player's list from unknown player, through empty and filled, to one entry fewer after
// a challenge is accepted. The robot is off, so that the random request stays in the queue instead
// of becoming a match.
void TestServerOpponents::ownRequests()
{
    ServerRig rig(ServerRig::Options{.robot = false});
    QVERIFY(rig.isReady());
    rig.addPlayers({ana, beto, carla});
    // The request is posted to "getAnfragen", but its reply uses the section "getRequests".
    const auto requests = [&](const QString &player) { return rig.client().post(QStringLiteral("getAnfragen"), {{QStringLiteral("username"), player}}); };
    // "nv" answers for a player who does not exist, "krg" for one who has no requests and "rf"
    // when a list follows.
    QCOMPARE(requests(QStringLiteral("Nadie")).text(QStringLiteral("getRequests"), QStringLiteral("msg")), QStringLiteral("nv"));
    QCOMPARE(requests(ana).text(QStringLiteral("getRequests"), QStringLiteral("msg")), QStringLiteral("krg"));
    // Challenges sent at the same moment still come oldest first.
    QCOMPARE(challenge(rig, ana, carla).text(QStringLiteral("reqGame"), QStringLiteral("msg")), QStringLiteral("erstellt"));
    // Beto comes after Carla on purpose: a list sorted by name would put him first and fail the
    // comparison below.
    QCOMPARE(challenge(rig, ana, beto).text(QStringLiteral("reqGame"), QStringLiteral("msg")), QStringLiteral("erstellt"));
    QCOMPARE(askForRandom(rig, ana).text(QStringLiteral("zufallGame"), QStringLiteral("msg")), QStringLiteral("gcreated"));
    // A challenge to Ana is not hers to list.
    rig.addPlayers({QStringLiteral("Dario")});
    QCOMPARE(challenge(rig, QStringLiteral("Dario"), ana).text(QStringLiteral("reqGame"), QStringLiteral("msg")), QStringLiteral("erstellt"));
    const ServerAnswer answer = requests(QStringLiteral("ANA"));
    QVERIFY(answer.onlyTexts());
    QCOMPARE(answer.text(QStringLiteral("getRequests"), QStringLiteral("success")), QStringLiteral("true"));
    QCOMPARE(answer.text(QStringLiteral("getRequests"), QStringLiteral("msg")), QStringLiteral("rf"));
    const QString toCarla = rig.file().value(QStringLiteral("SELECT id FROM challenges WHERE to_user = 'carla'")).toString();
    const QString toBeto = rig.file().value(QStringLiteral("SELECT id FROM challenges WHERE to_user = 'beto'")).toString();
    const QString random = rig.file().value(QStringLiteral("SELECT id FROM random_queue WHERE user_key = 'ana'")).toString();
    QCOMPARE(toCarla.size(), 20);
    QCOMPARE(random.size(), 20);
    // A flat list of pairs, name and then id. The challenges come in the order they were sent, and
    // the random request follows with the marker in the place of a name.
    QCOMPARE(answer.texts(QStringLiteral("getRequests"), QStringLiteral("requests")), (QStringList{carla, toCarla, beto, toBeto, randomMarker, random}));
    // Once accepted, a challenge is off the list.
    QCOMPARE(rig.client().post(QStringLiteral("acceptRequest"), {{QStringLiteral("ich"), carla}, {QStringLiteral("gegner"), ana}}).text(QStringLiteral("acceptRequest"), QStringLiteral("vorhanden")),
             QStringLiteral("ja"));
    // Carla's pair is gone as a whole, while the other entries keep their ids and their order.
    QCOMPARE(requests(ana).texts(QStringLiteral("getRequests"), QStringLiteral("requests")), (QStringList{beto, toBeto, randomMarker, random}));
}

void TestServerOpponents::withdrawingARequest_data()
{
    // "to Beto" and "random" stand for ids that exist only once the requests are made; the test
    // replaces them. Other values are sent as they are.
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("gegner");
    QTest::addColumn<QString>("vorhanden");
    // The starting position is two challenges and one random request, so 1 and 1 means that one
    // challenge was withdrawn, and 2 and 0 that the random request was.
    QTest::addColumn<int>("challengesLeft");
    QTest::addColumn<int>("randomLeft");
    QTest::newRow("a challenge") << QStringLiteral("to Beto") << beto << QStringLiteral("ja") << 1 << 1;
    QTest::newRow("a challenge, name in another case") << QStringLiteral("to Beto") << QStringLiteral("BETO") << QStringLiteral("ja") << 1 << 1;
    QTest::newRow("the random request") << QStringLiteral("random") << randomMarker << QStringLiteral("ja") << 2 << 0;
    // The id alone is not enough, the name has to belong to it. This id is real and Carla has a
    // challenge too, but a different one, so nothing is deleted.
    QTest::newRow("another player's challenge id") << QStringLiteral("to Beto") << carla << QStringLiteral("nein") << 2 << 1;
    // The marker looks only among the random requests and a name only among the challenges. This
    // row and the next cross the two, and neither finds anything.
    QTest::newRow("a challenge id as the random request") << QStringLiteral("to Beto") << randomMarker << QStringLiteral("nein") << 2 << 1;
    QTest::newRow("the random id as a challenge") << QStringLiteral("random") << beto << QStringLiteral("nein") << 2 << 1;
    QTest::newRow("unknown id") << QStringLiteral("0123456789abcdefghij") << beto << QStringLiteral("nein") << 2 << 1;
    QTest::newRow("no id") << QString() << beto << QStringLiteral("nein") << 2 << 1;
    QTest::newRow("no name") << QStringLiteral("to Beto") << QString() << QStringLiteral("nein") << 2 << 1;
}

// Makes all three requests first, so that a withdrawal that takes too much or the wrong one shows
// in the two counts.
void TestServerOpponents::withdrawingARequest()
{
    QFETCH(QString, id);
    QFETCH(QString, gegner);
    QFETCH(QString, vorhanden);
    QFETCH(int, challengesLeft);
    QFETCH(int, randomLeft);
    ServerRig rig(ServerRig::Options{.robot = false});
    QVERIFY(rig.isReady());
    rig.addPlayers({ana, beto, carla});
    QCOMPARE(challenge(rig, ana, beto).text(QStringLiteral("reqGame"), QStringLiteral("msg")), QStringLiteral("erstellt"));
    QCOMPARE(challenge(rig, ana, carla).text(QStringLiteral("reqGame"), QStringLiteral("msg")), QStringLiteral("erstellt"));
    QCOMPARE(askForRandom(rig, ana).text(QStringLiteral("zufallGame"), QStringLiteral("msg")), QStringLiteral("gcreated"));
    if (id == QLatin1String("to Beto"))
        id = rig.file().value(QStringLiteral("SELECT id FROM challenges WHERE to_user = 'beto'")).toString();
    else if (id == QLatin1String("random"))
        id = rig.file().value(QStringLiteral("SELECT id FROM random_queue")).toString();
    const QString dump = rig.file().dump();
    const ServerAnswer answer = rig.client().post(QStringLiteral("deleteAnfrage"), {{QStringLiteral("id"), id}, {QStringLiteral("gegner"), gegner}});
    QCOMPARE(answer.text(QStringLiteral("deleteAnfrage"), QStringLiteral("success")), QStringLiteral("true"));
    QCOMPARE(answer.text(QStringLiteral("deleteAnfrage"), QStringLiteral("vorhanden")), vorhanden);
    QCOMPARE(count(rig, QStringLiteral("SELECT COUNT(*) FROM challenges")), challengesLeft);
    QCOMPARE(count(rig, QStringLiteral("SELECT COUNT(*) FROM random_queue")), randomLeft);
    if (vorhanden == QLatin1String("nein"))
        QCOMPARE(rig.file().dump(), dump);
}

void TestServerOpponents::addingFriends_data()
{
    QTest::addColumn<QString>("other");
    // Who made the friendship in advance, Ana or Beto; empty when there is none.
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("myFriends");
    QTest::addColumn<int>("theirFriends");
    QTest::addColumn<QString>("msg");
    QTest::newRow("erfolgreich") << beto << QString() << 0 << 0 << QStringLiteral("erfolgreich");
    QTest::newRow("the name in another case") << QStringLiteral("BETO") << QString() << 0 << 0 << QStringLiteral("erfolgreich");
    QTest::newRow("af: added before") << beto << QStringLiteral("Ana") << 0 << 0 << QStringLiteral("af");
    QTest::newRow("af: he added Ana") << beto << QStringLiteral("Beto") << 0 << 0 << QStringLiteral("af");
    // With 199 friends on both sides the new friendship is the 200th for each and still allowed.
    // At 200 it is refused, with "ihzvf" when Ana is full and "nhzvf" when the other is.
    QTest::newRow("199 friends") << beto << QString() << 199 << 199 << QStringLiteral("erfolgreich");
    QTest::newRow("ihzvf: 200 friends") << beto << QString() << 200 << 0 << QStringLiteral("ihzvf");
    QTest::newRow("nhzvf: he has 200") << beto << QString() << 0 << 200 << QStringLiteral("nhzvf");
    // Both are full and friends already. The existing friendship is reported, not the limit, so it
    // has to be looked up first.
    QTest::newRow("af before the limit") << beto << QStringLiteral("Ana") << 200 << 200 << QStringLiteral("af");
    QTest::newRow("the robot") << robot << QString() << 0 << 0 << QStringLiteral("erfolgreich");
    QTest::newRow("unknown player") << QStringLiteral("Nadie") << QString() << 0 << 0 << QString();
    QTest::newRow("oneself") << QStringLiteral("ana") << QString() << 0 << 0 << QString();
}

// Makes the earlier friendship through the server, fills up to the wanted number directly, and
// then lets Ana add the other player. Only "erfolgreich" may change the database.
void TestServerOpponents::addingFriends()
{
    QFETCH(QString, other);
    QFETCH(QString, before);
    QFETCH(int, myFriends);
    QFETCH(int, theirFriends);
    QFETCH(QString, msg);
    ServerRig rig;
    QVERIFY(rig.isReady());
    rig.addPlayers({ana, beto});
    const auto add = [&](const QString &from, const QString &to) {
        return rig.client().post(QStringLiteral("addFriend"), {{QStringLiteral("username"), from}, {QStringLiteral("friendUn"), to}});
    };
    if (!before.isEmpty())
        QCOMPARE(add(before, before == ana ? beto : ana).text(QStringLiteral("addFriend"), QStringLiteral("msg")), QStringLiteral("erfolgreich"));
    // The friendship made above is one of the total, so one fewer is added: 200 - 1 = 199 in the
    // row where both are full. It had to be made first, because the server would refuse it to a
    // player with 200 friends.
    friends(rig, ana, QStringLiteral("fa"), myFriends - (before.isEmpty() ? 0 : 1));
    friends(rig, beto, QStringLiteral("fb"), theirFriends - (before.isEmpty() ? 0 : 1));
    const QString dump = rig.file().dump();
    const ServerAnswer answer = add(ana, other);
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.text(QStringLiteral("addFriend"), QStringLiteral("request")), QStringLiteral("addFriend"));
    QCOMPARE(answer.text(QStringLiteral("addFriend"), QStringLiteral("success")), msg.isEmpty() ? QStringLiteral("false") : QStringLiteral("true"));
    QCOMPARE(answer.text(QStringLiteral("addFriend"), QStringLiteral("msg")), msg);
    if (msg != QLatin1String("erfolgreich")) {
        QCOMPARE(rig.file().dump(), dump);
        return;
    }
    // Both ways: each lists the other.
    const QString otherKey = other.toLower();
    // A friendship is stored as two rows, one for each direction, hence the 2. The key is passed
    // twice because the query has two question marks.
    QCOMPARE(count(rig, QStringLiteral("SELECT COUNT(*) FROM friends WHERE (user_key = 'ana' AND friend_key = ?) OR (user_key = ? AND friend_key = 'ana')"),
                   {otherKey, otherKey}),
             2);
    // Exactly one friend more, so nothing was stored twice and no earlier friend was lost.
    QCOMPARE(count(rig, QStringLiteral("SELECT COUNT(*) FROM friends WHERE user_key = 'ana'")), myFriends + 1);
}

void TestServerOpponents::searchingAPlayer_data()
{
    QTest::addColumn<QString>("searched");
    // The name as it is stored, or empty when nobody is to be found.
    QTest::addColumn<QString>("found");
    QTest::newRow("by its name") << QStringLiteral("Beto") << QStringLiteral("Beto");
    QTest::newRow("in another case") << QStringLiteral("bEtO") << QStringLiteral("Beto");
    QTest::newRow("the robot") << QStringLiteral("quibbot") << robot;
    // Only the whole name counts. This row guards against a search by prefix, and "Beto%" below
    // against a search in which the SQL wildcard would match Beto.
    QTest::newRow("the start of the name") << QStringLiteral("Bet") << QString();
    QTest::newRow("unknown") << QStringLiteral("Nadie") << QString();
    QTest::newRow("not a name") << QStringLiteral("Beto%") << QString();
    QTest::newRow("nothing") << QString() << QString();
}

void TestServerOpponents::searchingAPlayer()
{
    QFETCH(QString, searched);
    QFETCH(QString, found);
    ServerRig rig;
    QVERIFY(rig.isReady());
    rig.addPlayers({ana, beto});
    const ServerAnswer answer = rig.client().post(QStringLiteral("searchUser"), {{QStringLiteral("searchName"), searched}});
    QCOMPARE(answer.text(QStringLiteral("searchUser"), QStringLiteral("success")), QStringLiteral("true"));
    QCOMPARE(answer.text(QStringLiteral("searchUser"), QStringLiteral("vorhanden")), found.isEmpty() ? QStringLiteral("nein") : QStringLiteral("ja"));
    // The reply gives the stored name and not the text typed: "bEtO" comes back as "Beto".
    QCOMPARE(answer.text(QStringLiteral("searchUser"), QStringLiteral("searchName")), found);
}

// Checks how friends from the social network and from the game are merged into one list. The setup
// is arranged so that a list sorted by name, or by the place in the other player's list, would
// come out differently.
void TestServerOpponents::friendsList()
{
    ServerRig rig;
    QVERIFY(rig.isReady());
    // Takes the place of the social-network name for a friend known only in the game. The list is
    // made of pairs, so that second place must be filled for everyone.
    const QString friendMarker = QStringLiteral("1nz4f61snfbf");
    rig.addPlayers({beto, carla, QStringLiteral("Dario"), QStringLiteral("Emil"), QStringLiteral("Fede"), QStringLiteral("Hugo"), QStringLiteral("Abel")});
    // Ana knows Face and Gala on the social network; Gala is a friend in the game as well.
    rig.addSocialPlayer(ana, QStringLiteral("100"), QStringLiteral("Ana F"), QStringLiteral("[\"200\",\"300\",\"999\"]"));
    rig.addSocialPlayer(QStringLiteral("Face"), QStringLiteral("200"), QStringLiteral("Face F"));
    rig.addSocialPlayer(QStringLiteral("Gala"), QStringLiteral("300"), QStringLiteral("Gala F"));
    const auto list = [&](const QString &player) { return rig.client().post(QStringLiteral("getFriends"), {{QStringLiteral("username"), player}}); };
    const auto add = [&](const QString &from, const QString &to) {
        return rig.client().post(QStringLiteral("addFriend"), {{QStringLiteral("username"), from}, {QStringLiteral("friendUn"), to}}).text(QStringLiteral("addFriend"), QStringLiteral("msg"));
    };
    // An unknown player gets "nv", a player without friends "kfg".
    QCOMPARE(list(QStringLiteral("Nadie")).text(QStringLiteral("getfriends"), QStringLiteral("msg")), QStringLiteral("nv"));
    QCOMPARE(list(beto).text(QStringLiteral("getfriends"), QStringLiteral("msg")), QStringLiteral("kfg"));
    // Carla makes friends of her own first, so that the lists of the two differ in length; all
    // at one moment, so that only the order they were made in tells them apart.
    QCOMPARE(add(carla, QStringLiteral("Dario")), QStringLiteral("erfolgreich"));
    QCOMPARE(add(carla, QStringLiteral("Emil")), QStringLiteral("erfolgreich"));
    QCOMPARE(add(carla, QStringLiteral("Fede")), QStringLiteral("erfolgreich"));
    QCOMPARE(add(QStringLiteral("Hugo"), carla), QStringLiteral("erfolgreich"));
    QCOMPARE(add(ana, beto), QStringLiteral("erfolgreich"));
    // Carla adds Ana here, not the other way round, and still becomes Ana's second friend after
    // Beto. For Carla, Ana is the fifth, after Dario, Emil, Fede and Hugo.
    QCOMPARE(add(carla, ana), QStringLiteral("erfolgreich"));
    // Added in lower case but listed as "Abel". Coming third, he also shows that the list is not
    // sorted by name.
    QCOMPARE(add(ana, QStringLiteral("abel")), QStringLiteral("erfolgreich"));
    // Gala is then a friend in both ways. She keeps her place among the social-network friends and
    // does not appear again with the marker.
    QCOMPARE(add(ana, QStringLiteral("Gala")), QStringLiteral("erfolgreich"));
    const ServerAnswer answer = list(QStringLiteral("ANA"));
    QVERIFY(answer.onlyTexts());
    QCOMPARE(answer.text(QStringLiteral("getfriends"), QStringLiteral("success")), QStringLiteral("true"));
    QCOMPARE(answer.text(QStringLiteral("getfriends"), QStringLiteral("msg")), QStringLiteral("ff"));
    // The social network's first, then the game's in the order they were made, each once.
    QCOMPARE(answer.texts(QStringLiteral("getfriends"), QStringLiteral("friends")),
             (QStringList{QStringLiteral("Face"), QStringLiteral("Face F"), QStringLiteral("Gala"), QStringLiteral("Gala F"), beto, friendMarker, carla,
                          friendMarker, QStringLiteral("Abel"), friendMarker}));
    // Friends in the game both ways; Beto sees Ana as a friend of the game's.
    QCOMPARE(list(beto).texts(QStringLiteral("getfriends"), QStringLiteral("friends")), (QStringList{ana, friendMarker}));
}

void TestServerOpponents::deletingAFriend_data()
{
    QTest::addColumn<QString>("ich");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("vorhanden");
    QTest::newRow("a friend") << ana << beto << QStringLiteral("ja");
    // A friendship belongs to both, so Beto can end it although Ana's side is named first in the
    // setup.
    QTest::newRow("by the other") << QStringLiteral("BETO") << QStringLiteral("ana") << QStringLiteral("ja");
    // Carla is a friend of Beto's but not of Ana's, so a search that looked only at the friend's
    // name would wrongly find her.
    QTest::newRow("not a friend") << ana << carla << QStringLiteral("nein");
    // Ana sees Face in her list, but that entry comes from the social network and there is no
    // friendship in the game to delete.
    QTest::newRow("a friend on the social network only") << ana << QStringLiteral("Face") << QStringLiteral("nein");
    QTest::newRow("unknown") << ana << QStringLiteral("Nadie") << QStringLiteral("nein");
    QTest::newRow("nobody asks") << QString() << beto << QStringLiteral("nein");
}

void TestServerOpponents::deletingAFriend()
{
    QFETCH(QString, ich);
    QFETCH(QString, other);
    QFETCH(QString, vorhanden);
    ServerRig rig;
    QVERIFY(rig.isReady());
    rig.addSocialPlayer(ana, QStringLiteral("100"), QStringLiteral("Ana F"), QStringLiteral("[\"200\"]"));
    rig.addSocialPlayer(QStringLiteral("Face"), QStringLiteral("200"), QStringLiteral("Face F"));
    rig.addPlayers({beto, carla});
    // Two friendships that share Beto. The second is there to survive: deleting the one with Ana
    // must not take along his other friend. The store expects lower-case keys.
    rig.write([](Store &store) {
        store.addFriends(QStringLiteral("ana"), QStringLiteral("beto"), 0);
        store.addFriends(QStringLiteral("beto"), QStringLiteral("carla"), 0);
    });
    const QString dump = rig.file().dump();
    const ServerAnswer answer = rig.client().post(QStringLiteral("deleteFriend"), {{QStringLiteral("ich"), ich}, {QStringLiteral("friend"), other}});
    QCOMPARE(answer.text(QStringLiteral("deleteFriend"), QStringLiteral("success")), QStringLiteral("true"));
    QCOMPARE(answer.text(QStringLiteral("deleteFriend"), QStringLiteral("vorhanden")), vorhanden);
    // Finding nothing is still success "true"; the database must then be exactly as before.
    if (vorhanden == QLatin1String("nein")) {
        QCOMPARE(rig.file().dump(), dump);
        return;
    }
    // Gone for both, and only that friendship.
    QCOMPARE(rig.file().column(QStringLiteral("SELECT user_key || '>' || friend_key FROM friends ORDER BY user_key")),
             (QVariantList{QStringLiteral("beto>carla"), QStringLiteral("carla>beto")}));
}

void TestServerOpponents::socialNetworkFriends_data()
{
    QTest::addColumn<QString>("player");
    QTest::addColumn<QString>("identity");
    QTest::addColumn<QString>("friends");
    QTest::addColumn<QString>("msg");
    // Name and social-network name in turn for each friend who plays here; empty when no list is
    // returned.
    QTest::addColumn<QStringList>("pairs");
    // The list is JSON text, and its ids may be strings or bare numbers: "200" and 300 are both
    // found. 999 belongs to no player and is left out without an error.
    QTest::newRow("ff") << ana << QStringLiteral("100") << QStringLiteral("[\"200\", 300, \"999\"]") << QStringLiteral("ff")
                        << QStringList{QStringLiteral("Face"), QStringLiteral("Face F"), QStringLiteral("Gala"), QStringLiteral("Gala F")};
    QTest::newRow("the player's own id is not a friend") << ana << QStringLiteral("100") << QStringLiteral("[\"100\", \"200\"]") << QStringLiteral("ff")
                                                         << QStringList{QStringLiteral("Face"), QStringLiteral("Face F")};
    QTest::newRow("kfg: none of them plays") << ana << QStringLiteral("100") << QStringLiteral("[\"998\", \"999\"]") << QStringLiteral("kfg") << QStringList();
    // With an identity but no friends the player is still known, hence "kfg". Without an identity,
    // or with an unknown name, the answer is "nv".
    QTest::newRow("kfg: no list") << ana << QStringLiteral("100") << QString() << QStringLiteral("kfg") << QStringList();
    QTest::newRow("nv: no identity") << ana << QString() << QStringLiteral("[\"200\"]") << QStringLiteral("nv") << QStringList();
    QTest::newRow("nv: unknown player") << QStringLiteral("Nadie") << QStringLiteral("100") << QStringLiteral("[\"200\"]") << QStringLiteral("nv")
                                        << QStringList();
}

// Sends an identity and a list of friends for a player who has neither yet, and then asks for the
// ordinary friends' list to see that both were stored. The fetched `friends` hides the helper of
// that name in this function.
void TestServerOpponents::socialNetworkFriends()
{
    QFETCH(QString, player);
    QFETCH(QString, identity);
    QFETCH(QString, friends);
    QFETCH(QString, msg);
    QFETCH(QStringList, pairs);
    ServerRig rig;
    QVERIFY(rig.isReady());
    // Added as an ordinary player, so the identity found in the database at the end can only have
    // come from the request.
    rig.addPlayers({ana});
    rig.addSocialPlayer(QStringLiteral("Face"), QStringLiteral("200"), QStringLiteral("Face F"));
    rig.addSocialPlayer(QStringLiteral("Gala"), QStringLiteral("300"), QStringLiteral("Gala F"));
    const QString dump = rig.file().dump();
    // Posted to "getFBfriends", but the section of the reply is spelled "getfbfriends" in lower
    // case.
    const ServerAnswer answer = rig.client().post(QStringLiteral("getFBfriends"), {{QStringLiteral("identity"), identity}, {QStringLiteral("username"), player},
                                                                                  {QStringLiteral("friends"), friends}});
    QVERIFY(answer.onlyTexts());
    QCOMPARE(answer.text(QStringLiteral("getfbfriends"), QStringLiteral("success")), QStringLiteral("true"));
    QCOMPARE(answer.text(QStringLiteral("getfbfriends"), QStringLiteral("msg")), msg);
    QCOMPARE(answer.texts(QStringLiteral("getfbfriends"), QStringLiteral("friends")), pairs);
    // Only "nv" stores nothing. With "kfg" the test goes on, because the identity is kept even
    // when none of the friends plays.
    if (msg == QLatin1String("nv")) {
        QCOMPARE(rig.file().dump(), dump);
        return;
    }
    // The list is kept as the player's social-network friends: the friends' list shows them.
    QCOMPARE(rig.file().value(QStringLiteral("SELECT fb_identity FROM users WHERE key = 'ana'")).toString(), identity);
    // Ana has no friends in the game here, so the ordinary list must equal the pairs exactly, and
    // be empty in the "kfg" rows.
    const ServerAnswer list = rig.client().post(QStringLiteral("getFriends"), {{QStringLiteral("username"), ana}});
    QCOMPARE(list.texts(QStringLiteral("getfriends"), QStringLiteral("friends")), pairs);
}

// Provides main() with an event loop but without a GUI. The class with Q_OBJECT is declared in a
// source file, so the moc output has to be included after it.
QTEST_GUILESS_MAIN(TestServerOpponents)
#include "tst_server_opponents.moc"
