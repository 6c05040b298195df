#include "game/Rules.h"
#include "store/Store.h"
#include "support/GameClient.h"
#include "support/MatchAudit.h"
#include "support/PostgresCluster.h"
#include "support/ServerProcess.h"
#include "support/SqlFile.h"

#include <QDeadlineTimer>
#include <QNetworkReply>
#include <QTest>

#include <memory>

// PostgreSQL stopped and started again while two server programs serve players on it. Meanwhile
// every request is answered, with 503 (which the app shows as its connection error) or with a
// right answer, never with a wrong one or none; once the database is back, the servers use it
// again by themselves, and every upload that was answered as taken is in it.
class TestServerDatabaseRestart final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void databaseRestartedUnderLoad();
    void idleThroughTheRestart();
};

namespace {
constexpr int playerPairs = 24;

QString playerOf(int pair, Match::Side side)
{
    return QStringLiteral("r%1%2").arg(pair).arg(side == Match::Side::A ? 'a' : 'b');
}

QString matchOf(int pair)
{
    return QStringLiteral("restart%1").arg(pair);
}

struct Tally
{
    int served = 0;
    int unavailable = 0;
    // Replies that are neither a right answer nor 503.
    QStringList wrong;
    // Uploads answered as taken: match, side, round, result.
    QList<std::tuple<QString, Match::Side, int, QString>> uploads;
};

// Both players of one match, played by one client: it reads the match, picks the category where
// the round has none, uploads the due result, and after a 503 sends the same request again,
// as the app's player would.
class Pair final
{
public:
    Pair(int number, QList<quint16> ports, Tally &tally)
        : _number(number)
        , _ports(std::move(ports))
        , _tally(tally)
        , _client(_ports.first())
    {
    }

    void start()
    {
        _running = true;
        read();
    }
    void stop() { _running = false; }
    bool idle() const { return _reply == nullptr; }
    // Whether the last answer was a served one.
    bool lastServed() const { return _lastServed; }

private:
    enum class Step { Read, Category, Upload };

    void post(const QString &script, const Fields &fields, std::function<bool(const ServerAnswer &)> served)
    {
        _client.setPort(_ports.at(_turn++ % _ports.size()));
        _reply = _client.postLater(script, fields);
        QObject::connect(_reply, &QNetworkReply::finished, &_context, [this, script, fields, served = std::move(served)] {
            const ServerAnswer answer = GameClient::read(*_reply);
            _reply->deleteLater();
            _reply = nullptr;
            _lastServed = answer.status == 200;
            _resent = answer.status == 503;
            if (answer.status == 503) {
                ++_tally.unavailable;
            } else if (answer.status != 200 || !served(answer)) {
                _tally.wrong.append(QStringLiteral("%1 %2: %3 %4").arg(matchOf(_number), script).arg(answer.status).arg(QString::fromUtf8(answer.body)));
            } else {
                ++_tally.served;
            }
            if (!_running)
                return;
            // Sent again as it was after a 503; otherwise on to what the answer says.
            if (answer.status == 503)
                post(script, fields, served);
            else
                next();
        });
    }

    void next()
    {
        switch (_step) {
        case Step::Read:
            return read();
        case Step::Category:
            return post(QStringLiteral("setCat"), {{QStringLiteral("gameid"), matchOf(_number)}, {QStringLiteral("cat"), QStringLiteral("Tiere")},
                                                   {QStringLiteral("catNo"), QString::number(_due.round)}},
                        [this](const ServerAnswer &answer) {
                            _step = Step::Upload;
                            // Sent again after a 503, it may find its own first sending taken:
                            // the commit went through and only its answer was lost.
                            const QString vorhanden = answer.text(QStringLiteral("setCat"), QStringLiteral("vorhanden"));
                            return vorhanden == QLatin1String("ja") || (_resent && vorhanden == QLatin1String("nein"));
                        });
        case Step::Upload:
            return upload();
        }
    }

    void read()
    {
        post(QStringLiteral("getGame"), {{QStringLiteral("username"), playerOf(_number, Match::Side::A)}, {QStringLiteral("gameid"), matchOf(_number)}},
             [this](const ServerAnswer &answer) {
                 Match seen;
                 for (int r = 0; r < Match::rounds; ++r) {
                     seen.resultsA[r] = answer.text(QStringLiteral("getgame"), QStringLiteral("mRunde%1").arg(r + 1));
                     seen.resultsB[r] = answer.text(QStringLiteral("getgame"), QStringLiteral("gRunde%1").arg(r + 1));
                     seen.category[r] = answer.text(QStringLiteral("getgame"), QStringLiteral("r%1cat").arg(r + 1));
                 }
                 // Every upload answered as taken shows in the match.
                 for (const auto &[id, side, round, erg] : std::as_const(_tally.uploads)) {
                     if (id == matchOf(_number) && seen.results(side).at(round - 1) != erg)
                         return false;
                 }
                 const std::optional<Move> due = Rules::nextMove(seen);
                 _step = Step::Read;
                 if (due) {
                     _due = *due;
                     _step = seen.category.at(due->round - 1).isEmpty() ? Step::Category : Step::Upload;
                 }
                 return answer.text(QStringLiteral("getgame"), QStringLiteral("vorhanden")) == QLatin1String("ja");
             });
    }

    void upload()
    {
        const Match::Side side = _due.side;
        const int round = _due.round;
        const QString erg = QStringLiteral("%1,%2,1").arg(_number % 2).arg(round % 2);
        post(QStringLiteral("updateGame"), {{QStringLiteral("gameid"), matchOf(_number)}, {QStringLiteral("runde"), QString::number(round)},
                                            {QStringLiteral("erg"), erg}, {QStringLiteral("gegner"), playerOf(_number, Match::other(side))},
                                            {QStringLiteral("username"), playerOf(_number, side)}},
             [this, side, round, erg](const ServerAnswer &answer) {
                 _step = Step::Read;
                 if (answer.text(QStringLiteral("getGameStatus"), QStringLiteral("vorhanden")) != QLatin1String("ja"))
                     return false;
                 _tally.uploads.append({matchOf(_number), side, round, erg});
                 return true;
             });
    }

    int _number;
    QList<quint16> _ports;
    Tally &_tally;
    GameClient _client;
    QObject _context;
    QNetworkReply *_reply = nullptr;
    qsizetype _turn = 0;
    bool _running = false;
    bool _lastServed = false;
    // The request under way is one sent again after a 503.
    bool _resent = false;
    Step _step = Step::Read;
    Move _due{Match::Side::A, 1};
};

void prepare(const QString &address)
{
    Store store;
    store.open(address, QStringLiteral("restartprepare"));
    Transaction transaction(store);
    for (int pair = 0; pair < playerPairs; ++pair) {
        for (const Match::Side side : {Match::Side::A, Match::Side::B})
            store.insertUser(User{playerOf(pair, side), playerOf(pair, side), QString(), false, {}, {}, {}}, 0);
        Match match;
        match.id = matchOf(pair);
        match.playerA = playerOf(pair, Match::Side::A);
        match.playerB = playerOf(pair, Match::Side::B);
        store.insertMatch(match, 0, std::nullopt);
    }
    transaction.commit();
}
}

void TestServerDatabaseRestart::databaseRestartedUnderLoad()
{
    PostgresCluster cluster;
    QVERIFY2(cluster.create(), qPrintable(cluster.error()));
    prepare(cluster.address());
    ServerProcess one(cluster.address(), {QStringLiteral("--no-robot")});
    ServerProcess two(cluster.address(), {QStringLiteral("--no-robot")});
    QVERIFY(one.start());
    QVERIFY(two.start());
    Tally tally;
    std::vector<std::unique_ptr<Pair>> pairs;
    for (int p = 0; p < playerPairs; ++p)
        pairs.push_back(std::make_unique<Pair>(p, QList<quint16>{one.port(), two.port()}, tally));
    for (const auto &pair : pairs)
        pair->start();
    // Stopped while the matches are under way, with uploads among the requests cut short.
    QTRY_VERIFY_WITH_TIMEOUT(tally.served >= 60, 60000);
    const qsizetype uploadsBefore = tally.uploads.size();
    QVERIFY2(cluster.stop(), qPrintable(cluster.error()));
    // While it is down, the servers answer, and answer 503.
    const int unavailableBefore = tally.unavailable;
    QTRY_VERIFY_WITH_TIMEOUT(tally.unavailable >= unavailableBefore + 50, 60000);
    QVERIFY2(cluster.start(), qPrintable(cluster.error()));
    // Back by themselves: every player is served again, and goes on playing.
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(pairs.begin(), pairs.end(), [](const std::unique_ptr<Pair> &pair) { return pair->lastServed(); }), 30000);
    const int servedAfter = tally.served;
    QTRY_VERIFY_WITH_TIMEOUT(tally.served >= servedAfter + 100, 60000);
    for (const auto &pair : pairs)
        pair->stop();
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(pairs.begin(), pairs.end(), [](const std::unique_ptr<Pair> &pair) { return pair->idle(); }), 30000);
    QVERIFY2(tally.wrong.isEmpty(), qPrintable(tally.wrong.join(QLatin1Char('\n'))));
    QVERIFY2(tally.uploads.size() > uploadsBefore + playerPairs, "the players went on uploading after the restart");

    SqlFile file(cluster.address());
    QVERIFY(file.isOpen());
    Store reader;
    reader.open(cluster.address(), QStringLiteral("restartcheck"));
    for (const auto &[id, side, round, erg] : std::as_const(tally.uploads))
        QCOMPARE(reader.match(id)->results(side).at(round - 1), erg);
    for (int p = 0; p < playerPairs; ++p) {
        const std::optional<Match> match = reader.match(matchOf(p));
        QVERIFY(match);
        QCOMPARE(matchFault(*match, file), QString());
    }
    qInfo("%d served, %d answered 503, %lld uploads taken", tally.served, tally.unavailable, qlonglong(tally.uploads.size()));
}

void TestServerDatabaseRestart::idleThroughTheRestart()
{
    PostgresCluster cluster;
    QVERIFY2(cluster.create(), qPrintable(cluster.error()));
    prepare(cluster.address());
    // One connection, which sees nothing of the restart until the next player comes.
    ServerProcess server(cluster.address(), {QStringLiteral("--no-robot"), QStringLiteral("--workers"), QStringLiteral("1")});
    QVERIFY(server.start());
    GameClient client(server.port());
    const Fields read{{QStringLiteral("username"), playerOf(0, Match::Side::A)}, {QStringLiteral("gameid"), matchOf(0)}};
    QCOMPARE(client.post(QStringLiteral("getGame"), read).text(QStringLiteral("getgame"), QStringLiteral("vorhanden")), QStringLiteral("ja"));
    QVERIFY2(cluster.stop(), qPrintable(cluster.error()));
    QVERIFY2(cluster.start(), qPrintable(cluster.error()));
    // Past the second after which an idle connection is asked before it is used.
    QTest::qWait(1200);
    const ServerAnswer next = client.post(QStringLiteral("getGame"), read);
    QCOMPARE(next.status, 200);
    QCOMPARE(next.text(QStringLiteral("getgame"), QStringLiteral("vorhanden")), QStringLiteral("ja"));
}

QTEST_GUILESS_MAIN(TestServerDatabaseRestart)
#include "tst_server_dbrestart.moc"
