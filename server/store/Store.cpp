#include "store/Store.h"

#include "game/Rules.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace {

// Each step takes the schema one version further; a database is migrated from its own version.
const QList<QStringList> &migrations()
{
    static const QList<QStringList> steps = {
        {
            QStringLiteral("CREATE TABLE users (key TEXT PRIMARY KEY, name TEXT NOT NULL, password TEXT NOT NULL DEFAULT '',"
                           " robot INTEGER NOT NULL DEFAULT 0, device TEXT NOT NULL DEFAULT '', push INTEGER NOT NULL DEFAULT 1,"
                           " fb_identity TEXT NOT NULL DEFAULT '', fb_name TEXT NOT NULL DEFAULT '', fb_friends TEXT NOT NULL DEFAULT '[]',"
                           " created_at BIGINT NOT NULL)"),
            QStringLiteral("CREATE INDEX users_fb ON users (fb_identity)"),
            QStringLiteral("CREATE TABLE matches (id TEXT PRIMARY KEY, player_a TEXT NOT NULL, player_b TEXT NOT NULL,"
                           " version TEXT NOT NULL, cat1 TEXT NOT NULL DEFAULT '', cat2 TEXT NOT NULL DEFAULT '',"
                           " cat3 TEXT NOT NULL DEFAULT '', cat4 TEXT NOT NULL DEFAULT '', words1 TEXT NOT NULL DEFAULT '',"
                           " words2 TEXT NOT NULL DEFAULT '', words3 TEXT NOT NULL DEFAULT '', words4 TEXT NOT NULL DEFAULT '',"
                           " a1 TEXT NOT NULL DEFAULT '', a2 TEXT NOT NULL DEFAULT '', a3 TEXT NOT NULL DEFAULT '', a4 TEXT NOT NULL DEFAULT '',"
                           " b1 TEXT NOT NULL DEFAULT '', b2 TEXT NOT NULL DEFAULT '', b3 TEXT NOT NULL DEFAULT '', b4 TEXT NOT NULL DEFAULT '',"
                           " quitter TEXT NOT NULL DEFAULT '', finished INTEGER NOT NULL DEFAULT 0,"
                           " points_a INTEGER NOT NULL DEFAULT 0, points_b INTEGER NOT NULL DEFAULT 0, outcome_a INTEGER NOT NULL DEFAULT 0,"
                           " created_at BIGINT NOT NULL, updated_at BIGINT NOT NULL, finished_at BIGINT NOT NULL DEFAULT 0, robot_due BIGINT)"),
            QStringLiteral("CREATE INDEX matches_a ON matches (player_a, finished)"),
            QStringLiteral("CREATE INDEX matches_b ON matches (player_b, finished)"),
            QStringLiteral("CREATE INDEX matches_robot ON matches (robot_due)"),
            QStringLiteral("CREATE TABLE challenges (id TEXT PRIMARY KEY, from_user TEXT NOT NULL, to_user TEXT NOT NULL,"
                           " created_at BIGINT NOT NULL{rowid}, UNIQUE (from_user, to_user))"),
            QStringLiteral("CREATE INDEX challenges_to ON challenges (to_user)"),
            QStringLiteral("CREATE TABLE random_queue (user_key TEXT PRIMARY KEY, id TEXT NOT NULL UNIQUE, created_at BIGINT NOT NULL{rowid})"),
            QStringLiteral("CREATE TABLE friends (user_key TEXT NOT NULL, friend_key TEXT NOT NULL, created_at BIGINT NOT NULL{rowid},"
                           " PRIMARY KEY (user_key, friend_key))"),
            QStringLiteral("CREATE TABLE suggestions (user_key TEXT NOT NULL, word TEXT NOT NULL, created_at BIGINT NOT NULL)"),
        },
    };
    return steps;
}

// The lists in the order made break ties by `rowid`: SQLite's own row number, which grows with
// the order rows are written; PostgreSQL has none, so the tables that need it get a column of
// that name drawn from a sequence.
QString dialect(QString statement, Store::Engine engine)
{
    return statement.replace(QStringLiteral("{rowid}"), engine == Store::Engine::PostgreSQL ? QStringLiteral(", rowid BIGSERIAL NOT NULL") : QString());
}

// SQLSTATEs of a transaction PostgreSQL undid to keep another one whole: serialization
// failure and deadlock.
bool mayRunAgain(const QSqlError &error)
{
    const QString state = error.nativeErrorCode();
    return state == QLatin1String("40001") || state == QLatin1String("40P01");
}

const QString matchColumns = QStringLiteral(
    "m.id, m.player_a, m.player_b, m.version, m.cat1, m.cat2, m.cat3, m.cat4, m.words1, m.words2, m.words3, m.words4,"
    " m.a1, m.a2, m.a3, m.a4, m.b1, m.b2, m.b3, m.b4, m.quitter, m.finished, ua.name, ub.name");

Match matchFrom(const QSqlQuery &row)
{
    Match m;
    m.id = row.value(0).toString();
    m.playerA = row.value(1).toString();
    m.playerB = row.value(2).toString();
    m.version = row.value(3).toString();
    for (int r = 0; r < Match::rounds; ++r) {
        m.category[r] = row.value(4 + r).toString();
        m.words[r] = row.value(8 + r).toString();
        m.resultsA[r] = row.value(12 + r).toString();
        m.resultsB[r] = row.value(16 + r).toString();
    }
    const QString quitter = row.value(20).toString();
    if (quitter == QLatin1String("A"))
        m.quitter = Match::Side::A;
    else if (quitter == QLatin1String("B"))
        m.quitter = Match::Side::B;
    m.finished = row.value(21).toInt() != 0;
    m.nameA = row.value(22).toString();
    m.nameB = row.value(23).toString();
    return m;
}

QString quitterText(const Match &m)
{
    if (!m.quitter)
        return QStringLiteral("");
    return *m.quitter == Match::Side::A ? QStringLiteral("A") : QStringLiteral("B");
}

QVariant dueValue(std::optional<qint64> due)
{
    return due ? QVariant(*due) : QVariant(QMetaType(QMetaType::LongLong));
}
}

// One prepared statement of the connection; busy while a Query reads its rows, so that a second
// query with the same SQL at that moment prepares its own.
struct Store::Statement
{
    explicit Statement(const QSqlDatabase &db) : query(db) {}
    QSqlQuery query;
    bool busy = false;
};

// A query run on a prepared statement that throws StoreError instead of failing quietly.
class Store::Query final
{
public:
    Query(std::shared_ptr<Statement> statement, const QVariantList &values, bool &failed)
        : _statement(std::move(statement))
    {
        QSqlQuery &query = _statement->query;
        // A null text is an empty one here: only the robot's due time is ever NULL.
        for (qsizetype i = 0; i < values.size(); ++i) {
            const QVariant &value = values.at(i);
            query.bindValue(int(i), value.typeId() == QMetaType::QString && value.toString().isNull() ? QVariant(QStringLiteral("")) : value);
        }
        if (!query.exec()) {
            const QSqlError error = query.lastError();
            query.finish();
            failed = true;
            throw StoreError(("exec: " + error.text()).toStdString(), mayRunAgain(error));
        }
        _statement->busy = true;
    }
    ~Query()
    {
        // Reset at once, so that no statement stays open across the transaction's end.
        _statement->query.finish();
        _statement->busy = false;
    }
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;
    bool next() { return _statement->query.next(); }
    QVariant value(int i) const { return _statement->query.value(i); }
    const QSqlQuery &row() const { return _statement->query; }
    int affected() const { return _statement->query.numRowsAffected(); }

private:
    std::shared_ptr<Statement> _statement;
};

Store::~Store()
{
    _statements.clear();
    if (_open) {
        QSqlDatabase::database(_connection, false).close();
        QSqlDatabase::removeDatabase(_connection);
    }
}

bool Store::isPostgresAddress(const QString &database)
{
    return database.startsWith(QLatin1String("postgresql://")) || database.startsWith(QLatin1String("postgres://"));
}

QString Store::shownAddress(const QString &database)
{
    if (!isPostgresAddress(database))
        return database;
    return QUrl(database).toString(QUrl::RemovePassword);
}

namespace {
// The connection string's parts on a Qt SQL connection: host (or, as libpq has it, the Unix
// socket folder in `host=`), port, user, password and database; further libpq keywords from
// the query, each value quoted. Only the operator writes this string; it is read, never
// spliced into SQL.
void readAddress(QSqlDatabase &db, const QString &database)
{
    const QUrl url(database, QUrl::StrictMode);
    // QUrl's own message quotes the whole string, password and all.
    if (!url.isValid())
        throw StoreError("not a valid connection string: postgresql://USER[:PASSWORD]@[HOST][:PORT]/DATABASE[?OPTION=VALUE&...]");
    db.setHostName(url.host());
    if (url.port() > 0)
        db.setPort(url.port());
    db.setUserName(url.userName(QUrl::FullyDecoded));
    db.setPassword(url.password(QUrl::FullyDecoded));
    db.setDatabaseName(url.path(QUrl::FullyDecoded).mid(1));
    QStringList options;
    bool timeoutGiven = false;
    for (const auto &[key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        static const QRegularExpression keyword(QStringLiteral("^[a-z_]+$"));
        if (!keyword.match(key).hasMatch() || value.contains(QLatin1Char(';')))
            throw StoreError(("the connection string's option " + key + " cannot be passed on").toStdString());
        if (key == QLatin1String("host")) {
            db.setHostName(value);
            continue;
        }
        timeoutGiven = timeoutGiven || key == QLatin1String("connect_timeout");
        QString quoted = value;
        quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
        options.append(key + QStringLiteral("='") + quoted + QLatin1Char('\''));
    }
    // A database that does not answer is a 503 within seconds, not a request hanging on.
    if (!timeoutGiven)
        options.append(QStringLiteral("connect_timeout=5"));
    db.setConnectOptions(options.join(QLatin1Char(';')));
}
}

QSqlDatabase Store::addConnection(const QString &database, const QString &connectionName)
{
    const bool postgres = isPostgresAddress(database);
    QSqlDatabase db = QSqlDatabase::addDatabase(postgres ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), connectionName);
    if (!db.isValid())
        throw StoreError("this Qt has no driver for " + std::string(postgres ? "PostgreSQL (QPSQL, Debian's libqt6sql6-psql)" : "SQLite (QSQLITE)"));
    if (postgres) {
        readAddress(db, database);
    } else {
        db.setDatabaseName(database);
        // A writer holds the file for a whole request; wait for it rather than fail.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    }
    return db;
}

void Store::open(const QString &database, const QString &connectionName)
{
    _connection = connectionName;
    _engine = isPostgresAddress(database) ? Engine::PostgreSQL : Engine::SQLite;
    _open = true;
    QSqlDatabase db = addConnection(database, _connection);
    if (!db.open())
        throw StoreError(("cannot open " + shownAddress(database) + ": " + db.lastError().text()).toStdString());
    connect();
    migrate();
}

void Store::connect()
{
    if (_engine == Engine::PostgreSQL) {
        // The server's texts are UTF-8 whatever the database's locale says; the notices of a
        // schema already made by another process are no news.
        control(QStringLiteral("SET client_encoding = 'UTF8'"));
        control(QStringLiteral("SET client_min_messages = warning"));
        return;
    }
    // A new file keeps its texts in UTF-16, the form Qt SQL reads and binds them in: kept as
    // UTF-8, converting the menu's 200 rows of 24 texts was a sixth of its time. Only a file
    // without tables takes it; an existing one keeps its encoding.
    query(QStringLiteral("PRAGMA encoding = 'UTF-16le'"));
    // WAL: a reader never waits for the writer, and a killed process leaves every committed
    // transaction in the file. NORMAL sync loses nothing on a process kill.
    query(QStringLiteral("PRAGMA journal_mode=WAL"));
    query(QStringLiteral("PRAGMA synchronous=NORMAL"));
}

void Store::reconnectIfLost()
{
    // A connection that saw no request for a second is asked first: a database restarted
    // meanwhile is then no 503 for the next player, only a reconnection.
    constexpr qint64 idleCheckMs = 1000;
    const bool idle = _engine == Engine::PostgreSQL && _sinceUse.isValid() && _sinceUse.elapsed() >= idleCheckMs;
    _sinceUse.start();
    if (!_failed && !idle)
        return;
    QSqlDatabase db = QSqlDatabase::database(_connection, false);
    {
        QSqlQuery probe(db);
        if (db.isOpen() && probe.exec(QStringLiteral("SELECT 1"))) {
            _failed = false;
            return;
        }
    }
    // The prepared statements belonged to the lost session.
    _statements.clear();
    db.close();
    if (!db.open())
        throw StoreError(("the database is away: " + db.lastError().text()).toStdString());
    connect();
    _failed = false;
}

Store::Query Store::query(const QString &sql, const QVariantList &values)
{
    std::shared_ptr<Statement> &kept = _statements[sql];
    std::shared_ptr<Statement> statement = kept && !kept->busy ? kept : nullptr;
    if (!statement) {
        statement = std::make_shared<Statement>(QSqlDatabase::database(_connection, false));
        statement->query.setForwardOnly(true);
        if (!statement->query.prepare(sql)) {
            _failed = true;
            const QSqlError error = statement->query.lastError();
            throw StoreError(("prepare: " + error.text()).toStdString(), mayRunAgain(error));
        }
        if (!kept)
            kept = statement;
    }
    return Query(std::move(statement), values, _failed);
}

void Store::control(const QString &sql)
{
    if (_engine == Engine::SQLite) {
        query(sql);
        return;
    }
    QSqlQuery plain(QSqlDatabase::database(_connection, false));
    if (!plain.exec(sql)) {
        _failed = true;
        const QSqlError error = plain.lastError();
        throw StoreError(("exec: " + error.text()).toStdString(), mayRunAgain(error));
    }
}

int Store::currentSchemaVersion()
{
    return int(migrations().size());
}

int Store::schemaVersion()
{
    Query q = query(QStringLiteral("SELECT version FROM schema_version"));
    return q.next() ? q.value(0).toInt() : 0;
}

void Store::migrate()
{
    Transaction transaction(*this);
    if (_engine == Engine::PostgreSQL) {
        // Server processes starting together on a new database make its tables one at a time.
        control(QStringLiteral("SELECT pg_advisory_xact_lock(4242001)"));
    }
    control(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)"));
    int version = schemaVersion();
    if (version == 0 && number(QStringLiteral("SELECT COUNT(*) FROM schema_version"), {}) == 0)
        query(QStringLiteral("INSERT INTO schema_version (version) VALUES (0)"));
    if (version > currentSchemaVersion())
        throw StoreError("the database was made by a newer server (schema " + std::to_string(version) + ")");
    for (; version < currentSchemaVersion(); ++version) {
        for (const QString &statement : migrations().at(version))
            control(dialect(statement, _engine));
        query(QStringLiteral("UPDATE schema_version SET version = ?"), {version + 1});
    }
    transaction.commit();
}

void Store::begin(Mode mode)
{
    reconnectIfLost();
    _locking = _engine == Engine::PostgreSQL && mode == Mode::Writes;
    if (_engine == Engine::PostgreSQL) {
        // A reader sees one snapshot for the whole request, as on SQLite: the menu never shows
        // an accepted challenge as neither the challenge nor the match. The few writes of a
        // reader (the menu's device id) fail on a row another request changed meanwhile, and
        // the request runs again.
        control(mode == Mode::Writes ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ"));
        return;
    }
    // IMMEDIATE takes the write lock at once, so two connections never deadlock upgrading a read.
    query(mode == Mode::Writes ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
}

void Store::commit()
{
    control(QStringLiteral("COMMIT"));
    _locking = false;
}

void Store::rollback()
{
    _locking = false;
    control(QStringLiteral("ROLLBACK"));
}

void Store::lockUser(const QString &key)
{
    if (_locking)
        query(QStringLiteral("SELECT 1 FROM users WHERE key = ? FOR UPDATE"), {key});
}

void Store::lockRandomQueue()
{
    // Conflicts with itself and with every insert and delete of the queue, not with reads.
    if (_locking)
        control(QStringLiteral("LOCK TABLE random_queue IN SHARE ROW EXCLUSIVE MODE"));
}

qint64 Store::number(const QString &sql, const QVariantList &values)
{
    Query q = query(sql, values);
    return q.next() ? q.value(0).toLongLong() : 0;
}

QStringList Store::texts(const QString &sql, const QVariantList &values)
{
    Query q = query(sql, values);
    QStringList found;
    while (q.next())
        found.append(q.value(0).toString());
    return found;
}

std::optional<User> Store::user(const QString &key)
{
    Query q = query(QStringLiteral("SELECT key, name, password, robot, fb_identity, fb_name, fb_friends FROM users WHERE key = ?"), {key});
    if (!q.next())
        return std::nullopt;
    return User{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt() != 0,
                q.value(4).toString(), q.value(5).toString(), q.value(6).toString()};
}

bool Store::insertUser(const User &user, qint64 now)
{
    Query q = query(QStringLiteral("INSERT INTO users (key, name, password, robot, fb_identity, fb_name, fb_friends, created_at)"
                                   " VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (key) DO NOTHING"),
                    {user.key, user.name, user.passwordHash, user.robot ? 1 : 0, user.fbIdentity, user.fbName,
                     user.fbFriends.isEmpty() ? QStringLiteral("[]") : user.fbFriends, now});
    return q.affected() == 1;
}

void Store::setDevice(const QString &key, const QString &deviceId)
{
    // The menu sends the device with every look: unchanged, it writes nothing, and does not
    // even take the write lock (an UPDATE takes it however few rows it changes).
    Query current = query(QStringLiteral("SELECT 1 FROM users WHERE key = ? AND device <> ?"), {key, deviceId});
    if (current.next())
        query(QStringLiteral("UPDATE users SET device = ? WHERE key = ?"), {deviceId, key});
}

void Store::setPush(const QString &key, bool on)
{
    query(QStringLiteral("UPDATE users SET push = ? WHERE key = ?"), {on ? 1 : 0, key});
}

void Store::setSocial(const QString &key, const QString &identity, const QString &fbName, const QString &friendsJson)
{
    query(QStringLiteral("UPDATE users SET fb_identity = ?, fb_name = ?, fb_friends = ? WHERE key = ?"), {identity, fbName, friendsJson, key});
}

QList<QPair<QString, QString>> Store::usersWithIdentities(const QStringList &identities)
{
    QList<QPair<QString, QString>> found;
    // One lookup per id keeps every value a bound parameter; the list is bounded by the caller.
    for (const QString &identity : identities) {
        if (identity.isEmpty())
            continue;
        Query q = query(QStringLiteral("SELECT name, fb_name FROM users WHERE fb_identity = ? ORDER BY key"), {identity});
        while (q.next())
            found.append({q.value(0).toString(), q.value(1).toString()});
    }
    return found;
}

std::optional<Match> Store::match(const QString &id)
{
    // A writing request reads the match it will change under its row lock: a second request on
    // the match waits, then reads what the first one wrote.
    const QList<Match> found = matches(_locking ? QStringLiteral("WHERE m.id = ? FOR UPDATE OF m") : QStringLiteral("WHERE m.id = ?"), {id});
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

QList<Match> Store::matches(const QString &whereAndOrder, const QVariantList &values)
{
    Query q = query(QStringLiteral("SELECT ") + matchColumns
                        + QStringLiteral(" FROM matches m JOIN users ua ON ua.key = m.player_a JOIN users ub ON ub.key = m.player_b ")
                        + whereAndOrder, values);
    QList<Match> found;
    while (q.next())
        found.append(matchFrom(q.row()));
    return found;
}

void Store::insertMatch(const Match &m, qint64 now, std::optional<qint64> robotDue)
{
    query(QStringLiteral("INSERT INTO matches (id, player_a, player_b, version, created_at, updated_at, robot_due) VALUES (?, ?, ?, ?, ?, ?, ?)"),
          {m.id, m.playerA, m.playerB, m.version, now, now, dueValue(robotDue)});
}

void Store::updateMatch(const Match &m, qint64 now, std::optional<qint64> robotDue)
{
    QVariantList values;
    for (const auto *column : {&m.category, &m.words, &m.resultsA, &m.resultsB}) {
        for (const QString &value : *column)
            values << value;
    }
    // The figures of a finished match are kept with it, so that the lists add them up in SQL.
    const bool ended = m.finished;
    values << quitterText(m) << (ended ? 1 : 0) << Rules::points(m, Match::Side::A) << Rules::points(m, Match::Side::B)
           << (ended ? Rules::outcome(m, Match::Side::A) : 0) << now << (ended ? now : qint64(0)) << dueValue(robotDue) << m.id;
    query(QStringLiteral("UPDATE matches SET cat1 = ?, cat2 = ?, cat3 = ?, cat4 = ?, words1 = ?, words2 = ?, words3 = ?, words4 = ?,"
                         " a1 = ?, a2 = ?, a3 = ?, a4 = ?, b1 = ?, b2 = ?, b3 = ?, b4 = ?, quitter = ?, finished = ?,"
                         " points_a = ?, points_b = ?, outcome_a = ?, updated_at = ?, finished_at = ?, robot_due = ? WHERE id = ?"),
          values);
}

QList<Match> Store::runningMatches(const QString &key)
{
    return matches(QStringLiteral("WHERE (m.player_a = ? OR m.player_b = ?) AND m.finished = 0 ORDER BY m.updated_at DESC, m.id"), {key, key});
}

QList<Match> Store::finishedMatches(const QString &key, qint64 since)
{
    return matches(QStringLiteral("WHERE (m.player_a = ? OR m.player_b = ?) AND m.finished = 1 AND m.finished_at >= ? ORDER BY m.finished_at DESC, m.id LIMIT 500"),
                   {key, key, since});
}

qint64 Store::countFinished(const QString &key, qint64 since)
{
    return number(QStringLiteral("SELECT COUNT(*) FROM matches WHERE (player_a = ? OR player_b = ?) AND finished = 1 AND finished_at >= ?"),
                  {key, key, since});
}

bool Store::runningBetween(const QString &a, const QString &b)
{
    Query q = query(QStringLiteral("SELECT 1 FROM matches WHERE finished = 0 AND ((player_a = ? AND player_b = ?) OR (player_a = ? AND player_b = ?))"),
                    {a, b, b, a});
    return q.next();
}

qint64 Store::countRunning(const QString &key)
{
    return number(QStringLiteral("SELECT COUNT(*) FROM matches WHERE (player_a = ? OR player_b = ?) AND finished = 0"), {key, key});
}

QStringList Store::robotMatchesDue(qint64 now)
{
    return texts(QStringLiteral("SELECT id FROM matches WHERE robot_due IS NOT NULL AND robot_due <= ? AND finished = 0 ORDER BY robot_due"), {now});
}

bool Store::claimRobotMove(const QString &id, qint64 now)
{
    Query q = query(QStringLiteral("UPDATE matches SET robot_due = NULL WHERE id = ? AND robot_due IS NOT NULL AND robot_due <= ?"), {id, now});
    return q.affected() == 1;
}

bool Store::challengeExists(const QString &from, const QString &to)
{
    Query q = query(QStringLiteral("SELECT 1 FROM challenges WHERE from_user = ? AND to_user = ?"), {from, to});
    return q.next();
}

void Store::insertChallenge(const QString &id, const QString &from, const QString &to, qint64 now)
{
    query(QStringLiteral("INSERT INTO challenges (id, from_user, to_user, created_at) VALUES (?, ?, ?, ?)"), {id, from, to, now});
}

bool Store::deleteChallenge(const QString &from, const QString &to)
{
    return query(QStringLiteral("DELETE FROM challenges WHERE from_user = ? AND to_user = ?"), {from, to}).affected() > 0;
}

bool Store::deleteChallengeById(const QString &id, const QString &to)
{
    return query(QStringLiteral("DELETE FROM challenges WHERE id = ? AND to_user = ?"), {id, to}).affected() > 0;
}

// Lists in the order made break a tie of one millisecond by the rowid: a row gets one above
// every row in the table, so among the rows there it grows with the order they were written.
QStringList Store::challengersOf(const QString &key)
{
    return texts(QStringLiteral("SELECT u.name FROM challenges c JOIN users u ON u.key = c.from_user WHERE c.to_user = ?"
                                   " ORDER BY c.created_at, c.rowid"), {key});
}

QList<QPair<QString, QString>> Store::challengesBy(const QString &key)
{
    Query q = query(QStringLiteral("SELECT u.name, c.id FROM challenges c JOIN users u ON u.key = c.to_user WHERE c.from_user = ?"
                                   " ORDER BY c.created_at, c.rowid"), {key});
    QList<QPair<QString, QString>> found;
    while (q.next())
        found.append({q.value(0).toString(), q.value(1).toString()});
    return found;
}

qint64 Store::countChallengesBy(const QString &key)
{
    return number(QStringLiteral("SELECT COUNT(*) FROM challenges WHERE from_user = ?"), {key});
}

std::optional<QString> Store::waitingId(const QString &key)
{
    Query q = query(QStringLiteral("SELECT id FROM random_queue WHERE user_key = ?"), {key});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

void Store::enqueueRandom(const QString &key, const QString &id, qint64 now)
{
    query(QStringLiteral("INSERT INTO random_queue (user_key, id, created_at) VALUES (?, ?, ?) ON CONFLICT (user_key) DO NOTHING"), {key, id, now});
}

std::optional<QString> Store::takeRandomOpponent(const QString &key)
{
    Query q = query(QStringLiteral("SELECT q.user_key FROM random_queue q WHERE q.user_key <> ? AND NOT EXISTS ("
                                   " SELECT 1 FROM matches m WHERE m.finished = 0 AND ((m.player_a = ? AND m.player_b = q.user_key)"
                                   " OR (m.player_b = ? AND m.player_a = q.user_key))) ORDER BY q.created_at, q.rowid LIMIT 1"),
                    {key, key, key});
    if (!q.next())
        return std::nullopt;
    const QString opponent = q.value(0).toString();
    if (query(QStringLiteral("DELETE FROM random_queue WHERE user_key = ?"), {opponent}).affected() != 1)
        return std::nullopt;
    return opponent;
}

bool Store::removeRandom(const QString &id)
{
    return query(QStringLiteral("DELETE FROM random_queue WHERE id = ?"), {id}).affected() > 0;
}

bool Store::areFriends(const QString &a, const QString &b)
{
    Query q = query(QStringLiteral("SELECT 1 FROM friends WHERE user_key = ? AND friend_key = ?"), {a, b});
    return q.next();
}

void Store::addFriends(const QString &a, const QString &b, qint64 now)
{
    const QString insert = QStringLiteral("INSERT INTO friends (user_key, friend_key, created_at) VALUES (?, ?, ?) ON CONFLICT DO NOTHING");
    query(insert, {a, b, now});
    query(insert, {b, a, now});
}

void Store::removeFriends(const QString &a, const QString &b)
{
    query(QStringLiteral("DELETE FROM friends WHERE (user_key = ? AND friend_key = ?) OR (user_key = ? AND friend_key = ?)"), {a, b, b, a});
}

qint64 Store::countFriends(const QString &key)
{
    return number(QStringLiteral("SELECT COUNT(*) FROM friends WHERE user_key = ?"), {key});
}

QStringList Store::friendNames(const QString &key)
{
    return texts(QStringLiteral("SELECT u.name FROM friends f JOIN users u ON u.key = f.friend_key WHERE f.user_key = ?"
                                   " ORDER BY f.created_at, f.rowid"), {key});
}

namespace {
// Each finished match seen from each of its two players: one row per player and match.
const QString sides = QStringLiteral(
    "(SELECT player_a AS player, player_b AS opponent, points_a AS points, outcome_a AS outcome FROM matches WHERE finished = 1"
    " UNION ALL SELECT player_b, player_a, points_b, -outcome_a FROM matches WHERE finished = 1)");
const QString figures = QStringLiteral(
    "COUNT(*), COALESCE(SUM(s.points), 0), COALESCE(SUM(CASE WHEN s.outcome > 0 THEN 1 ELSE 0 END), 0),"
    " COALESCE(SUM(CASE WHEN s.outcome = 0 THEN 1 ELSE 0 END), 0), COALESCE(SUM(CASE WHEN s.outcome < 0 THEN 1 ELSE 0 END), 0)");

Totals totalsFrom(const QSqlQuery &row, int first)
{
    Totals t;
    t.matches = row.value(first).toLongLong();
    t.points = row.value(first + 1).toLongLong();
    t.won = row.value(first + 2).toLongLong();
    t.drawn = row.value(first + 3).toLongLong();
    t.lost = row.value(first + 4).toLongLong();
    return t;
}
}

Totals Store::totals(const QString &key)
{
    Query q = query(QStringLiteral("SELECT ") + figures + QStringLiteral(" FROM ") + sides + QStringLiteral(" s WHERE s.player = ?"), {key});
    Totals t;
    if (q.next())
        t = totalsFrom(q.row(), 0);
    return t;
}

qint64 Store::pointsRank(const QString &key)
{
    const qint64 own = totals(key).points;
    return 1 + number(QStringLiteral("SELECT COUNT(*) FROM (SELECT s.player FROM ") + sides
                          + QStringLiteral(" s GROUP BY s.player HAVING SUM(s.points) > ?) better"), {own});
}

QList<Totals> Store::ranked(const QString &orderBy, int limit)
{
    Query q = query(QStringLiteral("SELECT u.name, ") + figures + QStringLiteral(" FROM ") + sides
                        + QStringLiteral(" s JOIN users u ON u.key = s.player GROUP BY u.key, u.name ORDER BY ") + orderBy
                        + QStringLiteral(", u.key LIMIT ?"), {limit});
    QList<Totals> rows;
    while (q.next()) {
        Totals t = totalsFrom(q.row(), 1);
        t.name = q.value(0).toString();
        rows.append(t);
    }
    return rows;
}

QList<Totals> Store::topByPoints(int limit)
{
    return ranked(QStringLiteral("COALESCE(SUM(s.points), 0) DESC"), limit);
}

QList<Totals> Store::topByMatches(int limit)
{
    return ranked(QStringLiteral("COUNT(*) DESC"), limit);
}

QList<Totals> Store::againstEach(const QString &key, const QStringList &friendKeys)
{
    QList<Totals> rows;
    for (const QString &friendKey : friendKeys) {
        Query q = query(QStringLiteral("SELECT ") + figures + QStringLiteral(" FROM ") + sides + QStringLiteral(" s WHERE s.player = ? AND s.opponent = ?"),
                        {key, friendKey});
        Totals t;
        if (q.next())
            t = totalsFrom(q.row(), 0);
        rows.append(t);
    }
    return rows;
}

void Store::insertSuggestion(const QString &key, const QString &word, qint64 now)
{
    query(QStringLiteral("INSERT INTO suggestions (user_key, word, created_at) VALUES (?, ?, ?)"), {key, word, now});
}
