#include "support/SqlFile.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <atomic>

namespace {
std::atomic_int connections{0};

bool run(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    if (!query.prepare(sql))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}
}

SqlFile::SqlFile(const QString &path)
    : _connection(QStringLiteral("sqlfile-%1").arg(++connections))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), _connection);
    db.setDatabaseName(path);
    // The server holds the write lock for a whole request; wait for it rather than fail.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    _open = db.open();
}

SqlFile::~SqlFile()
{
    QSqlDatabase::database(_connection, false).close();
    QSqlDatabase::removeDatabase(_connection);
}

QString SqlFile::integrity()
{
    return column(QStringLiteral("PRAGMA integrity_check")).value(0).toString();
}

QString SqlFile::dump()
{
    QStringList lines;
    for (const QVariant &table : column(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
        lines.append(QStringLiteral("[") + table.toString() + QStringLiteral("]"));
        QSqlQuery query(QSqlDatabase::database(_connection, false));
        if (!run(query, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table.toString()), {})) {
            lines.append(query.lastError().text());
            continue;
        }
        while (query.next()) {
            QStringList row;
            for (int i = 0; i < query.record().count(); ++i)
                row.append(query.value(i).isNull() ? QStringLiteral("NULL") : query.value(i).toString());
            lines.append(row.join(QLatin1Char('|')));
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QVariantList SqlFile::column(const QString &sql, const QVariantList &values)
{
    QSqlQuery query(QSqlDatabase::database(_connection, false));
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
