#include "support/e2e/LocalGameServer.h"
#include "support/e2e/PlayerApp.h"
#include "support/e2e/RoadSteps.h"

#include "beendete/BeeOver.h"
#include "beendete/BeendeteGameSprite.h"
#include "beendete/GameFinishedOverview.h"
#include "Funktionen/ManageAnfragen.h"
#include "game/GameOverview.h"
#include "game/ManageFriends.h"
#include "game/OpenGameSprite.h"
#include "game/Rules.h"
#include "game/StartGameClass.h"
#include "game/core/CategoryTable.h"
#include "game/menu.h"
#include "game/searchPlayer.h"
#include "kit/ClipBitmap.h"
#include "kit/NativeTextInput.h"
#include "kit/TextCase.h"
#include "platform/Platform.h"
#include "login/LoginClass.h"
#include "login/Register.h"
#include "statistic/HighscoreList.h"
#include "statistic/StatisticClass.h"
#include "support/FakeDialogs.h"

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

// Two players, Alba and Bruno, each on a phone of their own, on the game's own server: both
// register on the account screen, Alba finds Bruno in the player search, befriends and
// challenges him, he accepts on the menu's dialog, and they play a whole match turn by turn on
// the match board and the round screen. Bruno then asks for a rematch from his friends list,
// Alba accepts and gives it up. The finished list, the statistics and the highscores of both
// show what was played, and Bruno finds it all again when he logs in on a new phone. The steps
// run in order, each on the state the one before left.
class TestE2eMatch final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void bothPlayersRegisterOnTheAccountScreen_data();
    void bothPlayersRegisterOnTheAccountScreen();
    void albaFindsBrunoBefriendsAndChallengesHim();
    void brunoAcceptsOnTheMenu();
    void theMatchIsPlayedTurnByTurn_data();
    void theMatchIsPlayedTurnByTurn();
    void brunoAsksForARematchFromHisFriendsList();
    void albaGivesUpTheRematch();
    void theFinishedListShowsBothMatches_data();
    void theFinishedListShowsBothMatches();
    void theFiguresShowWhatWasPlayed_data();
    void theFiguresShowWhatWasPlayed();
    void brunoLogsInOnASecondPhone();

private:
    PlayerApp &player(const QString &name) const { return name == _alba->name() ? *_alba : *_bruno; }
    // One player's turn: from the menu row onto the board, the rounds `moves` ("round:results")
    // played, back to the menu. The board shows `before` and `after` points ("own:opponent")
    // and, after the turn, the control `action`.
    void playTurn(PlayerApp &app, const QString &matchId, const QStringList &moves, const QString &before, const QString &after,
        const QString &action);
    // The challenge of `challenger` on the app's menu, accepted: the new match waits for the challenger.
    void acceptChallenge(PlayerApp &app, const QString &challenger);
    // The challenge of the one player found or listed: the row's play button, "¡Solicitud enviada!".
    static void challenge(PlayerApp &app);

    std::unique_ptr<LocalGameServer> _server;
    std::unique_ptr<PlayerApp> _alba;
    std::unique_ptr<PlayerApp> _bruno;
    QString _firstMatch;
    QString _rematch;
    RoadSteps _steps;
};

namespace {
const QString listScript = u"offenePartien.php"_s;
const QString challengeScript = u"requestGame.php"_s;
const QString sent = u"¡Solicitud enviada!"_s;

QString key(const PlayerApp &app)
{
    return Rules::nameKey(app.name());
}
}

void TestE2eMatch::initTestCase()
{
    // Nobody here plays the robot: two people, and the random opponent stays off.
    _server = std::make_unique<LocalGameServer>(LocalGameServer::Options{.robot = false});
    QVERIFY(_server->isListening());
    _alba = std::make_unique<PlayerApp>(*_server, u"Alba"_s, u"aLb4&c0=nt+r"_s);
    _bruno = std::make_unique<PlayerApp>(*_server, u"Bruno"_s, u"bRun0 p4ss%"_s);
}

void TestE2eMatch::init()
{
    if (!_steps.begin())
        QSKIP("an earlier step of the road failed");
}

void TestE2eMatch::cleanup()
{
    _steps.end();
    _alba->close();
    _bruno->close();
}

void TestE2eMatch::bothPlayersRegisterOnTheAccountScreen_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("Alba") << u"Alba"_s;
    QTest::newRow("Bruno") << u"Bruno"_s;
}

void TestE2eMatch::bothPlayersRegisterOnTheAccountScreen()
{
    QFETCH(QString, name);
    PlayerApp &app = player(name);
    QVERIFY(app.start());
    QVERIFY(app.rig().currentAs<Register>());
    QVERIFY(app.registerAccount());

    // The menu greets the new player, with no match and no challenge yet.
    QVERIFY(app.rig().currentAs<menu>());
    QCOMPARE(app.shownTexts(u"benutzerName"_s), QStringList{upperCase(name)});
    QVERIFY(app.rig().driver->findByText(u"Juegos en curso"_s));
    QVERIFY(app.menuRows().isEmpty());
    QVERIFY(app.rig().test->dialogs()->shown().isEmpty());
    app.snap(u"menu-new-player"_s);

    // The server keeps the name as typed and the password only as its hash.
    const std::optional<User> user = _server->store().user(key(app));
    QVERIFY(user);
    QCOMPARE(user->name, name);
    QVERIFY(!user->passwordHash.isEmpty());
    QVERIFY(!user->passwordHash.contains(app.password()));
    QVERIFY(app.close());
}

void TestE2eMatch::albaFindsBrunoBefriendsAndChallengesHim()
{
    PlayerApp &alba = *_alba;
    QVERIFY(alba.start());
    QVERIFY(alba.tap(u"Empezar la partida"_s));
    QVERIFY(alba.rig().currentAs<StartGameClass>());
    alba.snap(u"start-a-match"_s);
    QVERIFY(alba.tap(u"Buscar jugador"_s));
    QVERIFY(alba.rig().currentAs<searchPlayer>());

    // Searched in other letters, found under the name as Bruno chose it.
    NativeTextInput *input = alba.rig().currentAs<searchPlayer>()->myTextFieldName();
    QVERIFY(input);
    QTest::keyClicks(input, u"bRUNO"_s);
    QVERIFY(alba.tapAndWait(alba.rig().driver->find(u"searchBtn"_s), u"searchUser.php"_s));
    QCOMPARE(alba.shownTexts(u"freundgefunden"_s), QStringList{u"Bruno"_s});
    QCOMPARE(qobject_cast<searchPlayer *>(alba.rig().current())->gefundenerSpieler(), u"Bruno"_s);
    alba.snap(u"search-found"_s);

    QVERIFY(alba.tapAndWait(alba.rig().driver->find(u"addFriend"_s), u"addFriend.php"_s));
    alba.snap(u"friend-added"_s);
    QVERIFY(alba.dismissMessage(u"successMsg"_s, u"Amig@ de Bruno"_s));
    challenge(alba);
    if (QTest::currentTestFailed())
        return;

    // The server holds the challenge from Alba to Bruno and the friendship both ways.
    Store &store = _server->store();
    QVERIFY(store.challengeExists(key(alba), key(*_bruno)));
    QVERIFY(!store.challengeExists(key(*_bruno), key(alba)));
    QVERIFY(store.areFriends(key(alba), key(*_bruno)));
    QVERIFY(store.areFriends(key(*_bruno), key(alba)));
    QVERIFY(!_server->runningMatch(alba.name(), _bruno->name()));

    // Her requests list the challenge under the challenge's id, for her to withdraw.
    alba.rig().pressBack();
    alba.rig().settleAll();
    QVERIFY(alba.rig().currentAs<StartGameClass>());
    QVERIFY(alba.backAndWait(listScript));
    QVERIFY(alba.tapAndWait(u"Solicitudes"_s, u"getAnfragen.php"_s));
    QVERIFY(alba.rig().currentAs<ManageAnfragen>());
    QCOMPARE(alba.shownTexts(u"normalFriend"_s), QStringList{u"Bruno"_s});
    const QList<DeleteAnfrage *> withdrawals = alba.rig().shownItems<DeleteAnfrage>();
    QCOMPARE(withdrawals.size(), 1);
    QCOMPARE(withdrawals.first()->un(), u"Bruno"_s);
    QCOMPARE(withdrawals.first()->id().size(), 20);
    alba.snap(u"requests"_s);
    QVERIFY(alba.close());
}

void TestE2eMatch::brunoAcceptsOnTheMenu()
{
    acceptChallenge(*_bruno, _alba->name());
    if (QTest::currentTestFailed())
        return;
    const std::optional<Match> match = _server->runningMatch(_bruno->name(), _alba->name());
    QVERIFY(match);
    _firstMatch = match->id;
}

void TestE2eMatch::theMatchIsPlayedTurnByTurn_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("moves");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("action");
    // Alba challenged, so she opens round 1. The opponent's round counts on a board only once
    // the player has played it too.
    QTest::newRow("Alba opens round 1") << u"Alba"_s << QStringList{u"1:1,0,1"_s} << u"0:0"_s << u"2:0"_s << u"Esperar"_s;
    QTest::newRow("Bruno plays round 1, opens round 2") << u"Bruno"_s << QStringList{u"1:0,1,1"_s, u"2:1,0,0"_s} << u"0:0"_s << u"3:2"_s
                                                       << u"Esperar"_s;
    QTest::newRow("Alba plays round 2, opens round 3") << u"Alba"_s << QStringList{u"2:1,1,0"_s, u"3:0,1,1"_s} << u"2:2"_s << u"6:3"_s
                                                      << u"Esperar"_s;
    QTest::newRow("Bruno plays round 3, opens round 4") << u"Bruno"_s << QStringList{u"3:1,1,1"_s, u"4:0,0,1"_s} << u"3:4"_s << u"7:6"_s
                                                       << u"Esperar"_s;
    // The last move ends the match: its board offers the rematch.
    QTest::newRow("Alba plays round 4") << u"Alba"_s << QStringList{u"4:1,1,1"_s} << u"6:6"_s << u"9:7"_s << u"Reiniciar"_s;
}

void TestE2eMatch::theMatchIsPlayedTurnByTurn()
{
    QFETCH(QString, name);
    QFETCH(QStringList, moves);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, action);
    playTurn(player(name), _firstMatch, moves, before, after, action);
}

void TestE2eMatch::brunoAsksForARematchFromHisFriendsList()
{
    // Both sides' results of the first match, as the server keeps them.
    const std::optional<Match> first = _server->match(_firstMatch);
    QVERIFY(first && first->finished);
    QCOMPARE(first->resultsA, (std::array<QString, 4>{u"1,0,1"_s, u"1,1,0"_s, u"0,1,1"_s, u"1,1,1"_s}));
    QCOMPARE(first->resultsB, (std::array<QString, 4>{u"0,1,1"_s, u"1,0,0"_s, u"1,1,1"_s, u"0,0,1"_s}));
    QCOMPARE(Rules::points(*first, Match::Side::A), 9);
    QCOMPARE(Rules::points(*first, Match::Side::B), 7);

    PlayerApp &bruno = *_bruno;
    QVERIFY(bruno.start());
    // No match runs; the badge counts the one that ended today.
    QVERIFY(bruno.menuRows().isEmpty());
    QCOMPARE(bruno.shownTexts(u"newsCounter"_s), QStringList{u"1"_s});
    QVERIFY(bruno.tap(u"Empezar la partida"_s));
    // Alba befriended him: the friendship goes both ways, so she stands in his list.
    QVERIFY(bruno.tapAndWait(u"Amig@s"_s, u"getFriends.php"_s));
    QVERIFY(bruno.rig().currentAs<ManageFriends>());
    QCOMPARE(bruno.shownTexts(u"normalFriend"_s), QStringList{u"Alba"_s});
    bruno.snap(u"friends-list"_s);
    challenge(bruno);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(_server->store().challengeExists(key(bruno), key(*_alba)));
    QVERIFY(bruno.close());

    acceptChallenge(*_alba, bruno.name());
    if (QTest::currentTestFailed())
        return;
    const std::optional<Match> rematch = _server->runningMatch(_alba->name(), bruno.name());
    QVERIFY(rematch);
    QVERIFY(rematch->id != _firstMatch);
    _rematch = rematch->id;
}

void TestE2eMatch::albaGivesUpTheRematch()
{
    // Bruno asked, so he opens the rematch; then it is Alba's move.
    playTurn(*_bruno, _rematch, {u"1:1,1,1"_s}, u"0:0"_s, u"3:0"_s, u"Esperar"_s);
    if (QTest::currentTestFailed())
        return;

    PlayerApp &alba = *_alba;
    QVERIFY(alba.start());
    QVERIFY(alba.openMatch(_bruno->name()));
    QVERIFY(alba.rig().driver->findByText(u"Iniciar!"_s));
    QVERIFY(alba.tap(u"abandonar"_s));
    QCOMPARE(alba.shownTexts(u"aufgMC"_s), QStringList{u"¿Abandonar en serio? ¡Perderás 24 puntos si lo haces!"_s});
    alba.snap(u"give-up-question"_s);
    QVERIFY(alba.tapAndWait(u"Sí"_s, u"spielAufgeben.php"_s));
    // The board reloads: the match is over, with the rematch offered and no give-up left.
    QVERIFY(alba.rig().waitForReply(u"getGame.php"_s));
    QVERIFY(alba.waitFor([&alba] {
        const auto *board = alba.rig().currentAs<GameOverview>();
        return board && board->record().next == u"finish"_s;
    }));
    alba.rig().settleAll();
    QVERIFY(alba.rig().driver->findByText(u"Reiniciar"_s));
    QVERIFY(!alba.rig().driver->findByText(u"abandonar"_s));
    QVERIFY(!alba.rig().driver->findByText(u"Iniciar!"_s));
    QCOMPARE(alba.boardPoints(), u"0:0"_s);
    alba.snap(u"board-given-up"_s);

    // Alba gave up: she loses 24 points, Bruno keeps his round.
    const std::optional<Match> rematch = _server->match(_rematch);
    QVERIFY(rematch && rematch->finished);
    QVERIFY(rematch->quitter == LocalGameServer::sideOf(*rematch, alba.name()));
    QCOMPARE(Rules::points(*rematch, *LocalGameServer::sideOf(*rematch, alba.name())), -24);
    QCOMPARE(Rules::points(*rematch, *LocalGameServer::sideOf(*rematch, _bruno->name())), 3);
    QVERIFY(alba.backAndWait(listScript));
    QVERIFY(alba.menuRows().isEmpty());
    QVERIFY(alba.close());
}

void TestE2eMatch::theFinishedListShowsBothMatches_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("firstMatchPoints");
    // The latest first: the rematch Alba gave up (she loses 24, Bruno 3), then the match Alba won 9 to 7.
    QTest::newRow("Alba") << u"Alba"_s << QStringList{u"lostBtn|Bruno|Puntos: -24"_s, u"wonBtn|Bruno|Puntos: 9"_s} << u"9:7"_s;
    QTest::newRow("Bruno") << u"Bruno"_s << QStringList{u"wonBtn|Alba|Puntos: 3"_s, u"lostBtn|Alba|Puntos: 7"_s} << u"7:9"_s;
}

void TestE2eMatch::theFinishedListShowsBothMatches()
{
    QFETCH(QString, name);
    QFETCH(QStringList, rows);
    QFETCH(QString, firstMatchPoints);
    PlayerApp &app = player(name);
    QVERIFY(app.start());
    QCOMPARE(app.shownTexts(u"newsCounter"_s), QStringList{u"2"_s});
    QVERIFY(app.tapAndWait(u"Juegos terminados"_s, u"beendetePartien.php"_s));
    QVERIFY(app.rig().currentAs<BeeOver>());
    QList<BeendeteGameSprite *> shown = app.rig().shownItems<BeendeteGameSprite>();
    std::sort(shown.begin(), shown.end(), [](const BeendeteGameSprite *a, const BeendeteGameSprite *b) { return a->scenePos().y() < b->scenePos().y(); });
    QStringList shownRows;
    for (const BeendeteGameSprite *row : std::as_const(shown))
        shownRows.append((QStringList{row->picture()->clipName()} + row->picture()->texts()).join(u'|'));
    QCOMPARE(shownRows, rows);
    app.snap(u"finished-list"_s);

    // The rows stand for the server's matches, and the first match opens on its whole board.
    QCOMPARE(shown.at(0)->gameID(), _rematch);
    QCOMPARE(shown.at(1)->gameID(), _firstMatch);
    QVERIFY(app.tap(shown.at(1)->picture()));
    QVERIFY(app.rig().currentAs<GameFinishedOverview>());
    QVERIFY(app.rig().driver->findByText(u"Finalizado"_s));
    QCOMPARE(app.boardPoints(), firstMatchPoints);
    const Match first = *_server->match(_firstMatch);
    for (const QString &category : first.category)
        QVERIFY(app.rig().driver->findByText(CategoryTable::boardName(category)));
    app.snap(u"finished-board"_s);
    QVERIFY(app.close());
}

void TestE2eMatch::theFiguresShowWhatWasPlayed_data()
{
    // Partidas, Puntos, Ganadas, Perdidas, Empatadas, Rango: Alba 9 - 24 points, Bruno 7 + 3.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("figures");
    QTest::newRow("Alba") << u"Alba"_s << QStringList{u"2"_s, u"-15"_s, u"1"_s, u"1"_s, u"0"_s, u"2"_s};
    QTest::newRow("Bruno") << u"Bruno"_s << QStringList{u"2"_s, u"10"_s, u"1"_s, u"1"_s, u"0"_s, u"1"_s};
}

void TestE2eMatch::theFiguresShowWhatWasPlayed()
{
    QFETCH(QString, name);
    QFETCH(QStringList, figures);
    PlayerApp &app = player(name);

    // The server's own figures first.
    const Totals totals = _server->totals(name);
    QStringList held;
    for (const qint64 figure : {totals.matches, totals.points, totals.won, totals.lost, totals.drawn, _server->store().pointsRank(key(app))})
        held.append(QString::number(figure));
    QCOMPARE(held, figures);

    QVERIFY(app.start());
    QVERIFY(app.tapAndWait(u"Estadísticas"_s, u"getStatistic.php"_s));
    QVERIFY(app.rig().currentAs<StatisticClass>());
    const QStringList labels = {u"Partidas:"_s, u"Puntos:"_s, u"Ganadas:"_s, u"Perdidas:"_s, u"Empatadas:"_s, u"Rango:"_s};
    for (qsizetype i = 0; i < labels.size(); ++i) {
        ClipBitmap *tile = app.rig().driver->findByText(labels.at(i));
        QVERIFY(tile);
        QCOMPARE(tile->texts(), (QStringList{labels.at(i), figures.at(i)}));
    }
    app.snap(u"statistics"_s);

    // The three lists hold both players: by points Bruno leads; by matches they are even and
    // stand in the order of their names.
    const QStringList byPoints = {u"1. Bruno|10"_s, u"2. Alba|-15"_s};
    const QList<std::tuple<QString, QString, QStringList>> lists = {
        {u"Puntuación"_s, u"getHighscore.php"_s, byPoints},
        {u"Puntuación amig@s"_s, u"getFriendHighscore.php"_s, byPoints},
        {u"Puntuación partidas"_s, u"getHighscoreSpiele.php"_s, {u"1. Alba|2 Partidas"_s, u"2. Bruno|2 Partidas"_s}},
    };
    for (const auto &[entry, script, rows] : lists) {
        QVERIFY(app.tapAndWait(entry, script));
        QVERIFY(qobject_cast<HighscoreList *>(app.rig().current()));
        QCOMPARE(app.shownTexts(u"fbfr"_s), rows);
        app.snap(u"highscore-"_s + script.section(u'.', 0, 0));
        QVERIFY(app.backAndWait(u"getStatistic.php"_s));
    }
    QVERIFY(app.close());
}

void TestE2eMatch::brunoLogsInOnASecondPhone()
{
    PlayerApp phone(*_server, _bruno->name(), _bruno->password());
    QVERIFY(phone.start());
    QVERIFY(phone.rig().currentAs<Register>());

    // A wrong password: the login screen says so and stays.
    QVERIFY(phone.logIn(u"bruno"_s, u"bRun0 p4ss"_s));
    QCOMPARE(phone.shownTexts(u"nameVergeben"_s), QStringList{u"Contraseña errónea"_s});
    phone.snap(u"login-wrong-password"_s);
    QVERIFY(phone.tap(phone.rig().driver->find(u"exitBtn"_s)));
    QVERIFY(phone.rig().currentAs<LoginClass>());

    // The right one, typed as it was chosen, with the name in other letters: his menu, under
    // his name as he chose it, with his two finished matches on the badge.
    QVERIFY(phone.logIn(u"bruno"_s, _bruno->password()));
    QVERIFY(phone.reachMenu());
    QCOMPARE(phone.rig().platform().stores().registered.text(u"username"_s), u"Bruno"_s);
    QCOMPARE(phone.shownTexts(u"benutzerName"_s), QStringList{u"Bruno"_s});
    QCOMPARE(phone.shownTexts(u"newsCounter"_s), QStringList{u"2"_s});
    QVERIFY(phone.menuRows().isEmpty());
    QVERIFY(phone.close());
}

void TestE2eMatch::playTurn(PlayerApp &app, const QString &matchId, const QStringList &moves, const QString &before, const QString &after,
    const QString &action)
{
    const std::optional<Match> match = _server->match(matchId);
    QVERIFY(match);
    const std::optional<Match::Side> side = LocalGameServer::sideOf(*match, app.name());
    QVERIFY(side);
    const QString opponent = match->name(Match::other(*side));

    QVERIFY(app.start());
    OpenGameSprite *row = app.menuRow(opponent);
    QVERIFY(row);
    QCOMPARE(row->row()->clipName(), u"duDran"_s);
    QCOMPARE(row->row()->texts(), QStringList{u"¡Tu turno!"_s});
    app.snap(u"menu-your-turn"_s);
    QVERIFY(app.openMatch(opponent));
    QCOMPARE(app.boardNames(), (QStringList{upperCase(app.name()), upperCase(opponent)}));
    QCOMPARE(app.boardPoints(), before);
    QVERIFY(app.rig().driver->findByText(u"Iniciar!"_s));
    app.snap(u"board-your-turn"_s);

    for (const QString &move : moves) {
        const int round = move.section(u':', 0, 0).toInt();
        const QString results = move.section(u':', 1);
        // The server waits for this very move, in the rules' order of rounds.
        const std::optional<Move> next = _server->nextMove(matchId);
        QVERIFY(next);
        QCOMPARE(next->round, round);
        QVERIFY(next->side == *side);
        QVERIFY(app.playRound(matchId, results));
        QCOMPARE(_server->match(matchId)->results(*side).at(round - 1), results);
    }

    // The new board: its action, the points and the category of every round opened.
    QVERIFY(app.rig().currentAs<GameOverview>());
    QVERIFY(app.rig().driver->findByText(action));
    QCOMPARE(app.boardPoints(), after);
    const Match played = *_server->match(matchId);
    for (const QString &category : played.category) {
        if (!category.isEmpty())
            QVERIFY(app.rig().driver->findByText(CategoryTable::boardName(category)));
    }
    app.snap(played.finished ? u"board-finished"_s : u"board-waiting"_s);

    // Back on the menu the match waits for the opponent, or it is over and gone from the list.
    QVERIFY(app.backAndWait(listScript));
    OpenGameSprite *left = app.menuRow(opponent);
    QCOMPARE(left != nullptr, !played.finished);
    if (left) {
        QCOMPARE(left->row()->clipName(), u"gDran"_s);
        QCOMPARE(left->row()->texts(), QStringList{u"¡Le toca a "_s + upperCase(opponent) + u'!'});
    }
    QVERIFY(app.close());
}

void TestE2eMatch::acceptChallenge(PlayerApp &app, const QString &challenger)
{
    QVERIFY(app.start());
    FakeDialogs *dialogs = app.rig().test->dialogs();
    QCOMPARE(dialogs->openIds(), QStringList{u"0"_s});
    const FakeDialogs::Dialog dialog = *dialogs->dialog(u"0"_s);
    QCOMPARE(dialog.title, u"Nueva consulta"_s);
    QCOMPARE(dialog.message, u"¡"_s + challenger + u" te reta!"_s);
    QCOMPARE(dialog.cancelLabel, u"rechazar"_s);
    QCOMPARE(dialog.otherLabels, QStringList{u"aceptar"_s});
    app.snap(u"menu-challenged"_s);

    // Accepting reloads the menu, which now lists the new match and asks nothing more.
    const int lists = app.rig().repliesArrived(listScript);
    QVERIFY(dialogs->pressLabel(u"0"_s, u"aceptar"_s));
    QVERIFY(app.rig().waitForReply(u"acceptRequest.php"_s));
    QVERIFY(app.rig().waitForReply(listScript, lists + 1));
    app.rig().settleAll();
    QCOMPARE(dialogs->shown().size(), 1);
    const QList<OpenGameSprite *> rows = app.menuRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first()->record().gegner, challenger);
    QCOMPARE(rows.first()->row()->clipName(), u"gDran"_s);
    QCOMPARE(rows.first()->row()->texts(), QStringList{u"¡Le toca a "_s + upperCase(challenger) + u'!'});
    app.snap(u"menu-their-turn"_s);

    // The one who asked is side A and moves first; the challenge is used up.
    const std::optional<Match> match = _server->runningMatch(app.name(), challenger);
    QVERIFY(match);
    QCOMPARE(match->playerA, Rules::nameKey(challenger));
    QCOMPARE(match->id, rows.first()->gameID());
    QVERIFY(!_server->store().challengeExists(Rules::nameKey(challenger), key(app)));
    QVERIFY(app.close());
}

void TestE2eMatch::challenge(PlayerApp &app)
{
    QCOMPARE(app.rig().driver->findAll(u"playWith"_s).size(), 1);
    QVERIFY(app.tapAndWait(app.rig().driver->find(u"playWith"_s), challengeScript));
    app.snap(u"challenge-sent"_s);
    QVERIFY(app.dismissMessage(u"successMsg"_s, sent));
    QCOMPARE(app.rig().repliesArrived(challengeScript), 1);
}

QTEST_MAIN(TestE2eMatch)
#include "tst_e2e_match.moc"
