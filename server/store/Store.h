#pragma once

#include "game/Match.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <stdexcept>

// A database failure inside a request: the request's transaction is rolled back and the
// client gets 503, never a half-applied change or a wrong reply.
class StoreError final : public std::runtime_error
{
public:
    // `again`: the database undid the transaction to break a deadlock or a conflict with
    // another one (PostgreSQL), and the same request may simply run again.
    explicit StoreError(const std::string &what, bool again = false) : std::runtime_error(what), _again(again) {}
    bool mayRunAgain() const { return _again; }

private:
    bool _again = false;
};

struct User
{
    QString key;   // the name lower-cased, unique
    QString name;  // as the player chose it
    QString passwordHash; // "" for accounts nobody logs into with a password
    bool robot = false;
    QString fbIdentity;
    QString fbName;
    QString fbFriends; // JSON array text of social-network ids
};

struct Totals
{
    QString name;
    qint64 matches = 0;
    qint64 points = 0;
    qint64 won = 0;
    qint64 drawn = 0;
    qint64 lost = 0;
};

// The one repository over Qt SQL: every query takes its values as bound parameters, and a
// request runs inside one transaction (Transaction below). The schema carries its version and
// is migrated at open. One schema and one set of queries serve SQLite and PostgreSQL; where
// the engines differ (how a request's writes are kept apart from another connection's), the
// difference is here and nowhere else.
class Store final
{
public:
    Store() = default;
    ~Store();
    Store(const Store &) = delete;
    Store &operator=(const Store &) = delete;

    enum class Engine { SQLite, PostgreSQL };
    // A PostgreSQL connection string ("postgresql://user@/dbname?host=/socket/dir") or a SQLite
    // file path. Throws StoreError when the database cannot be opened or migrated.
    void open(const QString &database, const QString &connectionName = QStringLiteral("quibbo"));
    Engine engine() const { return _engine; }
    static bool isPostgresAddress(const QString &database);
    // The database as it may be shown: a connection string without its password.
    static QString shownAddress(const QString &database);
    // A Qt SQL connection to `database`, set up but not opened: the server's own, and any
    // other program's that reads the same database. Throws StoreError for a connection string
    // it cannot take.
    static QSqlDatabase addConnection(const QString &database, const QString &connectionName);
    int schemaVersion();
    static int currentSchemaVersion();

    // A request that writes takes the write lock at once; one that mostly reads starts on a
    // snapshot, beside the writer, and fails (StoreError) if it then must write while another
    // connection does.
    enum class Mode { Writes, ReadsMostly };
    // On PostgreSQL a writing request runs in READ COMMITTED with row locks: the match it
    // changes and the players it acts for are locked when read, so that two connections
    // serialise on them and nothing else. One that mostly reads runs on one snapshot
    // (REPEATABLE READ).
    void begin(Mode mode = Mode::Writes);
    void commit();
    void rollback();
    // After a failed query, or on PostgreSQL after a while without one: when the connection
    // itself is gone (the database restarted), it is opened anew, here at the start of the
    // next request. Throws StoreError while the database is still away.
    void reconnectIfLost();

    // Locks of a writing request on PostgreSQL; nothing on SQLite, whose writer holds the file.
    // A player's row: their own requests, and others' that change what they have under way,
    // wait for each other.
    void lockUser(const QString &key);
    // The random queue as a whole: pairing takes one request at a time.
    void lockRandomQueue();

    // Accounts
    std::optional<User> user(const QString &key);
    // False when the key is taken.
    bool insertUser(const User &user, qint64 now);
    void setDevice(const QString &key, const QString &deviceId);
    void setPush(const QString &key, bool on);
    void setSocial(const QString &key, const QString &identity, const QString &fbName, const QString &friendsJson);
    // Players whose social-network id is one of `identities`: pairs of name and social name.
    QList<QPair<QString, QString>> usersWithIdentities(const QStringList &identities);

    // Matches
    std::optional<Match> match(const QString &id);
    void insertMatch(const Match &match, qint64 now, std::optional<qint64> robotDue);
    // Writes the rounds, the end and the robot's due time; `robotDue` empty clears it.
    void updateMatch(const Match &match, qint64 now, std::optional<qint64> robotDue);
    // The running matches of a player, the most recently moved first.
    QList<Match> runningMatches(const QString &key);
    // Finished matches of a player that ended at `since` or later, the latest first.
    QList<Match> finishedMatches(const QString &key, qint64 since);
    qint64 countFinished(const QString &key, qint64 since);
    bool runningBetween(const QString &a, const QString &b);
    qint64 countRunning(const QString &key);
    // Matches whose robot move is due at `now`; claimMatch takes one for this process only.
    QStringList robotMatchesDue(qint64 now);
    bool claimRobotMove(const QString &id, qint64 now);

    // Challenges: `from` asked `to` for a match.
    bool challengeExists(const QString &from, const QString &to);
    void insertChallenge(const QString &id, const QString &from, const QString &to, qint64 now);
    bool deleteChallenge(const QString &from, const QString &to);
    bool deleteChallengeById(const QString &id, const QString &to);
    QStringList challengersOf(const QString &key);       // names, oldest first
    QList<QPair<QString, QString>> challengesBy(const QString &key); // (name, id), oldest first
    qint64 countChallengesBy(const QString &key);

    // Players waiting for a random opponent
    std::optional<QString> waitingId(const QString &key);
    void enqueueRandom(const QString &key, const QString &id, qint64 now);
    // The longest-waiting player other than `key` who has no running match with `key`;
    // removed from the queue when found.
    std::optional<QString> takeRandomOpponent(const QString &key);
    bool removeRandom(const QString &id);

    // Friends (kept both ways)
    bool areFriends(const QString &a, const QString &b);
    void addFriends(const QString &a, const QString &b, qint64 now);
    void removeFriends(const QString &a, const QString &b);
    qint64 countFriends(const QString &key);
    QStringList friendNames(const QString &key); // names as chosen, in the order made

    // Figures over finished matches
    Totals totals(const QString &key);
    // Rank by points among players with a finished match: 1 + players with more points.
    qint64 pointsRank(const QString &key);
    QList<Totals> topByPoints(int limit);
    QList<Totals> topByMatches(int limit);
    // Per friend: the player's won, drawn and lost matches against that friend.
    QList<Totals> againstEach(const QString &key, const QStringList &friendKeys);

    void insertSuggestion(const QString &key, const QString &word, qint64 now);

private:
    struct Statement;
    class Query;
    // Runs `sql` on its prepared statement, prepared at its first use: preparing every query
    // anew took a quarter of an upload's time.
    Query query(const QString &sql, const QVariantList &values = {});
    // A statement without values that PostgreSQL cannot prepare (transactions, locks, the schema).
    void control(const QString &sql);
    void connect();
    // The first column of a query's first row as a number (0 for none), or of every row as texts.
    qint64 number(const QString &sql, const QVariantList &values);
    QStringList texts(const QString &sql, const QVariantList &values);
    void migrate();
    QList<Match> matches(const QString &whereAndOrder, const QVariantList &values);
    QList<Totals> ranked(const QString &orderBy, int limit);

    QString _connection;
    Engine _engine = Engine::SQLite;
    bool _open = false;
    // Rows read to be changed are locked (a writing request on PostgreSQL).
    bool _locking = false;
    // A query failed since the last check of the connection.
    bool _failed = false;
    // Since the connection's last request: one left idle may have lost its database meanwhile.
    QElapsedTimer _sinceUse;
    QHash<QString, std::shared_ptr<Statement>> _statements;
};

// One request's transaction: rolled back unless committed.
class Transaction final
{
public:
    explicit Transaction(Store &store, Store::Mode mode = Store::Mode::Writes) : _store(store) { _store.begin(mode); }
    ~Transaction()
    {
        if (!_done) {
            try { _store.rollback(); } catch (const StoreError &) {}
        }
    }
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit() { _store.commit(); _done = true; }

private:
    Store &_store;
    bool _done = false;
};
