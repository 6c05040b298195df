#pragma once

#include "http/Call.h"
#include "store/Store.h"
#include "support/GameClient.h"
#include "support/SqlFile.h"
#include "support/TestDatabase.h"
#include "words/WordLists.h"

#include <QRandomGenerator>
#include <QStringList>

#include <functional>
#include <memory>

class GameHttpServer;
class RobotTurns;

// The game server in this process, as main.cpp puts it together, on a fresh database (a SQLite
// file in a temporary folder, or a PostgreSQL database of its own) and a clock the test moves by hand, with a client that talks to it over
// 127.0.0.1. The robot moves when the test calls robot().playDue(), once the test clock has
// passed its due time.
class ServerRig final
{
public:
    struct Options
    {
        bool robot = true;
        qint64 robotDelayMs = 3000;
        // The server's draws (words, the robot's categories and results) come from this.
        quint32 seed = 1905;
    };
    // The test clock's start, a Thursday noon: any fixed time serves.
    static constexpr qint64 startMs = 1700000000000;

    ServerRig();
    explicit ServerRig(const Options &options);
    ~ServerRig();
    ServerRig(const ServerRig &) = delete;
    ServerRig &operator=(const ServerRig &) = delete;

    // Whether the database opened and the server listens.
    bool isReady() const { return _port != 0; }
    quint16 port() const { return _port; }
    // The SQLite file, "" on PostgreSQL.
    QString databasePath() const { return _database.filePath(); }

    Store &store() { return _store; }
    ServerContext &context() { return _context; }
    RobotTurns &robot() { return *_robot; }
    GameClient &client() { return *_client; }
    SqlFile &file() { return *_file; }

    qint64 now() const { return _now; }
    void advance(qint64 ms) { _now += ms; }

    // Runs `change` in one transaction on the server's store and commits it.
    void write(const std::function<void(Store &)> &change);
    // Accounts made straight in the store, without a password: quick where the account is
    // not what the test is about.
    void addPlayers(const QStringList &names);
    // An account as the social-network registration makes it.
    void addSocialPlayer(const QString &name, const QString &identity, const QString &fbName, const QString &friendsJson = QStringLiteral("[]"));
    // An account made through setUser.php, as the app makes it; the reply's "vorhanden".
    QString registerPlayer(const QString &name, const QString &password);
    // A running match straight in the store, `a` to move: for the limits, which need many.
    QString insertMatch(const QString &a, const QString &b);
    // Names "<prefix>1" to "<prefix><count>".
    static QStringList names(const QString &prefix, int count);

private:
    TestDatabase _database;
    Store _store;
    WordLists _words;
    qint64 _now = startMs;
    QRandomGenerator _random;
    ServerContext _context;
    std::unique_ptr<GameHttpServer> _server;
    std::unique_ptr<RobotTurns> _robot;
    std::unique_ptr<GameClient> _client;
    std::unique_ptr<SqlFile> _file;
    quint16 _port = 0;
    int _inserted = 0;
};
