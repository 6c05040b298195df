#include "http/GameHttpServer.h"

#include "http/Call.h"
#include "kit/ServerRequest.h"
#include "store/Store.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpServer>
#include <QTcpSocket>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace {
const char receivedProperty[] = "quibboBytesSinceRequest";
// Headers and a body together never need more than this between two requests.
constexpr qint64 maxBytesPerRequest = GameHttpServer::maxBodyBytes + 16 * 1024;

// Counts what a connection sends before the HTTP side reads it, so that a client streaming
// an endless body is answered 413 and cut off instead of being buffered whole.
class BoundedTcpServer final : public QTcpServer
{
public:
    using QTcpServer::QTcpServer;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        // Connected before the HTTP side connects its own reader, so this runs first.
        connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            const qint64 received = socket->property(receivedProperty).toLongLong() + socket->bytesAvailable();
            socket->setProperty(receivedProperty, received);
            if (received > maxBytesPerRequest) {
                socket->readAll();
                socket->write("HTTP/1.1 413 Payload Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                socket->disconnectFromHost();
            }
        });
        addPendingConnection(socket);
    }
};

QHash<QString, QString> formFields(const QByteArray &body)
{
    QHash<QString, QString> fields;
    // The first of a repeated field counts, as the app never repeats one.
    for (const auto &[name, value] : ServerRequest::readForm(body)) {
        if (!fields.contains(name))
            fields.insert(name, value);
    }
    return fields;
}

bool readsMostly(const QString &path)
{
    static const QSet<QString> readers = {
        QStringLiteral("/QuibboES/offenePartien.php"), QStringLiteral("/QuibboES/getGame.php"), QStringLiteral("/QuibboES/searchUser.php"),
        QStringLiteral("/QuibboES/getFriends.php"), QStringLiteral("/QuibboES/getAnfragen.php"), QStringLiteral("/QuibboES/beendetePartien.php"),
        QStringLiteral("/QuibboES/getStatistic.php"), QStringLiteral("/QuibboES/getHighscore.php"), QStringLiteral("/QuibboES/getHighscoreSpiele.php"),
        QStringLiteral("/QuibboES/getFriendHighscore.php"), QStringLiteral("/QuibboES/getFriendDetails.php"),
    };
    return readers.contains(path);
}

void writePlain(QHttpServerResponder &responder, QHttpServerResponder::StatusCode status, const QByteArray &text)
{
    responder.write(text + '\n', "text/plain; charset=utf-8", status);
}
}

GameHttpServer::GameHttpServer(ServerContext &context, QObject *parent)
    : QAbstractHttpServer(parent)
    , _context(context)
{
}

namespace {
// A listening socket on a port that several sockets of this process share (SO_REUSEPORT);
// -1 on failure.
qintptr sharedListener(const QHostAddress &address, quint16 port)
{
    sockaddr_storage storage{};
    socklen_t length = 0;
    if (address.protocol() == QAbstractSocket::IPv6Protocol) {
        auto *in6 = reinterpret_cast<sockaddr_in6 *>(&storage);
        in6->sin6_family = AF_INET6;
        in6->sin6_port = htons(port);
        const Q_IPV6ADDR bytes = address.toIPv6Address();
        std::memcpy(&in6->sin6_addr, bytes.c, sizeof(bytes.c));
        length = sizeof(sockaddr_in6);
    } else {
        auto *in4 = reinterpret_cast<sockaddr_in *>(&storage);
        in4->sin_family = AF_INET;
        in4->sin_port = htons(port);
        in4->sin_addr.s_addr = htonl(address.toIPv4Address());
        length = sizeof(sockaddr_in);
    }
    const int fd = ::socket(storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    const int one = 1;
    if (::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one)) != 0 || ::setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &one, sizeof(one)) != 0
        || ::bind(fd, reinterpret_cast<sockaddr *>(&storage), length) != 0 || ::listen(fd, SOMAXCONN) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}
}

quint16 GameHttpServer::startShared(const QHostAddress &address, quint16 port, Share share)
{
    if (share == Share::FirstWorker && port != 0) {
        // A port another program holds is refused, never shared with it.
        QTcpServer probe;
        if (!probe.listen(address, port))
            return 0;
    }
    auto *tcp = new BoundedTcpServer(this);
    const qintptr fd = sharedListener(address, port);
    if (fd < 0 || !tcp->setSocketDescriptor(fd)) {
        if (fd >= 0)
            ::close(int(fd));
        delete tcp;
        return 0;
    }
    bind(tcp);
    return tcp->serverPort();
}

quint16 GameHttpServer::start(const QHostAddress &address, quint16 port)
{
    auto *tcp = new BoundedTcpServer(this);
    if (!tcp->listen(address, port)) {
        delete tcp;
        return 0;
    }
    bind(tcp);
    return tcp->serverPort();
}

bool GameHttpServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    socket->setProperty(receivedProperty, socket->bytesAvailable());
    QHttpServerResponder responder = makeResponder(request, socket);
    const auto handler = scripts().constFind(request.url().path());
    if (handler == scripts().constEnd()) {
        writePlain(responder, QHttpServerResponder::StatusCode::NotFound, "no such script");
        return true;
    }
    if (request.method() != QHttpServerRequest::Method::Post) {
        responder.write(QHttpServerResponder::HeaderList{{"Allow", "POST"}, {"Content-Length", "0"}},
                        QHttpServerResponder::StatusCode::MethodNotAllowed);
        return true;
    }
    if (request.body().size() > maxBodyBytes) {
        writePlain(responder, QHttpServerResponder::StatusCode::PayloadTooLarge, "form too large");
        return true;
    }
    QByteArray reply;
    const QHash<QString, QString> form = formFields(request.body());
    // The lists and figures only read, but for the menu's device id now and then: they run
    // beside the writers, and once more as a writer when a write of theirs met another.
    Store::Mode mode = readsMostly(request.url().path()) ? Store::Mode::ReadsMostly : Store::Mode::Writes;
    // PostgreSQL undoes one of two requests that deadlock on each other's rows; that one runs
    // again from the start, a few times at most.
    constexpr int maxRunsAgain = 5;
    for (int runs = 0;; ++runs) {
        try {
            Transaction transaction(_context.store, mode);
            reply = handler.value()(Call(_context, form));
            transaction.commit();
            break;
        } catch (const StoreError &error) {
            if (mode == Store::Mode::ReadsMostly && _context.store.engine() == Store::Engine::SQLite) {
                mode = Store::Mode::Writes;
                continue;
            }
            if (error.mayRunAgain() && runs < maxRunsAgain)
                continue;
            // Nothing of the request stays applied; the app shows its connection error.
            writePlain(responder, QHttpServerResponder::StatusCode::ServiceUnavailable, "database unavailable, try again");
            return true;
        }
    }
    responder.write(reply, "application/json", QHttpServerResponder::StatusCode::Ok);
    return true;
}

void GameHttpServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    QHttpServerResponder responder = makeResponder(request, socket);
    writePlain(responder, QHttpServerResponder::StatusCode::NotFound, "no such script");
}
