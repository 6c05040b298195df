/*
 * Drives real server processes over HTTP against one shared database and checks both the answers
 * and the stored rows. For each test a database is made first, then the processes are started on
 * it, players are registered, and requests are sent either in rotation through the processes or in
 * a burst with allAtOnce. The answers tell what each client was told; SqlFile and Store then read
 * the database directly, so a process that merely claims success is found out. The burst tests
 * count the accepted answers and compare that count with what was stored.
 */
#include "game/Robot.h"
#include "game/Rules.h"
#include "store/Store.h"
#include "support/GameClient.h"
#include "support/MatchAudit.h"
#include "support/Play.h"
#include "support/ServerProcess.h"
#include "support/SqlFile.h"
#include "support/TestDatabase.h"

#include <QDeadlineTimer>
#include <QNetworkReply>
#include <QTest>

#include <memory>

// Several server programs on one database, as behind a load balancer: the players' requests
// go to one process and the next, whole matches are played through them, and many clients
// sending the same request at the same instant to all of them find it taken exactly once.
class TestServerCluster final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void matchesPlayedThroughEveryProcess();
    void robotMovesOnceWhereEveryProcessPlaysIt();
    void sameUploadAtOnce_data();
    void sameUploadAtOnce();
    void sameAcceptanceAtOnce();
    void sameCategoryAtOnce();
    void randomRequestsAtOnce_data();
    void randomRequestsAtOnce();
    void menuReadWhileChallengesAreAccepted();

private:
    // Starts `count` server programs on the test's database.
    bool startProcesses(int count, const QStringList &options = {QStringLiteral("--no-robot")});
    // One request from each of `clients` clients at the same instant, spread over the processes.
    QList<ServerAnswer> allAtOnce(int clients, const QString &script, const std::function<Fields(int)> &fields);
    // Writes the players straight into the database, so a test can begin without registration
    // requests. The names must be distinct, as one user is inserted for each entry.
    void addPlayers(const QStringList &names);

    // Declared before the processes, so that member destruction, which runs in reverse, also ends
    // the processes before the database they use. cleanup() keeps the same order explicitly.
    std::unique_ptr<TestDatabase> _database;
    std::vector<std::unique_ptr<ServerProcess>> _processes;
};

namespace {
// The robot's name as the servers report it in "gegner". Where a database column is compared, it
// first goes through Rules::nameKey, because the match rows hold keys.
const QString robot = QString::fromLatin1(Robot::name);
// Size of a burst. With two processes it gives 16 clients to each, and as a multiple of 8 and of 4
// it spreads evenly over the eight results and the four categories that the tests deal out by
// client number.
constexpr int clientsAtOnce = 32;

// A client whose every request goes to the next server process, as a load balancer without
// stickiness sends them.
class Alternating final
{
public:
    // The client is built from _ports, not from the parameter, which has been moved from by then.
    // This relies on _ports being declared before _client. The list must not be empty, since
    // first() and the modulo in next() both need an entry.
    explicit Alternating(QList<quint16> ports) : _ports(std::move(ports)), _client(_ports.first()) {}
    // Hands out the same client each time, pointed at another port, so a kept reference follows
    // later calls too. Call it afresh for each request that should change process; a helper that
    // is given the result stays on one process until next() is called again.
    GameClient &next()
    {
        // With three ports the turns 0, 1, 2, 3 go to entries 0, 1, 2, 0. The first request
        // therefore goes to the first port, and any three calls in a row reach all three.
        _client.setPort(_ports.at(_turn++ % _ports.size()));
        return _client;
    }

private:
    QList<quint16> _ports;
    qsizetype _turn = 0;
    GameClient _client;
};
}

// Qt Test runs this before each test function and before each data row, so every case starts from
// a database of its own. If the check fails, the test function is not run.
void TestServerCluster::init()
{
    _database = std::make_unique<TestDatabase>();
    QVERIFY2(_database->isValid(), qPrintable(_database->error()));
}

void TestServerCluster::cleanup()
{
    // The processes go first, while the database they were started on still exists.
    _processes.clear();
    _database.reset();
}

// Stops at the first process that does not start and returns false, so callers wrap it in QVERIFY.
// Passing options replaces the default list altogether: a test that wants the robot leaves out
// --no-robot by passing its own list, even an empty one.
bool TestServerCluster::startProcesses(int count, const QStringList &options)
{
    for (int i = 0; i < count; ++i) {
        // Stored before it is started, so a process that fails to start is still owned by the test
        // and is removed by cleanup().
        _processes.push_back(std::make_unique<ServerProcess>(_database->address(), options));
        if (!_processes.back()->start())
            return false;
    }
    return true;
}

void TestServerCluster::addPlayers(const QStringList &names)
{
    Store store;
    store.open(_database->address(), QStringLiteral("clusterplayers"));
    // Declared after the store, so it is destroyed before the store it works on. All names go in
    // under the one commit below.
    Transaction transaction(store);
    for (const QString &name : names)
        store.insertUser(User{Rules::nameKey(name), name, QString(), false, {}, {}, {}}, 0);
    transaction.commit();
}

// Sends everything first and waits only afterwards, which is what makes the requests overlap. The
// answers come back in client order, not in order of arrival, so answers.at(i) belongs to the
// client that sent fields(i); the tests rely on that to know what was asked.
QList<ServerAnswer> TestServerCluster::allAtOnce(int clients, const QString &script, const std::function<Fields(int)> &fields)
{
    // A client of its own for each request: one client would hold back all but a few.
    std::vector<std::unique_ptr<GameClient>> senders;
    QList<QNetworkReply *> replies;
    for (int i = 0; i < clients; ++i) {
        // Client 0 goes to process 0, client 1 to process 1, client 2 to process 0 again when
        // there are two. At least one process must have been started, or the modulo divides by
        // zero.
        senders.push_back(std::make_unique<GameClient>(_processes.at(size_t(i) % _processes.size())->port()));
        replies.append(senders.back()->postLater(script, fields(i)));
    }
    // The senders live until the function returns, so each client outlasts the reply that is being
    // waited for.
    QList<ServerAnswer> answers;
    for (QNetworkReply *reply : replies)
        answers.append(GameClient::wait(reply));
    return answers;
}

void TestServerCluster::matchesPlayedThroughEveryProcess()
{
    // Three processes, a number the last loop of this test counts on when it asks each of them for
    // the figures.
    QVERIFY(startProcesses(3));
    QList<quint16> ports;
    for (const auto &process : _processes)
        ports.append(process->port());
    Alternating client(ports);
    constexpr int pairs = 4;
    QStringList a;
    QStringList b;
    QStringList ids;
    for (int p = 0; p < pairs; ++p) {
        a.append(QStringLiteral("ana%1").arg(p));
        b.append(QStringLiteral("beto%1").arg(p));
        for (const QString &name : {a.last(), b.last()})
            QCOMPARE(client.next().post(QStringLiteral("setUser"), {{QStringLiteral("username"), name}, {QStringLiteral("passw"), QStringLiteral("pw")}})
                         .text(QStringLiteral("setUser"), QStringLiteral("vorhanden")),
                     QStringLiteral("nein"));
        // A challenges and B accepts, so "ich" and "gegner" change places between the two
        // requests. The challenge written through one process has to be found by the next one.
        QCOMPARE(client.next().post(QStringLiteral("requestGame"), {{QStringLiteral("gegner"), b.last()}, {QStringLiteral("ich"), a.last()}})
                     .text(QStringLiteral("reqGame"), QStringLiteral("msg")),
                 QStringLiteral("erstellt"));
        QCOMPARE(client.next().post(QStringLiteral("acceptRequest"), {{QStringLiteral("ich"), b.last()}, {QStringLiteral("gegner"), a.last()}})
                     .text(QStringLiteral("acceptRequest"), QStringLiteral("vorhanden")),
                 QStringLiteral("ja"));
        ids.append(Play::runningMatch(client.next(), a.last(), b.last()));
        QVERIFY(!ids.last().isEmpty());
    }
    // The pairs take their moves in turn, every request to the next process; A solves every
    // word, B none.
    for (int step = 0; step < 8; ++step) {
        // The pairs are the inner loop, so four matches advance side by side, one upload each per
        // step, instead of being played one after the other. Eight steps give each match its eight
        // uploads, one from each side in each round, after which it must read as finished.
        for (int p = 0; p < pairs; ++p) {
            // Each reads whose move it is, from whichever process answers.
            const ServerAnswer seenByA = Play::game(client.next(), ids.at(p), a.at(p));
            // The match is read through A's eyes, so "ich" here means that A is to move.
            const bool aMoves = seenByA.text(QStringLiteral("getgame"), QStringLiteral("next")) == QLatin1String("ich");
            // Works out the due move independently from the results alone, to compare it with the
            // server's own "next". In A's view the mRunde fields are A's results and the gRunde
            // fields are B's; the fields count from 1 and the arrays from 0, so mRunde1 fills
            // resultsA[0].
            const std::optional<Move> due = Rules::nextMove([&] {
                Match seen;
                for (int r = 0; r < Match::rounds; ++r) {
                    seen.resultsA[r] = seenByA.text(QStringLiteral("getgame"), QStringLiteral("mRunde%1").arg(r + 1));
                    seen.resultsB[r] = seenByA.text(QStringLiteral("getgame"), QStringLiteral("gRunde%1").arg(r + 1));
                }
                return seen;
            }());
            // An empty value would mean that no move is left, which must not happen within the
            // eight steps.
            QVERIFY(due);
            QCOMPARE(aMoves, due->side == Match::Side::A);
            const QString &player = aMoves ? a.at(p) : b.at(p);
            const QString &opponent = aMoves ? b.at(p) : a.at(p);
            // The round's category is still empty only for whoever plays the round first. The
            // second player finds it set and goes straight to the upload, so it is chosen once per
            // round.
            if (Play::game(client.next(), ids.at(p), player).text(QStringLiteral("getgame"), QStringLiteral("r%1cat").arg(due->round)).isEmpty())
                QCOMPARE(Play::category(client.next(), ids.at(p), due->round, QStringLiteral("Tiere")).text(QStringLiteral("setCat"), QStringLiteral("vorhanden")),
                         QStringLiteral("ja"));
            const ServerAnswer uploaded = Play::upload(client.next(), ids.at(p), player, opponent, due->round, aMoves ? QStringLiteral("1,1,1") : QStringLiteral("0,0,0"));
            QCOMPARE(uploaded.text(QStringLiteral("getGameStatus"), QStringLiteral("vorhanden")), QStringLiteral("ja"));
        }
    }
    // From here the database is read past the servers, to hold the stored match against what they
    // answered.
    SqlFile file(_database->address());
    Store reader;
    reader.open(_database->address(), QStringLiteral("clusterreader"));
    for (int p = 0; p < pairs; ++p) {
        for (const QString &player : {a.at(p), b.at(p)})
            QCOMPARE(Play::game(client.next(), ids.at(p), player).text(QStringLiteral("getgame"), QStringLiteral("next")), QStringLiteral("finish"));
        const std::optional<Match> match = reader.match(ids.at(p));
        QVERIFY(match);
        // An empty string from matchFault means that the audit found nothing wrong with the stored
        // match.
        QCOMPARE(matchFault(*match, file), QString());
        // Every process reads the same figures: twelve points and a win for A.
        for (int i = 0; i < 3; ++i) {
            // One call of next() per pass, so the three passes ask three different processes. The
            // expected 12 comes from A's four uploads of 1,1,1: four times three words.
            const ServerAnswer figures = client.next().post(QStringLiteral("getStatistic"), {{QStringLiteral("username"), a.at(p)}});
            QCOMPARE(figures.status, 200);
            QCOMPARE(figures.text(QStringLiteral("getStats"), QStringLiteral("score")), QStringLiteral("12"));
        }
    }
}

void TestServerCluster::robotMovesOnceWhereEveryProcessPlaysIt()
{
    // Both processes make the robot's moves, at once when they are due.
    QVERIFY(startProcesses(2, {QStringLiteral("--robot-delay"), QStringLiteral("0")}));
    // Both processes share the duty of moving for the robot, so each robot move may be attempted
    // twice. The requests alternate between them as well.
    Alternating client({_processes.at(0)->port(), _processes.at(1)->port()});
    constexpr int players = 8;
    const QStringList names = [] {
        QStringList list;
        for (int i = 0; i < players; ++i)
            list.append(QStringLiteral("solo%1").arg(i));
        return list;
    }();
    addPlayers(names);
    QStringList ids;
    for (const QString &name : names) {
        // The asker must be paired with the robot at once and be given the match id in the same
        // answer.
        const ServerAnswer paired = client.next().post(QStringLiteral("zufallSpiel"), {{QStringLiteral("ich"), name}});
        QCOMPARE(paired.text(QStringLiteral("zufallGame"), QStringLiteral("gegner")), robot);
        ids.append(paired.text(QStringLiteral("zufallGame"), QStringLiteral("gameid")));
    }
    // Each human plays their half of the match; each time the robot's answer must come, once,
    // and what it played must never change afterwards.
    for (int round = 1; round <= Match::rounds; ++round) {
        // The opening side changes with the round. After the human's move in round 1 the robot
        // answers it and then opens round 2; after the human's move in round 2 the human is due
        // again, to open round 3.
        const bool humanOpens = round % 2 == 1;
        for (int p = 0; p < players; ++p) {
            const ServerAnswer uploaded = Play::move(client.next(), ids.at(p), names.at(p), robot, round, QStringLiteral("1,0,1"));
            QCOMPARE(uploaded.text(QStringLiteral("getGameStatus"), QStringLiteral("vorhanden")), QStringLiteral("ja"));
        }
        // When the last round is one the robot opened, the human's upload closes the match, so no
        // robot answer is left to wait for.
        if (round == Match::rounds && !humanOpens)
            break;
        for (int p = 0; p < players; ++p) {
            // The 30 seconds are allowed to each player anew, not to the whole round.
            const QDeadlineTimer bound(30000);
            // Kept outside the loop because the last answer read is used afterwards, first to tell
            // a robot move from a timeout and then as the reference for the repeated reads.
            ServerAnswer seen;
            while (!bound.hasExpired()) {
                seen = Play::game(client.next(), ids.at(p), names.at(p));
                if (seen.text(QStringLiteral("getgame"), QStringLiteral("next")) != QLatin1String("gegner"))
                    break;
                QTest::qWait(20);
            }
            QVERIFY2(seen.text(QStringLiteral("getgame"), QStringLiteral("next")) != QLatin1String("gegner"), "the robot did not move");
            // Four reads through two alternating processes ask each of them twice. All rounds are
            // compared, so a changed earlier result and a further robot move that was not due
            // would both show.
            for (int i = 0; i < 4; ++i) {
                const ServerAnswer again = Play::game(client.next(), ids.at(p), names.at(p));
                for (int r = 1; r <= Match::rounds; ++r)
                    QCOMPARE(again.text(QStringLiteral("getgame"), QStringLiteral("gRunde%1").arg(r)), seen.text(QStringLiteral("getgame"), QStringLiteral("gRunde%1").arg(r)));
            }
        }
    }
    SqlFile file(_database->address());
    Store reader;
    reader.open(_database->address(), QStringLiteral("clusterreader"));
    for (const QString &id : ids) {
        const std::optional<Match> match = reader.match(id);
        QVERIFY(match);
        QVERIFY(match->finished);
        QCOMPARE(matchFault(*match, file), QString());
        // Once the match is finished no robot move may still be scheduled. The row is known to
        // exist, because the match was read by the same id above.
        QVERIFY(file.value(QStringLiteral("SELECT robot_due FROM matches WHERE id = ?"), {id}).isNull());
    }
}

void TestServerCluster::sameUploadAtOnce_data()
{
    QTest::addColumn<bool>("sameResult");
    // The app resending an upload whose answer it lost: every copy is answered as taken.
    QTest::newRow("one result from every client") << true;
    // Results that contradict each other: one is taken, every other one refused.
    QTest::newRow("a different result from each client") << false;
}

void TestServerCluster::sameUploadAtOnce()
{
    QFETCH(bool, sameResult);
    QVERIFY(startProcesses(2));
    addPlayers({QStringLiteral("ana"), QStringLiteral("beto")});
    GameClient setup(_processes.at(0)->port());
    const QString id = Play::challengeAccepted(setup, QStringLiteral("ana"), QStringLiteral("beto"));
    QVERIFY(!id.isEmpty());
    QCOMPARE(Play::category(setup, id, 1, QStringLiteral("Tiere")).text(QStringLiteral("setCat"), QStringLiteral("vorhanden")), QStringLiteral("ja"));
    // Builds the three digits from the low bits of the client number: client 5 is binary 101 and
    // sends "1,0,1", client 6 sends "0,1,1". Only three bits are used, so client 8 repeats client
    // 0. The 32 clients thus send eight different results, four copies of each, and four answers
    // are expected to be "ja" even in the contradicting row.
    const auto ergOf = [sameResult](int client) {
        if (sameResult)
            return QStringLiteral("1,0,1");
        return QStringLiteral("%1,%2,%3").arg(client & 1).arg((client >> 1) & 1).arg((client >> 2) & 1);
    };
    const QList<ServerAnswer> answers = allAtOnce(clientsAtOnce, QStringLiteral("updateGame"), [&](int client) {
        return Fields{{QStringLiteral("gameid"), id}, {QStringLiteral("runde"), QStringLiteral("1")}, {QStringLiteral("erg"), ergOf(client)},
                      {QStringLiteral("gegner"), QStringLiteral("beto")}, {QStringLiteral("username"), QStringLiteral("ana")}};
    });
    SqlFile file(_database->address());
    // Which upload wins is not known beforehand, so the stored result decides what each answer
    // should have been. Ana made the challenge and is player A, hence the column a1.
    const QString stored = file.value(QStringLiteral("SELECT a1 FROM matches WHERE id = ?"), {id}).toString();
    QVERIFY(!stored.isEmpty());
    // Taken exactly where it is the stored result: the first one in, and its copies.
    for (int i = 0; i < answers.size(); ++i) {
        const ServerAnswer &answer = answers.at(i);
        QCOMPARE(answer.status, 200);
        const QString vorhanden = answer.text(QStringLiteral("getGameStatus"), QStringLiteral("vorhanden"));
        // Both directions are checked: a client whose result was stored must not be refused, and
        // one whose result was not stored must not be told it was taken.
        QCOMPARE(vorhanden, ergOf(i) == stored ? QStringLiteral("ja") : QStringLiteral("nein"));
        // A taken one shows the match with the round in, as the app then draws it.
        if (vorhanden == QLatin1String("ja"))
            QCOMPARE(answer.text(QStringLiteral("getGameStatus"), QStringLiteral("mRunde1")), stored);
    }
    Store reader;
    reader.open(_database->address(), QStringLiteral("clusterreader"));
    const std::optional<Match> match = reader.match(id);
    QVERIFY(match);
    QCOMPARE(matchFault(*match, file), QString());
    // However many copies were accepted, they count as one move, so it is now B's turn.
    QCOMPARE(Rules::nextMove(*match)->side, Match::Side::B);
}

void TestServerCluster::sameAcceptanceAtOnce()
{
    QVERIFY(startProcesses(2));
    addPlayers({QStringLiteral("ana"), QStringLiteral("beto")});
    GameClient setup(_processes.at(0)->port());
    QCOMPARE(setup.post(QStringLiteral("requestGame"), {{QStringLiteral("gegner"), QStringLiteral("beto")}, {QStringLiteral("ich"), QStringLiteral("ana")}})
                 .text(QStringLiteral("reqGame"), QStringLiteral("msg")),
             QStringLiteral("erstellt"));
    // All clients send the identical acceptance. Unlike a repeated upload, a repeated acceptance
    // is not answered as taken: one client gets "ja" and the other 31 get "nein".
    const QList<ServerAnswer> answers = allAtOnce(clientsAtOnce, QStringLiteral("acceptRequest"), [](int) {
        return Fields{{QStringLiteral("ich"), QStringLiteral("beto")}, {QStringLiteral("gegner"), QStringLiteral("ana")}};
    });
    int taken = 0;
    for (const ServerAnswer &answer : answers) {
        QCOMPARE(answer.status, 200);
        const QString vorhanden = answer.text(QStringLiteral("acceptRequest"), QStringLiteral("vorhanden"));
        QVERIFY2(vorhanden == QLatin1String("ja") || vorhanden == QLatin1String("nein"), answer.body.constData());
        taken += vorhanden == QLatin1String("ja") ? 1 : 0;
    }
    QCOMPARE(taken, 1);
    SqlFile file(_database->address());
    // The counts show that the single "ja" stands for a single match, with the challenger as
    // player A, and that the challenge was used up.
    QCOMPARE(file.value(QStringLiteral("SELECT COUNT(*) FROM matches WHERE player_a = 'ana' AND player_b = 'beto'")).toInt(), 1);
    QCOMPARE(file.value(QStringLiteral("SELECT COUNT(*) FROM challenges")).toInt(), 0);
}

void TestServerCluster::sameCategoryAtOnce()
{
    QVERIFY(startProcesses(2));
    addPlayers({QStringLiteral("ana"), QStringLiteral("beto")});
    GameClient setup(_processes.at(0)->port());
    const QString id = Play::challengeAccepted(setup, QStringLiteral("ana"), QStringLiteral("beto"));
    QVERIFY(!id.isEmpty());
    // Every client picks another category for the same round.
    const QStringList offered = {QStringLiteral("Tiere"), QStringLiteral("Sport"), QStringLiteral("Pflanzen"), QStringLiteral("Computer")};
    // With four categories dealt out by client number, eight clients send each one. Even among
    // those eight only one may be taken, so here a copy of the winning choice is refused too.
    const QList<ServerAnswer> answers = allAtOnce(clientsAtOnce, QStringLiteral("setCat"), [&](int client) {
        return Fields{{QStringLiteral("gameid"), id}, {QStringLiteral("cat"), offered.at(client % offered.size())}, {QStringLiteral("catNo"), QStringLiteral("1")}};
    });
    SqlFile file(_database->address());
    const QString words = file.value(QStringLiteral("SELECT words1 FROM matches WHERE id = ?"), {id}).toString();
    const QString category = file.value(QStringLiteral("SELECT cat1 FROM matches WHERE id = ?"), {id}).toString();
    QVERIFY(!words.isEmpty());
    int taken = 0;
    for (const ServerAnswer &answer : answers) {
        QCOMPARE(answer.status, 200);
        const QString vorhanden = answer.text(QStringLiteral("setCat"), QStringLiteral("vorhanden"));
        QVERIFY2(vorhanden == QLatin1String("ja") || vorhanden == QLatin1String("nein"), answer.body.constData());
        if (vorhanden != QLatin1String("ja"))
            continue;
        ++taken;
        // The accepted client must have been given the words and category that were stored, since
        // the opponent will play the round from the stored ones.
        QCOMPARE(answer.text(QStringLiteral("setCat"), QStringLiteral("words")), words);
        QCOMPARE(answer.text(QStringLiteral("setCat"), QStringLiteral("cat")), category);
    }
    QCOMPARE(taken, 1);
}

void TestServerCluster::randomRequestsAtOnce_data()
{
    QTest::addColumn<bool>("onePlayer");
    QTest::addColumn<bool>("robotOn");
    // Many players at once, nobody waiting yet and no robot: they pair among themselves, each
    // one once.
    QTest::newRow("many players") << false << false;
    // One player's request sent many times at once: one robot match and one request waiting,
    // as when sent one after the other.
    QTest::newRow("one player many times") << true << true;
}

void TestServerCluster::randomRequestsAtOnce()
{
    QFETCH(bool, onePlayer);
    QFETCH(bool, robotOn);
    // The empty list is passed on purpose: leaving the argument out would bring in the default
    // --no-robot.
    QVERIFY(startProcesses(2, robotOn ? QStringList{} : QStringList{QStringLiteral("--no-robot")}));
    QStringList names;
    for (int i = 0; i < clientsAtOnce; ++i)
        names.append(onePlayer ? QStringLiteral("ana") : QStringLiteral("p%1").arg(i));
    // For one player the loop has added "ana" 32 times, and the user may be inserted only once.
    // The number of requests stays at 32.
    names.removeDuplicates();
    addPlayers(names);
    // One waiting before the rush: they must be paired once, and only once.
    GameClient setup(_processes.at(0)->port());
    if (!onePlayer) {
        addPlayers({QStringLiteral("waiting")});
        QCOMPARE(setup.post(QStringLiteral("zufallSpiel"), {{QStringLiteral("ich"), QStringLiteral("waiting")}}).text(QStringLiteral("zufallGame"), QStringLiteral("msg")),
                 QStringLiteral("gcreated"));
        names.append(QStringLiteral("waiting"));
    }
    const QList<ServerAnswer> answers = allAtOnce(clientsAtOnce, QStringLiteral("zufallSpiel"), [&](int client) {
        return Fields{{QStringLiteral("ich"), onePlayer ? QStringLiteral("ana") : QStringLiteral("p%1").arg(client)}};
    });
    SqlFile file(_database->address());
    int found = 0;
    for (int i = 0; i < answers.size(); ++i) {
        const ServerAnswer &answer = answers.at(i);
        QCOMPARE(answer.status, 200);
        const QString msg = answer.text(QStringLiteral("zufallGame"), QStringLiteral("msg"));
        QVERIFY2(msg == QLatin1String("sfound") || msg == QLatin1String("gcreated"), answer.body.constData());
        const QString me = onePlayer ? QStringLiteral("ana") : QStringLiteral("p%1").arg(i);
        // In each pairing the player who finds the other gets "sfound", while the one who was
        // waiting had "gcreated" before. Counting the "sfound" answers therefore counts matches,
        // which is compared with the table below.
        if (msg == QLatin1String("sfound")) {
            ++found;
            // The match named is there, with the asker to move first.
            const QString id = answer.text(QStringLiteral("zufallGame"), QStringLiteral("gameid"));
            QCOMPARE(file.value(QStringLiteral("SELECT player_a FROM matches WHERE id = ?"), {id}).toString(), me);
            QCOMPARE(file.value(QStringLiteral("SELECT player_b FROM matches WHERE id = ?"), {id}).toString(),
                     Rules::nameKey(answer.text(QStringLiteral("zufallGame"), QStringLiteral("gegner"))));
        }
    }
    // Every player is in one place: waiting, or in one match.
    for (const QString &name : std::as_const(names)) {
        // The names are bound where the tables hold keys, so a player name used here has to be
        // equal to its own Rules::nameKey. It is bound twice, once for each side.
        const int matches = file.value(QStringLiteral("SELECT COUNT(*) FROM matches WHERE player_a = ? OR player_b = ?"), {name, name}).toInt();
        const int waits = file.value(QStringLiteral("SELECT COUNT(*) FROM random_queue WHERE user_key = ?"), {name}).toInt();
        // One player alone ends up in both places: the first request gives the robot match, a
        // later one joins the queue, and the rest must add nothing.
        if (onePlayer) {
            QCOMPARE(matches, 1);
            QCOMPARE(waits, 1);
        } else {
            QVERIFY2(matches + waits == 1, qPrintable(QStringLiteral("%1: %2 matches, waits %3").arg(name).arg(matches).arg(waits)));
        }
    }
    const int matches = file.value(QStringLiteral("SELECT COUNT(*) FROM matches")).toInt();
    const int waiting = file.value(QStringLiteral("SELECT COUNT(*) FROM random_queue")).toInt();
    QCOMPARE(found, matches);
    if (onePlayer) {
        QCOMPARE(file.value(QStringLiteral("SELECT player_b FROM matches")).toString(), Rules::nameKey(robot));
    } else {
        // Taken one at a time, as one process would: pairs, and at most one left waiting.
        QCOMPARE(matches, int(names.size()) / 2);
        QCOMPARE(waiting, int(names.size()) % 2);
    }
}

void TestServerCluster::menuReadWhileChallengesAreAccepted()
{
    QVERIFY(startProcesses(2));
    constexpr int challengers = 24;
    QStringList names{QStringLiteral("ana")};
    for (int i = 0; i < challengers; ++i)
        names.append(QStringLiteral("c%1").arg(i));
    addPlayers(names);
    GameClient setup(_processes.at(0)->port());
    // The challenges are made one after the other and must all exist before the burst, because
    // each menu is later expected to show all 24.
    for (int i = 0; i < challengers; ++i)
        QCOMPARE(setup.post(QStringLiteral("requestGame"), {{QStringLiteral("gegner"), QStringLiteral("ana")}, {QStringLiteral("ich"), QStringLiteral("c%1").arg(i)}})
                     .text(QStringLiteral("reqGame"), QStringLiteral("msg")),
                 QStringLiteral("erstellt"));
    // Ana accepts every challenge at once while her menu is read over and over: each menu
    // shows each challenger once, as a challenge or as a match, never as neither or both.
    std::vector<std::unique_ptr<GameClient>> senders;
    QList<QNetworkReply *> acceptances;
    QList<QNetworkReply *> menus;
    for (int i = 0; i < challengers; ++i) {
        senders.push_back(std::make_unique<GameClient>(_processes.at(size_t(i) % 2)->port()));
        acceptances.append(senders.back()->postLater(QStringLiteral("acceptRequest"), {{QStringLiteral("ich"), QStringLiteral("ana")}, {QStringLiteral("gegner"), QStringLiteral("c%1").arg(i)}}));
        // Mixes two menu reads in after each acceptance, one on each process. For i = 0 the
        // acceptance goes to process 0 and the reads to processes 1 and 0. The literal 2 in these
        // lines has to match the number of processes started.
        for (int m = 0; m < 2; ++m) {
            senders.push_back(std::make_unique<GameClient>(_processes.at(size_t(i + m + 1) % 2)->port()));
            menus.append(senders.back()->postLater(QStringLiteral("offenePartien"), {{QStringLiteral("username"), QStringLiteral("ana")}}));
        }
    }
    // Each acceptance is for a different challenger, so here none may be refused.
    for (QNetworkReply *reply : acceptances)
        QCOMPARE(GameClient::wait(reply).text(QStringLiteral("acceptRequest"), QStringLiteral("vorhanden")), QStringLiteral("ja"));
    // The first name is Ana herself and is left out. Both lists are sorted as text, so c10 comes
    // before c2, which does no harm as long as both are sorted alike.
    QStringList everyChallenger = names.mid(1);
    everyChallenger.sort();
    for (QNetworkReply *reply : menus) {
        const ServerAnswer menu = GameClient::wait(reply);
        QCOMPARE(menu.status, 200);
        QStringList seen = menu.texts(QStringLiteral("openRequests"), QStringLiteral("reqGegner"));
        for (const QJsonValue &element : menu.elements(QStringLiteral("openGames"))) {
            const QString opponent = element.toObject().value(QStringLiteral("gegner")).toString();
            // Entries of openGames without an opponent's name yield an empty string and are not
            // counted as challengers.
            if (!opponent.isEmpty())
                seen.append(opponent);
        }
        seen.sort();
        // Whole lists are compared rather than sets, so a challenger shown both as a challenge and
        // as a match makes the list too long, and one shown as neither makes it too short.
        QCOMPARE(seen, everyChallenger);
    }
}

// Runs the tests with a QCoreApplication, which gives the network replies an event loop without
// needing a display.
QTEST_GUILESS_MAIN(TestServerCluster)
#include "tst_server_cluster.moc"
