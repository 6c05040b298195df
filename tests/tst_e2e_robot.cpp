#include "support/e2e/LocalGameServer.h"
#include "support/e2e/PlayerApp.h"
#include "support/e2e/RoadSteps.h"

#include "beendete/BeeOver.h"
#include "beendete/BeendeteGameSprite.h"
#include "beendete/GameFinishedOverview.h"
#include "game/GameOverview.h"
#include "game/OpenGameSprite.h"
#include "game/Robot.h"
#include "game/Rules.h"
#include "game/StartGameClass.h"
#include "game/core/CategoryTable.h"
#include "kit/ClipBitmap.h"

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

// One player, Carla, against the game's robot on the game's own server: she asks for a random
// opponent on the start-a-match screen, nobody else waits, so the robot ("Quibbot") takes the
// match. Her turns are played on the app's screens; the robot's moves are made by the server
// between them. The robot takes her rematch at once, and the finished match stands in her
// finished list. The steps run in order.
class TestE2eRobot final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void carlaRegistersAndGetsTheRobotAsRandomOpponent();
    void theRobotAnswersCarlasFirstRound();
    void carlaFindsHerTurnOnTheMenuAfterARestart();
    void theBoardsRefreshBringsTheRobotsLastRoundAndTheRematch();
    void theFinishedMatchStandsInTheFinishedList();

private:
    Match match() const { return *_server->match(_matchId); }
    // "own:robot" as Carla's board shows it: the robot's round counts once she has played it too.
    QString boardPoints() const;

    std::unique_ptr<LocalGameServer> _server;
    std::unique_ptr<PlayerApp> _carla;
    QString _matchId;
    QString _rematchId;
    RoadSteps _steps;
};

namespace {
const QString robot = QString::fromLatin1(Robot::name);

int solved(const QString &results)
{
    return int(results.count(u'1'));
}
}

void TestE2eRobot::initTestCase()
{
    // The robot's move falls due at once; the test makes it with playDue().
    _server = std::make_unique<LocalGameServer>(LocalGameServer::Options{.robot = true, .robotDelayMs = 0});
    QVERIFY(_server->isListening());
    _carla = std::make_unique<PlayerApp>(*_server, u"Carla"_s, u"c4rl4-Secret"_s);
}

void TestE2eRobot::init()
{
    if (!_steps.begin())
        QSKIP("an earlier step of the road failed");
}

void TestE2eRobot::cleanup()
{
    _steps.end();
}

void TestE2eRobot::cleanupTestCase()
{
    QVERIFY(_carla->close());
}

QString TestE2eRobot::boardPoints() const
{
    const Match played = match();
    int own = 0;
    int theirs = 0;
    for (int r = 0; r < Match::rounds; ++r) {
        own += solved(played.resultsA.at(r));
        if (!played.resultsA.at(r).isEmpty())
            theirs += solved(played.resultsB.at(r));
    }
    return QString::number(own) + u':' + QString::number(theirs);
}

void TestE2eRobot::carlaRegistersAndGetsTheRobotAsRandomOpponent()
{
    PlayerApp &carla = *_carla;
    QVERIFY(carla.start());
    QVERIFY(carla.registerAccount());
    QVERIFY(carla.tap(u"Empezar la partida"_s));
    QVERIFY(carla.rig().currentAs<StartGameClass>());
    QVERIFY(carla.tapAndWait(u"Jugador aleatorio"_s, u"zufallSpiel.php"_s));

    // The new match opens on its board at once, Carla to move.
    QVERIFY(carla.waitFor([&carla] { return carla.rig().currentAs<GameOverview>() != nullptr; }));
    carla.rig().settleAll();
    const auto *board = carla.rig().currentAs<GameOverview>();
    QCOMPARE(board->record().gegner, robot);
    QCOMPARE(carla.boardNames(), (QStringList{u"Carla"_s, robot}));
    QCOMPARE(carla.boardPoints(), u"0:0"_s);
    QVERIFY(carla.rig().driver->findByText(u"Iniciar!"_s));
    carla.snap(u"board-new-match"_s);

    // The server paired her with the robot: she asked, so she is side A and moves first.
    const std::optional<Match> running = _server->runningMatch(carla.name(), robot);
    QVERIFY(running);
    QCOMPARE(running->id, board->record().gameId);
    QCOMPARE(running->playerA, Rules::nameKey(carla.name()));
    QCOMPARE(running->playerB, Rules::nameKey(robot));
    _matchId = running->id;
    // It is not the robot's move: it makes none.
    QCOMPARE(_server->playDue(), 0);
    QVERIFY(match().resultsB.at(0).isEmpty());
}

void TestE2eRobot::theRobotAnswersCarlasFirstRound()
{
    PlayerApp &carla = *_carla;
    QVERIFY(carla.playRound(_matchId, u"1,1,0"_s));
    QVERIFY(carla.rig().driver->findByText(u"Esperar"_s));
    QCOMPARE(carla.boardPoints(), u"2:0"_s);
    QCOMPARE(match().resultsA.at(0), u"1,1,0"_s);

    // Its moves in a row: round 1 on Carla's words, then round 2 opened on a category of its own.
    QCOMPARE(_server->playDue(), 1);
    const Match played = match();
    QVERIFY(Rules::isRoundResult(played.resultsB.at(0)));
    QVERIFY(Rules::isRoundResult(played.resultsB.at(1)));
    QVERIFY(CategoryTable::numberOfKey(played.category.at(1)) > 0);
    QCOMPARE(played.words.at(1).split(u',').size(), Match::wordsPerRound);
    const std::optional<Move> next = Rules::nextMove(played);
    QVERIFY(next && next->side == Match::Side::A && next->round == 2);
    // Nothing more is due until Carla moves again.
    QCOMPARE(_server->playDue(), 0);
}

void TestE2eRobot::carlaFindsHerTurnOnTheMenuAfterARestart()
{
    PlayerApp &carla = *_carla;
    QVERIFY(carla.restart());
    OpenGameSprite *row = carla.menuRow(robot);
    QVERIFY(row);
    QCOMPARE(carla.menuRows().size(), 1);
    QCOMPARE(row->row()->texts(), QStringList{u"¡Tu turno!"_s});
    carla.snap(u"menu-your-turn"_s);
    QVERIFY(carla.openMatch(robot));
    // The robot's round 1 now shows beside hers; its round 2 stays hidden until she plays it.
    QCOMPARE(carla.boardPoints(), boardPoints());
    QVERIFY(carla.rig().driver->findByText(CategoryTable::boardName(match().category.at(1))));
    carla.snap(u"board-robot-moved"_s);

    // Round 2 on the robot's category, then round 3 on hers.
    QVERIFY(carla.playRound(_matchId, u"0,1,1"_s));
    QVERIFY(carla.rig().driver->findByText(u"Iniciar!"_s));
    QVERIFY(carla.playRound(_matchId, u"1,0,1"_s));
    QVERIFY(carla.rig().driver->findByText(u"Esperar"_s));
    QCOMPARE(carla.boardPoints(), boardPoints());
    QCOMPARE(match().resultsA, (std::array<QString, 4>{u"1,1,0"_s, u"0,1,1"_s, u"1,0,1"_s, QString()}));

    // The robot plays round 3 and opens and plays round 4; Carla plays the match's last move.
    QCOMPARE(_server->playDue(), 1);
    const std::optional<Move> next = Rules::nextMove(match());
    QVERIFY(next && next->side == Match::Side::A && next->round == 4);
}

void TestE2eRobot::theBoardsRefreshBringsTheRobotsLastRoundAndTheRematch()
{
    PlayerApp &carla = *_carla;
    // The board still waits; its refresh control asks the server again.
    QVERIFY(carla.rig().driver->findByText(u"Esperar"_s));
    QVERIFY(carla.tapAndWait(carla.rig().driver->find(u"aktualisierenBtn"_s), u"getGame.php"_s));
    QVERIFY(carla.rig().driver->findByText(u"Iniciar!"_s));
    QCOMPARE(carla.boardPoints(), boardPoints());
    QVERIFY(carla.playRound(_matchId, u"1,1,1"_s));

    // The last move ends the match: every round of both shows, and the rematch is offered.
    const Match played = match();
    QVERIFY(played.finished);
    QVERIFY(!played.quitter);
    QCOMPARE(Rules::points(played, Match::Side::A), 9);
    const QString points = u"9:"_s + QString::number(Rules::points(played, Match::Side::B));
    QCOMPARE(boardPoints(), points);
    QCOMPARE(carla.boardPoints(), points);
    QVERIFY(carla.rig().driver->findByText(u"Reiniciar"_s));
    QVERIFY(!carla.rig().driver->findByText(u"abandonar"_s));
    for (const QString &category : played.category)
        QVERIFY(carla.rig().driver->findByText(CategoryTable::boardName(category)));
    carla.snap(u"board-finished"_s);
    QCOMPARE(_server->playDue(), 0);

    // The rematch: the robot takes every challenge at once, and the new match is Carla's to open.
    QVERIFY(carla.tapAndWait(u"Reiniciar"_s, u"requestGame.php"_s));
    carla.snap(u"rematch-sent"_s);
    QVERIFY(carla.dismissMessage(u"successMsg"_s, u"¡Solicitud enviada!"_s));
    const std::optional<Match> rematch = _server->runningMatch(carla.name(), robot);
    QVERIFY(rematch);
    QVERIFY(rematch->id != _matchId);
    QCOMPARE(rematch->playerA, Rules::nameKey(carla.name()));
    QVERIFY(!_server->store().challengeExists(Rules::nameKey(carla.name()), Rules::nameKey(robot)));
    _rematchId = rematch->id;
}

void TestE2eRobot::theFinishedMatchStandsInTheFinishedList()
{
    PlayerApp &carla = *_carla;
    // On the menu only the rematch runs; the badge counts the match that ended.
    QVERIFY(carla.backAndWait(u"offenePartien.php"_s));
    const QList<OpenGameSprite *> running = carla.menuRows();
    QCOMPARE(running.size(), 1);
    QCOMPARE(running.first()->gameID(), _rematchId);
    QCOMPARE(running.first()->row()->texts(), QStringList{u"¡Tu turno!"_s});
    QCOMPARE(carla.shownTexts(u"newsCounter"_s), QStringList{u"1"_s});
    QVERIFY(carla.tapAndWait(u"Juegos terminados"_s, u"beendetePartien.php"_s));
    QVERIFY(carla.rig().currentAs<BeeOver>());

    // One row, won, drawn or lost as the points went, with Carla's points.
    const Match played = match();
    const int outcome = Rules::outcome(played, Match::Side::A);
    const QString clip = outcome > 0 ? u"wonBtn"_s : outcome < 0 ? u"lostBtn"_s : u"drawBtn"_s;
    const QList<BeendeteGameSprite *> rows = carla.rig().shownItems<BeendeteGameSprite>();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first()->gameID(), _matchId);
    QCOMPARE(rows.first()->picture()->clipName(), clip);
    QCOMPARE(rows.first()->picture()->texts(), (QStringList{robot, u"Puntos: 9"_s}));
    carla.snap(u"finished-list"_s);

    QVERIFY(carla.tap(rows.first()->picture()));
    QVERIFY(carla.rig().currentAs<GameFinishedOverview>());
    QVERIFY(carla.rig().driver->findByText(u"Finalizado"_s));
    QCOMPARE(carla.boardNames(), (QStringList{u"Carla"_s, robot}));
    QCOMPARE(carla.boardPoints(), boardPoints());
    carla.snap(u"finished-board"_s);

    // The server's figures agree for both sides.
    const Totals own = _server->totals(carla.name());
    const Totals theirs = _server->totals(robot);
    QCOMPARE(own.matches, 1);
    QCOMPARE(theirs.matches, 1);
    QCOMPARE(own.points, 9);
    QCOMPARE(theirs.points, Rules::points(played, Match::Side::B));
    QCOMPARE(own.won, theirs.lost);
    QCOMPARE(own.drawn, theirs.drawn);
    QCOMPARE(own.won + own.drawn + own.lost, 1);
}

QTEST_MAIN(TestE2eRobot)
#include "tst_e2e_robot.moc"
