#pragma once

#include <QAbstractHttpServer>
#include <QHostAddress>

struct ServerContext;

// The game server's HTTP side: one POST per script, its form read in one place, each request
// one transaction. An unknown path gets 404, another method 405, a body over the bound 413,
// a database failure 503 with nothing applied.
class GameHttpServer final : public QAbstractHttpServer
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GameHttpServer)

public:
    // Far above any real form: the longest is the social-network registration with its list
    // of friends.
    static constexpr qsizetype maxBodyBytes = 16 * 1024;

    explicit GameHttpServer(ServerContext &context, QObject *parent = nullptr);
    // Listens on `address`; `port` 0 takes a free one. Returns the port, 0 on failure.
    quint16 start(const QHostAddress &address, quint16 port);
    // The same on a port that the server's other workers (threads of this process) listen on
    // too, each taking its share of the connections. The first worker refuses a port that
    // anything else already holds.
    enum class Share { FirstWorker, FurtherWorker };
    quint16 startShared(const QHostAddress &address, quint16 port, Share share);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    ServerContext &_context;
};
