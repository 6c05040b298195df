#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>

// A connection of the test's own to a server's database (a SQLite file or a PostgreSQL
// database), beside the server's: to read what the server wrote, check it and, where a test
// needs it, break the database on purpose.
class SqlFile final
{
public:
    // A file path or a connection string, as the server's --database takes it.
    explicit SqlFile(const QString &address);
    ~SqlFile();
    SqlFile(const SqlFile &) = delete;
    SqlFile &operator=(const SqlFile &) = delete;

    bool isOpen() const { return _open; }
    bool isPostgres() const { return _postgres; }
    // The answer of SQLite's PRAGMA integrity_check: "ok" for a sound file. PostgreSQL keeps
    // its files itself; it has no such check to ask.
    QString integrity();
    // Every table, every row in the order written, as text: two dumps are equal exactly when
    // nothing was changed.
    QString dump();
    // The first column of every row; the statement's error text when it fails.
    QVariantList column(const QString &sql, const QVariantList &values = {});
    // The first value of the first row, invalid when there is none.
    QVariant value(const QString &sql, const QVariantList &values = {});
    // Runs a statement; false when it fails.
    bool exec(const QString &sql, const QVariantList &values = {});
    // A trigger that fails every write of `timing` ("BEFORE INSERT") on `table` where
    // `condition` holds ("" for all), as a broken disk would; and its removal.
    bool breakWrites(const QString &timing, const QString &table, const QString &condition);
    bool mendWrites(const QString &table);

private:
    QString _connection;
    bool _postgres = false;
    bool _open = false;
};
