#include "game/Rules.h"
#include "store/Store.h"
#include "support/GameClient.h"
#include "support/MatchAudit.h"
#include "support/ServerProcess.h"
#include "support/SqlFile.h"
#include "support/TestDatabase.h"

#include <QNetworkReply>
#include <QTest>

// Two server programs on one file, each serving one of two players who send their requests at
// the same instant, in different matches and in the same one. Every request answered as taken
// is in the file; none is lost to the other, and no match is left in a state its moves cannot
// make.
class TestServerRaces final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void requestsAtTheSameInstant_data();
    void requestsAtTheSameInstant();
};

namespace {
constexpr int matchesPerRun = 25;

// One request of the race: "upload A 1,0,1" or "give up B", on the pair's first match or,
// with "other", on its second one.
struct Action
{
    bool upload = false;
    Match::Side side = Match::Side::A;
    QString erg;
    bool otherMatch = false;

    static Action parse(const QString &text)
    {
        const QStringList words = text.split(QLatin1Char(' '));
        Action action;
        action.upload = words.at(0) == QLatin1String("upload");
        action.side = words.contains(QStringLiteral("B")) ? Match::Side::B : Match::Side::A;
        action.erg = action.upload ? words.at(2) : QString();
        action.otherMatch = words.contains(QStringLiteral("other"));
        return action;
    }
};

QString playerOf(int pair, Match::Side side)
{
    return QStringLiteral("p%1%2").arg(pair).arg(side == Match::Side::A ? 'a' : 'b');
}

QString matchOf(int pair, bool other)
{
    return QStringLiteral("race%1%2").arg(pair).arg(other ? 'y' : 'x');
}

// Every pair plays two matches, round 1 open with its words, A to move.
void prepare(const QString &path)
{
    Store store;
    store.open(path, QStringLiteral("raceprepare"));
    Transaction transaction(store);
    for (int pair = 0; pair < matchesPerRun; ++pair) {
        for (const Match::Side side : {Match::Side::A, Match::Side::B})
            store.insertUser(User{playerOf(pair, side), playerOf(pair, side), QString(), false, {}, {}, {}}, 0);
        for (const bool other : {false, true}) {
            Match match;
            match.id = matchOf(pair, other);
            match.playerA = playerOf(pair, Match::Side::A);
            match.playerB = playerOf(pair, Match::Side::B);
            store.insertMatch(match, 0, std::nullopt);
            Rules::setCategory(match, 1, QStringLiteral("tiere"), QStringLiteral("Gato,Perro,Oso"));
            store.updateMatch(match, 0, std::nullopt);
        }
    }
    transaction.commit();
}

QNetworkReply *send(GameClient &client, int pair, const Action &action)
{
    const QString id = matchOf(pair, action.otherMatch);
    const QString me = playerOf(pair, action.side);
    const QString opponent = playerOf(pair, Match::other(action.side));
    if (action.upload)
        return client.postLater(QStringLiteral("updateGame"), {{QStringLiteral("gameid"), id}, {QStringLiteral("runde"), QStringLiteral("1")},
                                                              {QStringLiteral("erg"), action.erg}, {QStringLiteral("gegner"), opponent},
                                                              {QStringLiteral("username"), me}});
    return client.postLater(QStringLiteral("spielAufgeben"), {{QStringLiteral("aufgeber"), me}, {QStringLiteral("gameid"), id}, {QStringLiteral("gegner"), opponent}});
}

bool taken(const ServerAnswer &answer, const Action &action)
{
    return answer.text(action.upload ? QStringLiteral("getGameStatus") : QStringLiteral("aufgeben"), QStringLiteral("vorhanden")) == QLatin1String("ja");
}

// What the file must show of an action that was answered as taken.
bool inTheFile(const Match &match, const Action &action)
{
    if (action.upload)
        return match.results(action.side).at(0) == action.erg;
    return match.finished && match.quitter == action.side;
}
}

void TestServerRaces::requestsAtTheSameInstant_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // How many of each pair's two requests are taken: -1 for one or both.
    QTest::addColumn<int>("taken");
    QTest::newRow("uploads in two matches") << QStringLiteral("upload A 1,0,1") << QStringLiteral("upload A 0,1,1 other") << 2;
    QTest::newRow("an upload and a give-up in another match") << QStringLiteral("upload A 1,1,1") << QStringLiteral("give up B other") << 2;
    QTest::newRow("an upload while the opponent gives up") << QStringLiteral("upload A 1,0,0") << QStringLiteral("give up B") << -1;
    QTest::newRow("both give up") << QStringLiteral("give up A") << QStringLiteral("give up B") << 1;
    QTest::newRow("one upload sent twice") << QStringLiteral("upload A 0,0,1") << QStringLiteral("upload A 0,0,1") << 2;
    QTest::newRow("two results for one round") << QStringLiteral("upload A 1,1,0") << QStringLiteral("upload A 0,1,0") << 1;
    QTest::newRow("the opponent as the round opens") << QStringLiteral("upload A 1,0,1") << QStringLiteral("upload B 1,1,1") << -1;
}

void TestServerRaces::requestsAtTheSameInstant()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, taken);
    const Action actions[2] = {Action::parse(first), Action::parse(second)};
    TestDatabase database;
    QVERIFY2(database.isValid(), qPrintable(database.error()));
    const QString path = database.address();
    prepare(path);
    ServerProcess one(path, {QStringLiteral("--no-robot")});
    ServerProcess two(path, {QStringLiteral("--no-robot")});
    QVERIFY(one.start());
    QVERIFY(two.start());
    GameClient clients[2] = {GameClient(one.port()), GameClient(two.port())};
    // Sent all at once, each pair's two requests side by side, one to each server.
    QList<QNetworkReply *> replies;
    for (int pair = 0; pair < matchesPerRun; ++pair) {
        for (int i = 0; i < 2; ++i)
            replies.append(send(clients[i], pair, actions[i]));
    }
    QList<ServerAnswer> answers;
    for (QNetworkReply *reply : replies)
        answers.append(GameClient::wait(reply));

    SqlFile file(path);
    Store reader;
    reader.open(path, QStringLiteral("racecheck"));
    for (int pair = 0; pair < matchesPerRun; ++pair) {
        int takenHere = 0;
        for (int i = 0; i < 2; ++i) {
            const ServerAnswer &answer = answers.at(2 * pair + i);
            QCOMPARE(answer.status, 200);
            if (!::taken(answer, actions[i]))
                continue;
            ++takenHere;
            const std::optional<Match> match = reader.match(matchOf(pair, actions[i].otherMatch));
            QVERIFY(match);
            QVERIFY2(inTheFile(*match, actions[i]), qPrintable(QStringLiteral("pair %1, request %2 was answered as taken").arg(pair).arg(i + 1)));
        }
        if (taken < 0)
            QVERIFY(takenHere >= 1);
        else
            QCOMPARE(takenHere, taken);
        for (const bool other : {false, true}) {
            const std::optional<Match> match = reader.match(matchOf(pair, other));
            QVERIFY(match);
            const QString fault = matchFault(*match, file);
            QVERIFY2(fault.isEmpty(), qPrintable(match->id + QStringLiteral(": ") + fault));
        }
    }
    if (!file.isPostgres())
        QCOMPARE(file.integrity(), QStringLiteral("ok"));
}

QTEST_GUILESS_MAIN(TestServerRaces)
#include "tst_server_races.moc"
