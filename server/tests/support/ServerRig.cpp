/*
 * Sets up a complete game server inside the test process and hands its parts to the test. The
 * constructor opens the store on a fresh database, makes the robot's account, starts the HTTP
 * server and then the client that talks to its port. If the database or the store fails, it
 * returns early with the port still 0, so a test must check isReady() before it uses client(),
 * robot() or file(). The data helpers go through write(), except registerPlayer(), which sends a
 * real request.
 */
#include "support/ServerRig.h"

#include "game/RobotTurns.h"
#include "game/Rules.h"
#include "http/GameHttpServer.h"

#include "QuibboBuildSettings.h"

#include <atomic>

namespace {
// Gives each rig in this process its own name for the store: rig-1, then rig-2.
std::atomic_int rigs{0};
}

ServerRig::ServerRig()
    : ServerRig(Options{})
{
}

// The context's clock reads _now at every call, so advance() also moves the time the server sees.
ServerRig::ServerRig(const Options &options)
    : _words(WordLists::builtIn())
    , _random(options.seed)
    , _context{_store, _words, QString::fromLatin1(QuibboBuild::cipherKey), options.robot, options.robotDelayMs, [this] { return _now; }, &_random}
{
    if (!_database.isValid()) {
        qWarning("ServerRig: %s", qPrintable(_database.error()));
        return;
    }
    try {
        _store.open(_database.address(), QStringLiteral("rig-%1").arg(++rigs));
        ensureRobotAccount(_context);
    } catch (const StoreError &error) {
        qWarning("ServerRig: %s", error.what());
        return;
    }
    _server = std::make_unique<GameHttpServer>(_context);
    // Made while the robot is off, so that its timer never starts: the robot moves when the test
    // calls playDue(), and only then.
    _context.robot = false;
    _robot = std::make_unique<RobotTurns>(_context);
    _context.robot = options.robot;
    _file = std::make_unique<SqlFile>(_database.address());
    // Port 0 lets the system pick a free port, so tests running side by side do not collide.
    _port = _server->start(QHostAddress::LocalHost, 0);
    _client = std::make_unique<GameClient>(_port);
}

ServerRig::~ServerRig()
{
    // The client's connections go before the server that serves them.
    _client.reset();
    _server.reset();
}

void ServerRig::write(const std::function<void(Store &)> &change)
{
    Transaction transaction(_store);
    change(_store);
    transaction.commit();
}

void ServerRig::addPlayers(const QStringList &names)
{
    write([&](Store &store) {
        for (const QString &name : names)
            store.insertUser(User{Rules::nameKey(name), name, QString(), false, {}, {}, {}}, _now);
    });
}

void ServerRig::addSocialPlayer(const QString &name, const QString &identity, const QString &fbName, const QString &friendsJson)
{
    write([&](Store &store) { store.insertUser(User{Rules::nameKey(name), name, QString(), false, identity, fbName, friendsJson}, _now); });
}

QString ServerRig::registerPlayer(const QString &name, const QString &password)
{
    return _client
        ->post(QStringLiteral("setUser"), {{QStringLiteral("username"), name}, {QStringLiteral("passw"), password},
                                           {QStringLiteral("deviceid"), QStringLiteral("device-") + name}, {QStringLiteral("softw"), QStringLiteral("Android")}})
        .text(QStringLiteral("setUser"), QStringLiteral("vorhanden"));
}

QString ServerRig::insertMatch(const QString &a, const QString &b)
{
    Match match;
    // Counted per rig: rigmatch1, then rigmatch2. The players go in by their keys, not by the
    // names as written.
    match.id = QStringLiteral("rigmatch%1").arg(++_inserted);
    match.playerA = Rules::nameKey(a);
    match.playerB = Rules::nameKey(b);
    write([&](Store &store) { store.insertMatch(match, _now, std::nullopt); });
    return match.id;
}

QStringList ServerRig::names(const QString &prefix, int count)
{
    QStringList list;
    for (int i = 1; i <= count; ++i)
        list.append(prefix + QString::number(i));
    return list;
}
