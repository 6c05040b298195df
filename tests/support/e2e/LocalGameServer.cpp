/*
 * Runs the server's own code inside the test process and lets a test look straight into its store.
 * Construction goes from folder to database, robot account and HTTP listener; a failure on the way
 * is logged and leaves the port at 0, which isListening() reports. Lookups by player turn the name
 * into a key with Rules::nameKey() first.
 */
#include "support/e2e/LocalGameServer.h"

#include "game/RobotTurns.h"
#include "game/Rules.h"
#include "http/GameHttpServer.h"
#include "kit/Settings.h"

#include "QuibboBuildSettings.h"

#include <QDateTime>
#include <QHostAddress>

#include <atomic>

namespace {
// Qt SQL names its connections process-wide: each server in the test process has its own.
QString connectionName()
{
    // Atomic and counted for the whole process: the first server gets e2e-server-1, the next
    // e2e-server-2.
    static std::atomic<int> made = 0;
    return QStringLiteral("e2e-server-%1").arg(++made);
}
}

LocalGameServer::LocalGameServer()
    : LocalGameServer(Options{})
{
}

// `_context` is given the address of `_random`, so `_random` must stay declared before it.
LocalGameServer::LocalGameServer(const Options &options)
    : _words(WordLists::builtIn())
    , _random(options.seed)
    , _context{_store, _words, QString::fromLatin1(QuibboBuild::cipherKey), options.robot, options.robotDelayMs,
          [] { return QDateTime::currentMSecsSinceEpoch(); }, &_random}
{
    if (!_folder.isValid()) {
        qWarning("LocalGameServer: no temporary folder: %s", qPrintable(_folder.errorString()));
        return;
    }
    try {
        _store.open(_folder.filePath(QStringLiteral("quibbo.sqlite")), connectionName());
        ensureRobotAccount(_context);
    } catch (const StoreError &error) {
        qWarning("LocalGameServer: %s", error.what());
        return;
    }
    _http = std::make_unique<GameHttpServer>(_context);
    _port = _http->start(QHostAddress::LocalHost, 0);
    if (_port == 0)
        qWarning("LocalGameServer: cannot listen on 127.0.0.1");
}

// Members go in reverse order of declaration: the HTTP side first, and the folder only after the
// store whose database file lies in it.
LocalGameServer::~LocalGameServer() = default;

QUrl LocalGameServer::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(_port));
}

void LocalGameServer::pointAt(Settings &settings) const
{
    settings.gameServerUrl = baseUrl();
    settings.wordServerUrl = baseUrl();
}

int LocalGameServer::playDue()
{
    if (!isListening())
        return 0;
    // Made for this call alone: its timer never gets back to the event loop to move the robot
    // on its own, so the robot moves only when the test says.
    RobotTurns turns(_context);
    return turns.playDue();
}

std::optional<Match> LocalGameServer::match(const QString &id)
{
    return _store.match(id);
}

std::optional<Match> LocalGameServer::runningMatch(const QString &player, const QString &opponent)
{
    const QString opponentKey = Rules::nameKey(opponent);
    // The store narrows the search to the player's own matches; the opponent may be on either side
    // of them.
    for (const Match &running : _store.runningMatches(Rules::nameKey(player))) {
        if (running.playerA == opponentKey || running.playerB == opponentKey)
            return running;
    }
    return std::nullopt;
}

QStringList LocalGameServer::words(const QString &matchId, int round)
{
    const std::optional<Match> found = match(matchId);
    // Rounds count from 1 and the list from 0, so the range check must come before at(). The empty
    // check is needed as well: splitting an empty string gives one empty word, not an empty list.
    if (!found || round < 1 || round > Match::rounds || found->words.at(round - 1).isEmpty())
        return {};
    return found->words.at(round - 1).split(QLatin1Char(','));
}

std::optional<Move> LocalGameServer::nextMove(const QString &matchId)
{
    const std::optional<Match> found = match(matchId);
    return found ? Rules::nextMove(*found) : std::nullopt;
}

std::optional<Match::Side> LocalGameServer::sideOf(const Match &match, const QString &player)
{
    return match.sideOf(Rules::nameKey(player));
}

Totals LocalGameServer::totals(const QString &player)
{
    return _store.totals(Rules::nameKey(player));
}
