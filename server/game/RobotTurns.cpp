/*
 * Polls the store four times a second for matches where the robot is due and plays them. Each
 * match gets its own transaction, in which it is loaded, claimed, moved and written back, so claim
 * and move are committed together. The timer runs only when the context has the robot switched on.
 */
#include "game/RobotTurns.h"

#include "game/Robot.h"
#include "game/Rules.h"
#include "http/Call.h"
#include "store/Store.h"

RobotTurns::RobotTurns(ServerContext &context, QObject *parent)
    : QObject(parent)
    , _context(context)
{
    _timer.setInterval(250);
    connect(&_timer, &QTimer::timeout, this, [this] { playDue(); });
    if (_context.robot)
        _timer.start();
}

int RobotTurns::playDue()
{
    if (!_context.robot)
        return 0;
    int moved = 0;
    const QString robotKey = Rules::nameKey(QString::fromLatin1(Robot::name));
    try {
        _context.store.reconnectIfLost();
        // A plain read: looking takes no write lock, only a claimed move does.
        const QStringList due = _context.store.robotMatchesDue(_context.nowMs());
        for (const QString &id : due) {
            Transaction transaction(_context.store);
            const qint64 now = _context.nowMs();
            std::optional<Match> match = _context.store.match(id);
            // The match may have changed or been claimed by another process since the list was
            // read, so it is loaded again and must be claimed before any move.
            if (!match || !_context.store.claimRobotMove(id, now))
                continue;
            const std::optional<Match::Side> side = match->sideOf(robotKey);
            if (side && Robot::move(*match, *side, _context.words, *_context.random)) {
                _context.store.updateMatch(*match, now, std::nullopt);
                ++moved;
            }
            // Reached even when no move was made, so the claim is committed in that case too.
            transaction.commit();
        }
    } catch (const StoreError &) {
        // The database is away for now: the moves stay due and are made at a later tick.
    }
    return moved;
}

// Uses the same key function as playDue, which finds the robot's side by comparing that key with
// the match's players.
void ensureRobotAccount(ServerContext &context)
{
    Transaction transaction(context.store);
    const QString name = QString::fromLatin1(Robot::name);
    context.store.insertUser(User{Rules::nameKey(name), name, QString(), true, {}, {}, {}}, context.nowMs());
    transaction.commit();
}
