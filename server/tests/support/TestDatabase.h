#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh, empty database for one test: a SQLite file in a temporary folder, or, when the test
// runs on PostgreSQL (CTest's second run of the server's tests sets QUIBBO_TEST_ENGINE to
// "postgresql"), a database of its own on the throwaway cluster that scripts/test started and
// names in QUIBBO_TEST_POSTGRES, dropped again at the end. Tests run side by side never share
// one.
class TestDatabase final
{
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    static bool onPostgres();
    // The cluster's connection string, "" when the tests run on SQLite.
    static QString cluster();

    bool isValid() const { return !_address.isEmpty(); }
    // What the server's --database takes: the file's path or the connection string.
    const QString &address() const { return _address; }
    // The SQLite file, "" on PostgreSQL.
    QString filePath() const;
    // Why the database could not be made.
    const QString &error() const { return _error; }

private:
    QTemporaryDir _folder;
    QString _name;
    QString _address;
    QString _error;
};
