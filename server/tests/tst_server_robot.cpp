/*
 * Plays Ana against the server's robot through client requests, then checks the answers together
 * with the database rows. Tests on a ServerRig control time themselves: Ana's move sets a due
 * time, rig.advance() moves the clock, and playDue() makes the robot's moves that are due and
 * returns how many turns it took. One test calls Robot::move directly on Match objects, and two
 * start a ServerProcess, where real time passes and the program has to act unprompted. Each test
 * builds its own rig, database or word lists, so they share nothing but the two name constants.
 */
#include "game/Robot.h"
#include "game/RobotTurns.h"
#include "game/Rules.h"
#include "game/core/CategoryTable.h"
#include "support/Play.h"
#include "support/ServerProcess.h"
#include "support/TestDatabase.h"
#include "support/ServerRig.h"

#include <QDeadlineTimer>
#include <QSet>
#include <QTest>

// The built-in opponent: it takes challenges at once, stands in when nobody waits for a random
// match, and makes its moves once they are due, in this process on the test clock and in the
// real server program on its own.
class TestServerRobot final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void acceptsAChallengeAtOnce();
    void isTheRandomOpponentWhenNobodyWaits();
    // Qt Test pairs this with movesOnceDue by the _data suffix and runs that test once for each
    // row; renaming one without the other breaks the link.
    void movesOnceDue_data();
    void movesOnceDue();
    void aWholeMatchAgainstTheRobot();
    void solvesAboutSixWordsInTen();
    void switchedOffItWaits();
    void theServerProgramMovesByItself();
    void theServerProgramWithoutTheRobot();
};

namespace {
const QString ana = QStringLiteral("Ana");
const QString robot = QStringLiteral("Quibbot");

// The column name is spliced into the statement because SQL cannot bind an identifier as a
// parameter, so pass only fixed names; the id is bound. A NULL in the column comes back as a null
// QVariant, which the robot_due checks rely on.
QVariant column(ServerRig &rig, const QString &name, const QString &id)
{
    return rig.file().value(QStringLiteral("SELECT %1 FROM matches WHERE id = ?").arg(name), {id});
}

// Ana against the robot through a challenge; the match's id.
QString anaAgainstTheRobot(ServerRig &rig)
{
    // Only Ana is added: the robot's account has to exist already for the challenge to succeed.
    rig.addPlayers({ana});
    const ServerAnswer asked = rig.client().post(QStringLiteral("requestGame"), {{QStringLiteral("gegner"), robot}, {QStringLiteral("ich"), ana}});
    // QVERIFY and QCOMPARE leave the function with a plain return, which does not fit one that
    // returns a QString. A refused challenge is therefore reported as an empty id, for the calling
    // test to check.
    if (asked.text(QStringLiteral("reqGame"), QStringLiteral("msg")) != QLatin1String("erstellt"))
        return QString();
    return Play::runningMatch(rig.client(), ana, robot);
}

// Collects the table's keys as QString, so that a category read from an answer can be looked up
// directly.
QSet<QString> categoryKeys()
{
    QSet<QString> keys;
    for (const CategoryTable::Category &row : CategoryTable::rows())
        keys.insert(QString::fromLatin1(row.key));
    return keys;
}
}

void TestServerRobot::acceptsAChallengeAtOnce()
{
    ServerRig rig;
    QVERIFY(rig.isReady());
    const QString id = anaAgainstTheRobot(rig);
    QCOMPARE(id.size(), 20);
    // Taking the challenge must also use it up: no row is left behind beside the running match.
    QCOMPARE(rig.file().value(QStringLiteral("SELECT COUNT(*) FROM challenges")).toInt(), 0);
    // "next" is told from the view of the player who asks: "ich" means Ana is to move, "gegner"
    // the robot, and "finish" that the match is over.
    QCOMPARE(Play::game(rig.client(), id, ana).text(QStringLiteral("getgame"), QStringLiteral("next")), QStringLiteral("ich"));
    // Ana opens: nothing is due for the robot yet.
    QVERIFY(column(rig, QStringLiteral("robot_due"), id).isNull());
    // The clock counts in milliseconds, so this is one whole day. A null due time must stay out of
    // playDue() however late it gets.
    rig.advance(24 * 3600 * 1000);
    QCOMPARE(rig.robot().playDue(), 0);
}

void TestServerRobot::isTheRandomOpponentWhenNobodyWaits()
{
    ServerRig rig;
    QVERIFY(rig.isReady());
    rig.addPlayers({ana});
    const ServerAnswer answer = rig.client().post(QStringLiteral("zufallSpiel"), {{QStringLiteral("ich"), ana}});
    QCOMPARE(answer.text(QStringLiteral("zufallGame"), QStringLiteral("msg")), QStringLiteral("sfound"));
    QCOMPARE(answer.text(QStringLiteral("zufallGame"), QStringLiteral("gegner")), robot);
    const QString id = answer.text(QStringLiteral("zufallGame"), QStringLiteral("gameid"));
    QCOMPARE(Play::game(rig.client(), id, ana).text(QStringLiteral("getgame"), QStringLiteral("gegner")), robot);
    // Pairing with the robot must not leave Ana queued as well, or a later player could be matched
    // with her on the strength of this same request.
    QCOMPARE(rig.file().value(QStringLiteral("SELECT COUNT(*) FROM random_queue")).toInt(), 0);
    // The robot plays one match at a time with a player: asked again, Ana waits.
    QCOMPARE(rig.client().post(QStringLiteral("zufallSpiel"), {{QStringLiteral("ich"), ana}}).text(QStringLiteral("zufallGame"), QStringLiteral("msg")),
             QStringLiteral("gcreated"));
    // And nobody plays as the robot.
    QCOMPARE(rig.client().post(QStringLiteral("zufallSpiel"), {{QStringLiteral("ich"), robot}}).text(QStringLiteral("zufallGame"), QStringLiteral("success")),
             QStringLiteral("false"));
}

// The rows cover the edges of the wait: 0 skips the "not yet due" half of the test, and 1 makes
// its early step advance(0), so the robot is asked in the same millisecond as Ana's move.
void TestServerRobot::movesOnceDue_data()
{
    QTest::addColumn<qint64>("delay");
    QTest::newRow("at once") << qint64(0);
    QTest::newRow("a millisecond") << qint64(1);
    QTest::newRow("the default three seconds") << qint64(3000);
    QTest::newRow("an hour") << qint64(3600 * 1000);
}

void TestServerRobot::movesOnceDue()
{
    QFETCH(qint64, delay);
    ServerRig rig(ServerRig::Options{.robotDelayMs = delay});
    QVERIFY(rig.isReady());
    const QString id = anaAgainstTheRobot(rig);
    QVERIFY(!id.isEmpty());
    QCOMPARE(Play::move(rig.client(), id, ana, robot, 1, QStringLiteral("1,1,0")).text(QStringLiteral("getGameStatus"), QStringLiteral("next")),
             QStringLiteral("gegner"));
    // The test clock has not moved since Ana's request, so the due time can be compared exactly.
    // With a delay of 3000 it is now() + 3000.
    QCOMPARE(column(rig, QStringLiteral("robot_due"), id).toLongLong(), rig.now() + delay);
    if (delay > 0) {
        // Comparing whole dumps shows that an early playDue() writes nothing at all, which its
        // return value of 0 alone would not prove.
        const QString dump = rig.file().dump();
        rig.advance(delay - 1);
        // One millisecond short of the due time nothing may happen; after advance(1) the clock
        // equals the due time, and that already counts as due.
        QCOMPARE(rig.robot().playDue(), 0);
        QCOMPARE(rig.file().dump(), dump);
        rig.advance(1);
    }
    // The result counts turns, not rounds: the robot fills in two rounds here, yet the answer is
    // 1.
    QCOMPARE(rig.robot().playDue(), 1);
    // It played round 1, then opened round 2 with a category of the table and played it.
    const ServerAnswer game = Play::game(rig.client(), id, ana);
    QCOMPARE(game.text(QStringLiteral("getgame"), QStringLiteral("next")), QStringLiteral("ich"));
    // Seen from Ana, the gRunde fields hold the robot's results and the mRunde fields her own.
    QVERIFY(Rules::isRoundResult(game.text(QStringLiteral("getgame"), QStringLiteral("gRunde1"))));
    QVERIFY(Rules::isRoundResult(game.text(QStringLiteral("getgame"), QStringLiteral("gRunde2"))));
    const QString category = game.text(QStringLiteral("getgame"), QStringLiteral("r2cat"));
    QVERIFY2(categoryKeys().contains(category), qPrintable(category));
    // The words come from the rig's own context, so they are compared with the lists the server
    // side drew from.
    const QStringList pool = rig.context().words.words(category);
    for (const QString &word : game.text(QStringLiteral("getgame"), QStringLiteral("w2cat")).split(QLatin1Char(',')))
        QVERIFY2(pool.contains(word), qPrintable(word));
    // Round 2 is open but Ana has not played it, so her own result must still be empty.
    QCOMPARE(game.text(QStringLiteral("getgame"), QStringLiteral("mRunde2")), QString());
    // Once: nothing more is due until Ana moves.
    QVERIFY(column(rig, QStringLiteral("robot_due"), id).isNull());
    // Goes past a full further delay, so a second due time set by mistake during the robot's turn
    // would be reached and show up here.
    rig.advance(delay + 1);
    QCOMPARE(rig.robot().playDue(), 0);
}

void TestServerRobot::aWholeMatchAgainstTheRobot()
{
    ServerRig rig;
    QVERIFY(rig.isReady());
    const QString id = anaAgainstTheRobot(rig);
    QVERIFY(!id.isEmpty());
    // Ana's moves: round 1, then rounds 2 and 3 in a row, then round 4.
    const QList<QList<int>> anasTurns = {{1}, {2, 3}, {4}};
    // The robot's two turns fall between Ana's three: it plays rounds 1 and 2 after her first, and
    // rounds 3 and 4 after her second.
    for (const QList<int> &turn : anasTurns) {
        for (const int round : turn)
            QCOMPARE(Play::move(rig.client(), id, ana, robot, round, QStringLiteral("1,0,1"), QStringLiteral("Laender"))
                         .text(QStringLiteral("getGameStatus"), QStringLiteral("vorhanden")),
                     QStringLiteral("ja"));
        // Ana's result for round 4 ends the match, so there is no robot turn to wait for.
        if (turn.last() == 4)
            break;
        QCOMPARE(Play::game(rig.client(), id, ana).text(QStringLiteral("getgame"), QStringLiteral("next")), QStringLiteral("gegner"));
        // Advancing by exactly the delay is enough, because the due time is the time of Ana's last
        // move plus that delay.
        rig.advance(rig.context().robotDelayMs);
        QCOMPARE(rig.robot().playDue(), 1);
    }
    const ServerAnswer game = Play::game(rig.client(), id, ana);
    QCOMPARE(game.text(QStringLiteral("getgame"), QStringLiteral("next")), QStringLiteral("finish"));
    int robotSolved = 0;
    QSet<QString> words;
    for (int r = 1; r <= 4; ++r) {
        const QString results = game.text(QStringLiteral("getgame"), QStringLiteral("gRunde%1").arg(r));
        QVERIFY(Rules::isRoundResult(results));
        // Each solved word is a 1 in the result, so counting that character gives the round's
        // points: "1,0,1" adds 2.
        robotSolved += int(results.count(QLatin1Char('1')));
        for (const QString &word : game.text(QStringLiteral("getgame"), QStringLiteral("w%1cat").arg(r)).split(QLatin1Char(',')))
            words.insert(word.toLower());
    }
    // Four rounds of three words make 12 only if no word comes up twice in the match; lower case
    // keeps a difference in capitals from hiding a repeat.
    QCOMPARE(words.size(), 12);
    // Ana chose rounds 1 and 3, the robot rounds 2 and 4.
    QCOMPARE(game.text(QStringLiteral("getgame"), QStringLiteral("r1cat")), QStringLiteral("laender"));
    // The moves send "Laender", while the match holds the key in lower case.
    QCOMPARE(game.text(QStringLiteral("getgame"), QStringLiteral("r3cat")), QStringLiteral("laender"));
    // Ana made the challenge and is side A. She solved two words in each of four rounds, hence 8;
    // joining both columns checks the two scores in one comparison.
    QCOMPARE(rig.file().value(QStringLiteral("SELECT points_a || ':' || points_b FROM matches WHERE id = ?"), {id}).toString(),
             QStringLiteral("8:%1").arg(robotSolved));
    const ServerAnswer finished = rig.client().post(QStringLiteral("beendetePartien"), {{QStringLiteral("username"), ana}});
    QCOMPARE(finished.text(QStringLiteral("openGames"), QStringLiteral("gegner")), robot);
    QCOMPARE(finished.text(QStringLiteral("openGames"), QStringLiteral("gegscore")), QString::number(robotSolved));
    QCOMPARE(rig.client().post(QStringLiteral("getStatistic"), {{QStringLiteral("username"), robot}}).text(QStringLiteral("getStats"), QStringLiteral("spiele")),
             QStringLiteral("1"));
}

void TestServerRobot::solvesAboutSixWordsInTen()
{
    const WordLists words = WordLists::builtIn();
    // The fixed seed makes the draws repeatable, so the share cannot fail by chance from run to
    // run. The generator stays outside the loop, as seeding it per match would repeat the same
    // draws fifty times.
    QRandomGenerator random(42);
    int solved = 0;
    int played = 0;
    // Fifty matches in which the robot is B: it plays round 1, then opens and plays round 2.
    for (int i = 0; i < 50; ++i) {
        Match match;
        match.category[0] = QStringLiteral("tiere");
        match.words[0] = QStringLiteral("Gato,Perro,Oso");
        // A's result for round 1 is what makes it B's move; the robot needs no server or database
        // to play on.
        match.resultsA[0] = QStringLiteral("1,1,1");
        QVERIFY(Robot::move(match, Match::Side::B, words, random));
        QVERIFY(Rules::isRoundResult(match.resultsB.at(0)));
        QVERIFY(Rules::isRoundResult(match.resultsB.at(1)));
        QVERIFY(match.resultsB.at(2).isEmpty());
        QVERIFY(!match.words.at(1).isEmpty());
        // Not its move any more.
        QVERIFY(!Robot::move(match, Match::Side::B, words, random));
        solved += Rules::solvedWords(match, Match::Side::B);
        // Two rounds of three words for each match, 300 in all. The bounds below therefore accept
        // 151 to 209 solved words.
        played += 6;
    }
    const double share = double(solved) / played;
    QVERIFY2(share > 0.5 && share < 0.7, qPrintable(QString::number(share)));
}

void TestServerRobot::switchedOffItWaits()
{
    ServerRig rig;
    QVERIFY(rig.isReady());
    const QString id = anaAgainstTheRobot(rig);
    // The server runs without the robot for a while: Ana's move is kept, the robot's waits.
    rig.context().robot = false;
    QCOMPARE(Play::move(rig.client(), id, ana, robot, 1, QStringLiteral("1,1,0")).text(QStringLiteral("getGameStatus"), QStringLiteral("vorhanden")),
             QStringLiteral("ja"));
    rig.advance(24 * 3600 * 1000);
    // Taken after the clock has moved a day, so the move is long overdue and only the switch holds
    // it back.
    const QString dump = rig.file().dump();
    QCOMPARE(rig.robot().playDue(), 0);
    QCOMPARE(rig.file().dump(), dump);
    // With the robot back, it makes the move it owes.
    rig.context().robot = true;
    // No further advance is needed: the overdue move was kept while the robot was off and is made
    // on the first call.
    QCOMPARE(rig.robot().playDue(), 1);
    QCOMPARE(Play::game(rig.client(), id, ana).text(QStringLiteral("getgame"), QStringLiteral("next")), QStringLiteral("ich"));
}

void TestServerRobot::theServerProgramMovesByItself()
{
    TestDatabase database;
    QVERIFY2(database.isValid(), qPrintable(database.error()));
    // The delay of 0 keeps the wait short, since the clock of a separate process cannot be
    // advanced from here.
    ServerProcess server(database.address(), {QStringLiteral("--robot-delay"), QStringLiteral("0")});
    QVERIFY(server.start());
    QVERIFY2(!server.firstLine().contains(QStringLiteral("no robot")), qPrintable(server.firstLine()));
    GameClient client(server.port());
    // For a new account "nein" is the good answer, as the name was not there before; for a move,
    // "ja" is.
    QCOMPARE(client.post(QStringLiteral("setUser"), {{QStringLiteral("username"), ana}, {QStringLiteral("passw"), QStringLiteral("pw")}})
                 .text(QStringLiteral("setUser"), QStringLiteral("vorhanden")),
             QStringLiteral("nein"));
    const ServerAnswer paired = client.post(QStringLiteral("zufallSpiel"), {{QStringLiteral("ich"), ana}});
    QCOMPARE(paired.text(QStringLiteral("zufallGame"), QStringLiteral("gegner")), robot);
    const QString id = paired.text(QStringLiteral("zufallGame"), QStringLiteral("gameid"));
    QCOMPARE(Play::move(client, id, ana, robot, 1, QStringLiteral("0,0,0")).text(QStringLiteral("getGameStatus"), QStringLiteral("vorhanden")),
             QStringLiteral("ja"));
    // Its timer makes the move; the bound only keeps a broken server from hanging the test.
    const QDeadlineTimer bound(30000);
    QString next;
    // The request comes before the time check, so the server is asked at least once and next holds
    // its latest answer. On a timeout the comparison below then fails with that value instead of
    // hanging.
    while ((next = Play::game(client, id, ana).text(QStringLiteral("getgame"), QStringLiteral("next"))) != QLatin1String("ich") && !bound.hasExpired())
        QTest::qWait(50);
    QCOMPARE(next, QStringLiteral("ich"));
    // A result for round 2 shows that the robot finished its whole turn, not just round 1.
    QVERIFY(!Play::game(client, id, ana).text(QStringLiteral("getgame"), QStringLiteral("gRunde2")).isEmpty());
}

void TestServerRobot::theServerProgramWithoutTheRobot()
{
    TestDatabase database;
    QVERIFY2(database.isValid(), qPrintable(database.error()));
    ServerProcess server(database.address(), {QStringLiteral("--no-robot")});
    QVERIFY(server.start());
    QVERIFY2(server.firstLine().endsWith(QStringLiteral(", no robot")), qPrintable(server.firstLine()));
    GameClient client(server.port());
    QCOMPARE(client.post(QStringLiteral("setUser"), {{QStringLiteral("username"), ana}, {QStringLiteral("passw"), QStringLiteral("pw")}})
                 .text(QStringLiteral("setUser"), QStringLiteral("vorhanden")),
             QStringLiteral("nein"));
    // The robot's account is there, but it neither stands in nor takes challenges.
    QCOMPARE(client.post(QStringLiteral("searchUser"), {{QStringLiteral("searchName"), robot}}).text(QStringLiteral("searchUser"), QStringLiteral("vorhanden")),
             QStringLiteral("ja"));
    QCOMPARE(client.post(QStringLiteral("zufallSpiel"), {{QStringLiteral("ich"), ana}}).text(QStringLiteral("zufallGame"), QStringLiteral("msg")),
             QStringLiteral("gcreated"));
    // The challenge is answered "erstellt" just as with the robot on; the difference shows only
    // afterwards, when no match is open and the request still stands among Ana's.
    QCOMPARE(client.post(QStringLiteral("requestGame"), {{QStringLiteral("gegner"), robot}, {QStringLiteral("ich"), ana}}).text(QStringLiteral("reqGame"), QStringLiteral("msg")),
             QStringLiteral("erstellt"));
    QCOMPARE(client.post(QStringLiteral("offenePartien"), {{QStringLiteral("username"), ana}}).text(QStringLiteral("openGames"), QStringLiteral("vorhanden")),
             QStringLiteral("nein"));
    QCOMPARE(client.post(QStringLiteral("getAnfragen"), {{QStringLiteral("username"), ana}}).texts(QStringLiteral("getRequests"), QStringLiteral("requests")).first(),
             robot);
}

// Supplies main() with a QCoreApplication, so the tests run without a display. The moc include has
// to follow because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestServerRobot)
#include "tst_server_robot.moc"
