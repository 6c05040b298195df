/*
 * Runs initdb and pg_ctl as child processes to make, start and stop a private database server in a
 * temporary folder. create comes first and starts the server itself; afterwards stop and start may
 * alternate on the same data, and address() stays the same throughout. Tools run through tool(),
 * which leaves the reason of a failure in _error, while _running tells the destructor whether
 * there is a server to end.
 */
#include "support/PostgresCluster.h"

#include "store/Store.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <unistd.h>

namespace {
// A tool still running after this long counts as failed, and QProcess kills it when it is
// destroyed.
constexpr int toolBoundMs = 60000;
}

PostgresCluster::PostgresCluster()
    // As root the folder is nobody's, in /tmp, which nobody can reach whatever TMPDIR says.
    : _folder(::geteuid() == 0 ? QStringLiteral("/tmp/quibbo-cluster-XXXXXX") : QDir::tempPath() + QStringLiteral("/quibbo-cluster-XXXXXX"))
    , _bin(qEnvironmentVariable("QUIBBO_TEST_POSTGRES_BIN"))
{
}

PostgresCluster::~PostgresCluster()
{
    // The server must be gone before the member _folder is destroyed and deletes its files.
    // Immediate mode skips the final checkpoint, which would be wasted on data about to be
    // removed.
    if (_running)
        tool(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), _folder.filePath(QStringLiteral("data")), QStringLiteral("-m"), QStringLiteral("immediate"),
                                        QStringLiteral("-w"), QStringLiteral("stop")});
}

bool PostgresCluster::tool(const QString &name, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QString program = QDir(_bin).filePath(name);
    if (::geteuid() == 0)
        process.start(QStringLiteral("setpriv"), QStringList{QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"), QStringLiteral("--clear-groups"),
                                                             QStringLiteral("--"), program} + arguments);
    else
        process.start(program, arguments);
    // A program that could not be started ends up here too; it has printed nothing, so
    // errorString() carries the reason.
    if (!process.waitForFinished(toolBoundMs) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        _error = name + QStringLiteral(": ") + QString::fromLocal8Bit(process.readAll()) + process.errorString();
        return false;
    }
    return true;
}

bool PostgresCluster::create()
{
    if (_bin.isEmpty() || !QFile::exists(QDir(_bin).filePath(QStringLiteral("initdb")))) {
        _error = QStringLiteral("QUIBBO_TEST_POSTGRES_BIN names no folder with initdb (scripts/test sets it)");
        return false;
    }
    if (!_folder.isValid()) {
        _error = QStringLiteral("no temporary folder");
        return false;
    }
    // QTemporaryDir opens the folder to its owner alone, so tools running as nobody could not
    // enter it while root owns it.
    if (::geteuid() == 0 && ::chown(qPrintable(_folder.path()), 65534, 65534) != 0) {
        _error = QStringLiteral("cannot hand the folder to nobody");
        return false;
    }
    if (!tool(QStringLiteral("initdb"), {QStringLiteral("-D"), _folder.filePath(QStringLiteral("data")), QStringLiteral("--auth=trust"), QStringLiteral("--username=quibbo"),
                                         QStringLiteral("--encoding=UTF8"), QStringLiteral("--locale=C"), QStringLiteral("--no-sync")}))
        return false;
    if (!start())
        return false;
    const QString connection = QStringLiteral("ownclusteradmin");
    {
        // CREATE DATABASE needs a session in a database that exists already; initdb makes
        // `postgres`, so that replaces the path of address().
        QUrl url(address());
        url.setPath(QStringLiteral("/postgres"));
        QSqlDatabase db = Store::addConnection(url.toString(), connection);
        if (!db.open()) {
            _error = db.lastError().text();
        } else {
            QSqlQuery query(db);
            if (!query.exec(QStringLiteral("CREATE DATABASE quibbo")))
                _error = query.lastError().text();
        }
        db.close();
    }
    // Comes after the block, since db and query must be destroyed before Qt can drop the
    // connection cleanly.
    QSqlDatabase::removeDatabase(connection);
    return _error.isEmpty();
}

bool PostgresCluster::start()
{
    // `-w` waits until the server is up, so a caller can connect at once. `-k` puts the socket in
    // the folder that address() names as host, so the two must change together; empty
    // listen_addresses means no TCP port. fsync=off gives up durability in a system crash for
    // speed.
    _running = tool(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), _folder.filePath(QStringLiteral("data")), QStringLiteral("-l"), _folder.filePath(QStringLiteral("server.log")),
                                               QStringLiteral("-w"), QStringLiteral("-o"),
                                               QStringLiteral("-k %1 -c listen_addresses='' -c fsync=off").arg(_folder.path()), QStringLiteral("start")});
    return _running;
}

bool PostgresCluster::stop()
{
    const bool stopped = tool(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), _folder.filePath(QStringLiteral("data")), QStringLiteral("-m"), QStringLiteral("fast"),
                                                         QStringLiteral("-w"), QStringLiteral("stop")});
    // A failed stop leaves _running as it was, so the destructor tries once more.
    _running = _running && !stopped;
    return stopped;
}

QString PostgresCluster::address() const
{
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setUserName(QStringLiteral("quibbo"));
    url.setPath(QStringLiteral("/quibbo"));
    // The socket's folder goes into the query, because a path cannot stand as the host part of a
    // URL.
    url.setQuery(QStringLiteral("host=") + _folder.path());
    return url.toString();
}
