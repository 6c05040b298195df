#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A PostgreSQL cluster of the test's own, for what a test does to the database server itself
// (stopping and starting it under load), which the cluster the other tests share must not
// see. Made with initdb in a temporary folder and listening only on a Unix socket there; when
// the test runs as root, which initdb refuses, the folder and the cluster belong to nobody.
// The tools come from QUIBBO_TEST_POSTGRES_BIN, which scripts/test sets.
class PostgresCluster final
{
public:
    PostgresCluster();
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster &) = delete;
    PostgresCluster &operator=(const PostgresCluster &) = delete;

    // initdb, the server started, and a database "quibbo" made; false with error() set.
    bool create();
    bool start();
    // Fast shutdown: open sessions are ended, as in a restart by an operator.
    bool stop();
    // The connection string of the database "quibbo".
    QString address() const;
    const QString &error() const { return _error; }

private:
    bool tool(const QString &name, const QStringList &arguments);

    QTemporaryDir _folder;
    QString _bin;
    QString _error;
    bool _running = false;
};
