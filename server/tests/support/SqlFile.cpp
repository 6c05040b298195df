/*
 * Works on the server's database with plain SQL over a separate named connection. The object keeps
 * only the connection's name; its methods look the connection up and make a query of their own.
 * Statements with values go through run(), and the engine decides the catalogue query, the row
 * order and the trigger syntax.
 */
#include "support/SqlFile.h"

#include "store/Store.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <atomic>

namespace {
// Qt keeps connections by name for the whole process, and adding a name twice replaces the first,
// so each object takes a new number.
std::atomic_int connections{0};

// Values are bound by position, in the order of the placeholders. After a false the query still
// holds the error for the caller to read.
bool run(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    if (!query.prepare(sql))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}
}

SqlFile::SqlFile(const QString &address)
    : _connection(QStringLiteral("sqlfile-%1").arg(++connections))
    , _postgres(Store::isPostgresAddress(address))
{
    try {
        _open = Store::addConnection(address, _connection).open();
    } catch (const StoreError &) {
        _open = false;
    }
}

SqlFile::~SqlFile()
{
    // The false keeps database() from opening a connection that is not open. The temporary handle
    // is gone by the next line, as removeDatabase() needs no copy in use.
    QSqlDatabase::database(_connection, false).close();
    QSqlDatabase::removeDatabase(_connection);
}

QString SqlFile::integrity()
{
    if (_postgres)
        return QStringLiteral("not asked: PostgreSQL");
    return column(QStringLiteral("PRAGMA integrity_check")).value(0).toString();
}

QString SqlFile::dump()
{
    QStringList lines;
    // PostgreSQL has no order of writing to list rows in: they are sorted, which still tells
    // any change.
    const QString tables = _postgres ? QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = 'public' ORDER BY table_name")
                                     : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    for (const QVariant &table : column(tables)) {
        lines.append(QStringLiteral("[") + table.toString() + QStringLiteral("]"));
        QSqlQuery query(QSqlDatabase::database(_connection, false));
        if (!run(query, QStringLiteral("SELECT * FROM \"%1\"%2").arg(table.toString(), _postgres ? QString() : QStringLiteral(" ORDER BY rowid")), {})) {
            // A table that cannot be read leaves its error in the dump, and the other tables still
            // follow.
            lines.append(query.lastError().text());
            continue;
        }
        QStringList rows;
        while (query.next()) {
            QStringList row;
            // NULL is written as a word, so a change between NULL and an empty text shows in the
            // dump.
            for (int i = 0; i < query.record().count(); ++i)
                row.append(query.value(i).isNull() ? QStringLiteral("NULL") : query.value(i).toString());
            rows.append(row.join(QLatin1Char('|')));
        }
        if (_postgres)
            rows.sort();
        lines += rows;
    }
    return lines.join(QLatin1Char('\n'));
}

bool SqlFile::breakWrites(const QString &timing, const QString &table, const QString &condition)
{
    if (!_postgres) {
        // The table and the condition are put in as SQL text, since a trigger takes no bound
        // values there.
        return exec(QStringLiteral("CREATE TRIGGER failing %1 ON %2 %3 BEGIN SELECT RAISE(ABORT, 'disk gone'); END")
                        .arg(timing, table, condition.isEmpty() ? QString() : QStringLiteral("WHEN ") + condition));
    }
    QSqlQuery query(QSqlDatabase::database(_connection, false));
    // PostgreSQL triggers can only call a function, so that comes first. Its body stands in single
    // quotes, hence the doubled ones inside.
    return query.exec(QStringLiteral("CREATE OR REPLACE FUNCTION failing() RETURNS trigger LANGUAGE plpgsql AS 'BEGIN RAISE EXCEPTION ''disk gone''; END'"))
        && query.exec(QStringLiteral("CREATE TRIGGER failing %1 ON %2 FOR EACH ROW %3 EXECUTE FUNCTION failing()")
                          .arg(timing, table, condition.isEmpty() ? QString() : QStringLiteral("WHEN (") + condition + QLatin1Char(')')));
}

bool SqlFile::mendWrites(const QString &table)
{
    QSqlQuery query(QSqlDatabase::database(_connection, false));
    // A trigger's name belongs to its table in PostgreSQL but to the whole database in SQLite.
    return query.exec(_postgres ? QStringLiteral("DROP TRIGGER failing ON %1").arg(table) : QStringLiteral("DROP TRIGGER failing"));
}

QVariantList SqlFile::column(const QString &sql, const QVariantList &values)
{
    QSqlQuery query(QSqlDatabase::database(_connection, false));
    // The error comes back as the only element, so a comparison with expected rows fails and shows
    // the message.
    if (!run(query, sql, values))
        return {query.lastError().text()};
    QVariantList found;
    while (query.next())
        found.append(query.value(0));
    return found;
}

QVariant SqlFile::value(const QString &sql, const QVariantList &values)
{
    QSqlQuery query(QSqlDatabase::database(_connection, false));
    if (!run(query, sql, values) || !query.next())
        return {};
    return query.value(0);
}

bool SqlFile::exec(const QString &sql, const QVariantList &values)
{
    QSqlQuery query(QSqlDatabase::database(_connection, false));
    return run(query, sql, values);
}
