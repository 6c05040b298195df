#include "game/Rules.h"
#include "store/Store.h"
#include "support/GameClient.h"
#include "support/MatchAudit.h"
#include "support/ServerProcess.h"
#include "support/SqlFile.h"
#include "support/TestDatabase.h"

#include <QNetworkReply>
#include <QRandomGenerator>
#include <QTest>

#include <functional>

// The real server program, killed hard at random moments while players make accounts, send and
// answer challenges and play rounds, then started again on the same database. A second server
// program on that database, never killed, takes every other request and goes on serving while
// the first is down. Whatever a player was answered before a kill is in the database after it,
// and nothing is ever half written.
class TestServerKillLoop final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedAtAnyMomentLosesNothing();
};

namespace {
constexpr int kills = 20;
constexpr int laneCount = 6;

// What the players were answered, and so what the file must hold after any kill.
struct Ledger
{
    struct Upload
    {
        QString id;
        Match::Side side;
        int round;
        QString erg;
    };
    QSet<QString> accounts;
    // Answers received in all, whatever they said.
    int answered = 0;
    QList<Upload> uploads;
    QList<QPair<QString, int>> categories; // match id, round
    QStringList gaveUp;
    QStringList failures;
};

qint64 count(SqlFile &file, const QString &sql, const QVariantList &values)
{
    return file.value(sql, values).toLongLong();
}

// Two players who play each other again and again, one request at a time: registering,
// challenging, accepting (now and then declining), choosing categories, uploading and now and
// then giving up. What the lane knows comes from the server's answers, and after a kill from
// the file.
class Lane final
{
public:
    Lane(int number, Ledger &ledger, QRandomGenerator &random)
        : _a(QStringLiteral("lane%1a").arg(number))
        , _b(QStringLiteral("lane%1b").arg(number))
        , _ledger(ledger)
        , _random(random)
        , _client(0)
    {
    }

    const QString &a() const { return _a; }
    const QString &b() const { return _b; }
    bool idle() const { return _reply == nullptr; }
    // The script of a request that got no answer, "" when there is none.
    const QString &unanswered() const { return _unanswered; }
    // Whether the last answer left a challenge of A's waiting.
    bool challengeWaits() const { return _challengeWaits; }
    int accepted() const { return _accepted; }

    // Goes on from what the file holds.
    void resync(SqlFile &file)
    {
        _unanswered.clear();
        _challengeWaits = count(file, QStringLiteral("SELECT COUNT(*) FROM challenges WHERE from_user = ? AND to_user = ?"), {_a, _b}) > 0;
        _accepted = int(count(file, QStringLiteral("SELECT COUNT(*) FROM matches WHERE player_a = ? AND player_b = ?"), {_a, _b}));
        const bool running = count(file, QStringLiteral("SELECT COUNT(*) FROM matches WHERE player_a = ? AND player_b = ? AND finished = 0"), {_a, _b}) > 0;
        const bool accounts = count(file, QStringLiteral("SELECT COUNT(*) FROM users WHERE key IN (?, ?)"), {_a, _b}) == 2;
        _phase = !accounts ? Phase::Accounts : _challengeWaits ? Phase::Answer : running ? Phase::FindMatch : Phase::Challenge;
    }

    // Requests go to each of `ports` in turn, as through a load balancer.
    void start(const QList<quint16> &ports)
    {
        _ports = ports;
        _running = true;
        step();
    }
    void stop() { _running = false; }

private:
    enum class Phase { Accounts, Challenge, Answer, FindMatch, Read, Category, Upload, GiveUp };

    void post(const QString &script, const Fields &fields, std::function<void(const ServerAnswer &)> onAnswer)
    {
        _unanswered = script;
        _client.setPort(_ports.at(_turn++ % _ports.size()));
        _reply = _client.postLater(script, fields);
        QObject::connect(_reply, &QNetworkReply::finished, &_context, [this, onAnswer = std::move(onAnswer)] {
            const ServerAnswer answer = GameClient::read(*_reply);
            _reply->deleteLater();
            _reply = nullptr;
            // No answer: the server is gone, and what became of the request is for the file to say.
            if (answer.status != 200)
                return;
            ++_ledger.answered;
            _unanswered.clear();
            onAnswer(answer);
            if (_running)
                step();
        });
    }

    void fail(const QString &what) { _ledger.failures.append(_a + QStringLiteral(": ") + what); }

    void step()
    {
        // Now and then someone new registers, so that kills hit the password hashing too.
        if (_phase != Phase::Accounts && _random.bounded(25) == 0)
            return registerPlayer(QStringLiteral("%1n%2").arg(_a).arg(_random.bounded(1000000)));
        switch (_phase) {
        case Phase::Accounts:
            return registerPlayer(_ledger.accounts.contains(_a) ? _b : _a);
        case Phase::Challenge:
            return post(QStringLiteral("requestGame"), {{QStringLiteral("gegner"), _b}, {QStringLiteral("ich"), _a}}, [this](const ServerAnswer &answer) {
                const QString msg = answer.text(QStringLiteral("reqGame"), QStringLiteral("msg"));
                if (msg != QLatin1String("erstellt"))
                    return fail(QStringLiteral("challenge answered ") + msg);
                _challengeWaits = true;
                _phase = Phase::Answer;
            });
        case Phase::Answer:
            return answerChallenge(_random.bounded(8) != 0);
        case Phase::FindMatch:
            return post(QStringLiteral("offenePartien"), {{QStringLiteral("username"), _a}}, [this](const ServerAnswer &answer) {
                _match.clear();
                for (const QJsonValue &element : answer.elements(QStringLiteral("openGames"))) {
                    if (element.toObject().value(QStringLiteral("gegner")).toString() == _b)
                        _match = element.toObject().value(QStringLiteral("gameId")).toString();
                }
                _phase = _match.isEmpty() ? Phase::Challenge : Phase::Read;
            });
        case Phase::Read:
            return read();
        case Phase::Category:
            return post(QStringLiteral("setCat"), {{QStringLiteral("gameid"), _match}, {QStringLiteral("cat"), QStringLiteral("Tiere")},
                                                   {QStringLiteral("catNo"), QString::number(_due.round)}},
                        [this](const ServerAnswer &answer) {
                            if (answer.text(QStringLiteral("setCat"), QStringLiteral("vorhanden")) != QLatin1String("ja"))
                                return fail(QStringLiteral("category refused"));
                            _ledger.categories.append({_match, _due.round});
                            _phase = Phase::Upload;
                        });
        case Phase::Upload:
            return upload();
        case Phase::GiveUp:
            return post(QStringLiteral("spielAufgeben"), {{QStringLiteral("aufgeber"), player()}, {QStringLiteral("gameid"), _match}, {QStringLiteral("gegner"), opponent()}},
                        [this](const ServerAnswer &answer) {
                            if (answer.text(QStringLiteral("aufgeben"), QStringLiteral("vorhanden")) != QLatin1String("ja"))
                                return fail(QStringLiteral("giving up refused"));
                            _ledger.gaveUp.append(_match);
                            _phase = Phase::Challenge;
                        });
        }
    }

    void registerPlayer(const QString &name)
    {
        post(QStringLiteral("setUser"), {{QStringLiteral("username"), name}, {QStringLiteral("passw"), QStringLiteral("pw")}}, [this, name](const ServerAnswer &answer) {
            // "ja" too: the account was made by a request whose answer a kill took.
            if (answer.text(QStringLiteral("setUser"), QStringLiteral("vorhanden")).isEmpty())
                return fail(QStringLiteral("registration refused"));
            _ledger.accounts.insert(name.toLower());
            if (_phase == Phase::Accounts && _ledger.accounts.contains(_a) && _ledger.accounts.contains(_b))
                _phase = Phase::Challenge;
        });
    }

    void answerChallenge(bool accept)
    {
        const QString script = accept ? QStringLiteral("acceptRequest") : QStringLiteral("declineRequest");
        post(script, {{QStringLiteral("ich"), _b}, {QStringLiteral("gegner"), _a}}, [this, accept, script](const ServerAnswer &answer) {
            if (answer.text(script, QStringLiteral("vorhanden")) != QLatin1String("ja"))
                return fail(script + QStringLiteral(" found no challenge"));
            _challengeWaits = false;
            _accepted += accept ? 1 : 0;
            _phase = accept ? Phase::FindMatch : Phase::Challenge;
        });
    }

    // Reads the match as A and finds the move that is due.
    void read()
    {
        post(QStringLiteral("getGame"), {{QStringLiteral("username"), _a}, {QStringLiteral("gameid"), _match}}, [this](const ServerAnswer &answer) {
            Match seen;
            for (int r = 0; r < Match::rounds; ++r) {
                seen.resultsA[r] = answer.text(QStringLiteral("getgame"), QStringLiteral("mRunde%1").arg(r + 1));
                seen.resultsB[r] = answer.text(QStringLiteral("getgame"), QStringLiteral("gRunde%1").arg(r + 1));
            }
            seen.finished = answer.text(QStringLiteral("getgame"), QStringLiteral("next")) == QLatin1String("finish");
            const std::optional<Move> due = Rules::nextMove(seen);
            if (!due) {
                _phase = Phase::Challenge;
                return;
            }
            _due = *due;
            const bool hasCategory = !answer.text(QStringLiteral("getgame"), QStringLiteral("r%1cat").arg(due->round)).isEmpty();
            _phase = _random.bounded(40) == 0 ? Phase::GiveUp : hasCategory ? Phase::Upload : Phase::Category;
        });
    }

    void upload()
    {
        const QString erg = QStringLiteral("%1,%2,%3").arg(_random.bounded(2)).arg(_random.bounded(2)).arg(_random.bounded(2));
        post(QStringLiteral("updateGame"), {{QStringLiteral("gameid"), _match}, {QStringLiteral("runde"), QString::number(_due.round)}, {QStringLiteral("erg"), erg},
                                            {QStringLiteral("gegner"), opponent()}, {QStringLiteral("username"), player()}},
             [this, erg](const ServerAnswer &answer) {
                 if (answer.text(QStringLiteral("getGameStatus"), QStringLiteral("vorhanden")) != QLatin1String("ja"))
                     return fail(QStringLiteral("upload refused"));
                 _ledger.uploads.append({_match, _due.side, _due.round, erg});
                 _phase = Phase::Read;
             });
    }

    const QString &player() const { return _due.side == Match::Side::A ? _a : _b; }
    const QString &opponent() const { return _due.side == Match::Side::A ? _b : _a; }

    QString _a;
    QString _b;
    Ledger &_ledger;
    QRandomGenerator &_random;
    GameClient _client;
    QList<quint16> _ports;
    qsizetype _turn = 0;
    QObject _context;
    QNetworkReply *_reply = nullptr;
    QString _unanswered;
    bool _running = false;
    Phase _phase = Phase::Accounts;
    bool _challengeWaits = false;
    int _accepted = 0;
    QString _match;
    Move _due{Match::Side::A, 1};
};

}

void TestServerKillLoop::killedAtAnyMomentLosesNothing()
{
    TestDatabase database;
    QVERIFY2(database.isValid(), qPrintable(database.error()));
    const QString path = database.address();
    QRandomGenerator random(20240607);
    Ledger ledger;
    std::vector<std::unique_ptr<Lane>> lanes;
    for (int i = 0; i < laneCount; ++i)
        lanes.push_back(std::make_unique<Lane>(i + 1, ledger, random));
    int killedInFlight = 0;
    ServerProcess survivor(path, {QStringLiteral("--no-robot")});
    QVERIFY(survivor.start());
    const auto allIdle = [&lanes] { return std::all_of(lanes.begin(), lanes.end(), [](const std::unique_ptr<Lane> &lane) { return lane->idle(); }); };
    for (int kill = 0; kill <= kills; ++kill) {
        {
            SqlFile file(path);
            QVERIFY(file.isOpen());
            if (!file.isPostgres())
                QCOMPARE(file.integrity(), QStringLiteral("ok"));
            for (const QString &account : std::as_const(ledger.accounts))
                QVERIFY2(count(file, QStringLiteral("SELECT COUNT(*) FROM users WHERE key = ? AND password LIKE 'pbkdf2-sha256$100000$%'"), {account}) == 1,
                         qPrintable(account));
            for (const Ledger::Upload &u : std::as_const(ledger.uploads))
                QCOMPARE(file.value(QStringLiteral("SELECT %1%2 FROM matches WHERE id = ?").arg(u.side == Match::Side::A ? 'a' : 'b').arg(u.round), {u.id}).toString(),
                         u.erg);
            for (const auto &[id, round] : std::as_const(ledger.categories))
                QVERIFY(!file.value(QStringLiteral("SELECT words%1 FROM matches WHERE id = ?").arg(round), {id}).toString().isEmpty());
            for (const QString &id : std::as_const(ledger.gaveUp))
                QCOMPARE(file.value(QStringLiteral("SELECT finished || quitter FROM matches WHERE id = ?"), {id}).toString().size(), 2);
            for (const std::unique_ptr<Lane> &lane : lanes) {
                const QVariantList pair{lane->a(), lane->b()};
                const bool waits = count(file, QStringLiteral("SELECT COUNT(*) FROM challenges WHERE from_user = ? AND to_user = ?"), pair) > 0;
                const bool running = count(file, QStringLiteral("SELECT COUNT(*) FROM matches WHERE player_a = ? AND player_b = ? AND finished = 0"), pair) > 0;
                const qint64 matches = count(file, QStringLiteral("SELECT COUNT(*) FROM matches WHERE player_a = ? AND player_b = ?"), pair);
                const QString &unanswered = lane->unanswered();
                // An accepted challenge is a match or still a challenge, never both, never neither.
                QVERIFY2(!(waits && running), qPrintable(lane->a()));
                if (lane->challengeWaits() && unanswered != QLatin1String("acceptRequest") && unanswered != QLatin1String("declineRequest"))
                    QVERIFY2(waits, qPrintable(lane->a() + QStringLiteral(" lost its challenge")));
                if (lane->challengeWaits() && unanswered == QLatin1String("acceptRequest"))
                    QVERIFY2(waits != running, qPrintable(lane->a() + QStringLiteral(" half accepted")));
                if (!lane->challengeWaits() && unanswered != QLatin1String("requestGame"))
                    QVERIFY2(!waits, qPrintable(lane->a()));
                // Each accepted challenge made one match, the one in flight at most one more.
                QVERIFY2(matches >= lane->accepted() && matches <= lane->accepted() + (unanswered == QLatin1String("acceptRequest") ? 1 : 0),
                         qPrintable(QStringLiteral("%1: %2 matches, %3 accepted").arg(lane->a()).arg(matches).arg(lane->accepted())));
                killedInFlight += unanswered.isEmpty() ? 0 : 1;
            }
            Store reader;
            reader.open(path, QStringLiteral("killcheck%1").arg(kill));
            for (const QVariant &id : file.column(QStringLiteral("SELECT id FROM matches"))) {
                const std::optional<Match> match = reader.match(id.toString());
                QVERIFY(match);
                const QString broken = matchFault(*match, file);
                QVERIFY2(broken.isEmpty(), qPrintable(id.toString() + QStringLiteral(": ") + broken));
            }
            for (const std::unique_ptr<Lane> &lane : lanes)
                lane->resync(file);
        }
        QVERIFY2(ledger.failures.isEmpty(), qPrintable(ledger.failures.join(QLatin1Char('\n'))));
        if (kill == kills)
            break;
        if (kill > 0) {
            // The other process serves on alone, every request answered, from where the
            // killed one left the database.
            for (const std::unique_ptr<Lane> &lane : lanes)
                lane->start({survivor.port()});
            const int alone = ledger.answered + 20;
            QTRY_VERIFY_WITH_TIMEOUT(ledger.answered >= alone, 60000);
            for (const std::unique_ptr<Lane> &lane : lanes)
                lane->stop();
            QTRY_VERIFY_WITH_TIMEOUT(allIdle(), 20000);
            for (const std::unique_ptr<Lane> &lane : lanes)
                QVERIFY2(lane->unanswered().isEmpty(), qPrintable(lane->a() + QStringLiteral(": no answer from the process left")));
            QVERIFY2(ledger.failures.isEmpty(), qPrintable(ledger.failures.join(QLatin1Char('\n'))));
        }
        ServerProcess server(path, {QStringLiteral("--no-robot")});
        QVERIFY2(server.start(), qPrintable(QStringLiteral("start %1").arg(kill)));
        for (const std::unique_ptr<Lane> &lane : lanes)
            lane->start({server.port(), survivor.port()});
        // The kill comes after a drawn number of answers and a drawn moment after that, so
        // that it finds the other lanes' requests at any stage, however fast the build runs.
        const int answers = ledger.answered + int(random.bounded(5, 60));
        QTRY_VERIFY_WITH_TIMEOUT(ledger.answered >= answers, 60000);
        QTest::qWait(int(random.bounded(0, 25)));
        for (const std::unique_ptr<Lane> &lane : lanes)
            lane->stop();
        server.kill();
        QTRY_VERIFY_WITH_TIMEOUT(allIdle(), 20000);
    }
    // The kills came while requests were under way, and the players got far.
    QVERIFY2(killedInFlight >= kills, qPrintable(QString::number(killedInFlight)));
    qInfo("%d kills, %d requests under way at them; %lld accounts, %lld uploads, %lld matches given up", kills, killedInFlight,
          qlonglong(ledger.accounts.size()), qlonglong(ledger.uploads.size()), qlonglong(ledger.gaveUp.size()));
    QVERIFY2(ledger.uploads.size() > 50, qPrintable(QString::number(ledger.uploads.size())));
    QVERIFY(!ledger.gaveUp.isEmpty());
}

QTEST_GUILESS_MAIN(TestServerKillLoop)
#include "tst_server_killloop.moc"
