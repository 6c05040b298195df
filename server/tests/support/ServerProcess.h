#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The real quibbo-server program, started on a database file with a free port, as an
// operator starts it; the test reads the port from the line the server prints once it
// listens, and can kill it hard at any moment.
class ServerProcess final
{
public:
    explicit ServerProcess(QString database, QStringList options = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess &) = delete;
    ServerProcess &operator=(const ServerProcess &) = delete;

    // Starts the server and waits for its first line; false when it did not come up.
    bool start();
    quint16 port() const { return _port; }
    // The line the server printed when it began to listen.
    QString firstLine() const { return _firstLine; }
    bool isRunning() const { return _process.state() != QProcess::NotRunning; }
    // SIGKILL: no chance to finish a write or close the file.
    void kill();

private:
    QString _database;
    QStringList _options;
    QProcess _process;
    QString _firstLine;
    quint16 _port = 0;
};
