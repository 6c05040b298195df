#pragma once

#include "game/Match.h"
#include "http/Call.h"
#include "store/Store.h"
#include "words/WordLists.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>
#include <optional>

class GameHttpServer;
struct Settings;

// The game's own server in the test process, put together as quibbo-server puts it: a Store on
// a SQLite file in a fresh temporary folder, the built-in word lists, the robot's account and
// the HTTP side on a free port of 127.0.0.1. The robot makes its moves only when the test calls
// playDue(), so the test decides when the opponent's turn is over. The store stays readable for
// the test's checks of what the server holds.
class LocalGameServer final
{
    Q_DISABLE_COPY_MOVE(LocalGameServer)

public:
    struct Options
    {
        bool robot = true;
        // How long after the human's move the robot's move falls due.
        qint64 robotDelayMs = 0;
        // The server's draws (a round's words, the robot's categories and results) repeat from
        // run to run.
        quint32 seed = 20240611;
    };

    LocalGameServer();
    explicit LocalGameServer(const Options &options);
    ~LocalGameServer();

    // False when the database could not be opened or no port taken (the reason is logged).
    bool isListening() const { return _port != 0; }
    // http://127.0.0.1:PORT
    QUrl baseUrl() const;
    // Points an app's settings at this server, for the game scripts and the word suggestions.
    void pointAt(Settings &settings) const;

    // Makes every robot move that is due now; returns how many matches moved.
    int playDue();

    Store &store() { return _store; }
    std::optional<Match> match(const QString &id);
    // The running match between two players, named as they chose their names.
    std::optional<Match> runningMatch(const QString &player, const QString &opponent);
    // The words of round 1 to 4 of a match; empty before its category is chosen.
    QStringList words(const QString &matchId, int round);
    // The move a match waits for; none once it has ended.
    std::optional<Move> nextMove(const QString &matchId);
    // A player's side in a match.
    static std::optional<Match::Side> sideOf(const Match &match, const QString &player);
    Totals totals(const QString &player);

private:
    QTemporaryDir _folder;
    Store _store;
    WordLists _words;
    QRandomGenerator _random;
    ServerContext _context;
    std::unique_ptr<GameHttpServer> _http;
    quint16 _port = 0;
};
