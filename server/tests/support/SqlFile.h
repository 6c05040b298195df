#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>

// A connection of the test's own to a server's SQLite file, beside the server's: to read what
// the server wrote, check the file and, where a test needs it, break the database on purpose.
class SqlFile final
{
public:
    explicit SqlFile(const QString &path);
    ~SqlFile();
    SqlFile(const SqlFile &) = delete;
    SqlFile &operator=(const SqlFile &) = delete;

    bool isOpen() const { return _open; }
    // The answer of PRAGMA integrity_check: "ok" for a sound file.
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

private:
    QString _connection;
    bool _open = false;
};
