/*
 * Launches the server binary with port 0, learns the port really in use from the first line it
 * prints, and ends it by force. The same object can be started again after kill(), with the same
 * database and options.
 */
#include "support/ServerProcess.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

namespace {
// A sanitizer build starts slowly; a server that is up prints its line long before this.
constexpr int startBoundMs = 30000;
}

ServerProcess::ServerProcess(QString database, QStringList options)
    : _database(std::move(database))
    , _options(std::move(options))
{
    // Its errors, a sanitizer's report among them, go to the test's output.
    _process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

ServerProcess::~ServerProcess()
{
    kill();
}

bool ServerProcess::start()
{
    // Cleared first, so that a failed start does not leave the previous run's port standing.
    _port = 0;
    _firstLine.clear();
    _process.start(QStringLiteral(QUIBBO_SERVER_BINARY),
                   QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--database"), _database} + _options);
    if (!_process.waitForStarted(startBoundMs))
        return false;
    const QDeadlineTimer deadline(startBoundMs);
    // One read may bring only part of the line, hence the loop; it also ends when the process dies
    // or time runs out.
    while (!_process.canReadLine() && _process.state() == QProcess::Running && !deadline.hasExpired())
        _process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    if (!_process.canReadLine())
        return false;
    _firstLine = QString::fromUtf8(_process.readLine()).trimmed();
    static const QRegularExpression listening(QStringLiteral("^quibbo-server: listening on http://127\\.0\\.0\\.1:(\\d+), "));
    const QRegularExpressionMatch found = listening.match(_firstLine);
    if (found.hasMatch())
        _port = quint16(found.captured(1).toUInt());
    return _port != 0;
}

void ServerProcess::kill()
{
    if (_process.state() == QProcess::NotRunning)
        return;
    // The server gets no chance to finish its work, as in a crash. Waiting for the exit lets
    // start() follow directly.
    _process.kill();
    _process.waitForFinished(startBoundMs);
}
