#include "support/TestDatabase.h"

#include "store/Store.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <atomic>

namespace {
std::atomic_int made{0};

// Runs one statement on the cluster's maintenance database; the error text, "" on success.
QString onCluster(const QString &statement)
{
    const QString connection = QStringLiteral("testcluster-%1").arg(++made);
    QString error;
    {
        QSqlDatabase db;
        try {
            db = Store::addConnection(TestDatabase::cluster(), connection);
        } catch (const StoreError &e) {
            error = QString::fromUtf8(e.what());
        }
        if (error.isEmpty() && !db.open())
            error = db.lastError().text();
        if (error.isEmpty()) {
            QSqlQuery query(db);
            if (!query.exec(statement))
                error = query.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return error;
}
}

bool TestDatabase::onPostgres()
{
    return qEnvironmentVariable("QUIBBO_TEST_ENGINE") == QLatin1String("postgresql");
}

QString TestDatabase::cluster()
{
    return onPostgres() ? qEnvironmentVariable("QUIBBO_TEST_POSTGRES") : QString();
}

TestDatabase::TestDatabase()
{
    if (!onPostgres()) {
        if (_folder.isValid())
            _address = _folder.filePath(QStringLiteral("quibbo.sqlite"));
        else
            _error = QStringLiteral("no temporary folder");
        return;
    }
    if (cluster().isEmpty()) {
        _error = QStringLiteral("QUIBBO_TEST_POSTGRES names no PostgreSQL cluster (scripts/test starts one)");
        return;
    }
    // Made by this test alone: the process id and a count keep parallel tests apart. The name
    // is ours, never outside input, so it may stand in the statement.
    _name = QStringLiteral("quibbo_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(++made);
    _error = onCluster(QStringLiteral("CREATE DATABASE %1").arg(_name));
    if (!_error.isEmpty()) {
        _name.clear();
        return;
    }
    QUrl url(cluster());
    url.setPath(QLatin1Char('/') + _name);
    _address = url.toString();
}

TestDatabase::~TestDatabase()
{
    // FORCE: a killed server's connections may not be gone yet.
    if (!_name.isEmpty())
        onCluster(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(_name));
}

QString TestDatabase::filePath() const
{
    return onPostgres() ? QString() : _address;
}
