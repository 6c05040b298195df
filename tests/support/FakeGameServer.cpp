/*
 * Accepts connections in the test's own event loop and hands each socket to an HttpConnection,
 * which calls back into answer with a request. There the form is deciphered, the request recorded
 * and signalled, and the reply chosen from the scripts. Scripts and lookups pass their path
 * through fullPath, so the short and the full form of a path meet under one key. Nothing is
 * accepted while the event loop stands still, so a test has to wait with waitForRequest or the
 * like and not block.
 */
#include "support/FakeGameServer.h"

#include "kit/ServerRequest.h"
#include "support/Decipher.h"
#include "support/HttpConnection.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>

#include <algorithm>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

FakeGameServer::FakeGameServer(const QString &cipherKey, QObject *parent)
    : QObject(parent)
    , _cipherKey(cipherKey)
{
    connect(&_server, &QTcpServer::newConnection, this, &FakeGameServer::onNewConnection);
}

// The connections are children of this object, and QObject would delete them only after the
// members are gone. A connection deleted earlier has left a null pointer, which delete ignores.
FakeGameServer::~FakeGameServer()
{
    _server.close();
    // The connections go before the records and scripts their handler reads.
    for (const QPointer<HttpConnection> &connection : std::as_const(_connections))
        delete connection.data();
}

bool FakeGameServer::listen()
{
    // Port 0 lets the system pick a free port. A second call while listening succeeds and keeps
    // the port.
    return _server.isListening() || _server.listen(QHostAddress::LocalHost, 0);
}

QUrl FakeGameServer::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(_server.serverPort()));
}

void FakeGameServer::reply(const QString &path, const QByteArray &jsonBody)
{
    reply(path, Answer::json(jsonBody));
}

void FakeGameServer::reply(const QString &path, const Answer &answer)
{
    // Replaces an earlier lasting answer for the same path; answers queued with replyOnce still go
    // first.
    _sticky.insert(fullPath(path), answer);
}

void FakeGameServer::replyOnce(const QString &path, const QByteArray &jsonBody)
{
    replyOnce(path, Answer::json(jsonBody));
}

void FakeGameServer::replyOnce(const QString &path, const Answer &answer)
{
    // The first answer for a path creates its queue.
    _once[fullPath(path)].enqueue(answer);
}

void FakeGameServer::clearReplies()
{
    _sticky.clear();
    _once.clear();
}

QList<RecordedRequest> FakeGameServer::requests(const QString &path) const
{
    const QString full = fullPath(path);
    QList<RecordedRequest> matching;
    for (const RecordedRequest &request : _requests) {
        if (request.path == full)
            matching.append(request);
    }
    return matching;
}

int FakeGameServer::requestCount(const QString &path) const
{
    const QString full = fullPath(path);
    return int(std::count_if(_requests.cbegin(), _requests.cend(), [&full](const RecordedRequest &request) { return request.path == full; }));
}

RecordedRequest FakeGameServer::lastRequest(const QString &path) const
{
    const QString full = fullPath(path);
    for (auto it = _requests.crbegin(); it != _requests.crend(); ++it) {
        if (it->path == full)
            return *it;
    }
    return {};
}

bool FakeGameServer::waitForRequest(const QString &path, int timeoutMs)
{
    return waitForRequests(path, 1, timeoutMs);
}

bool FakeGameServer::waitForRequests(const QString &path, int count, int timeoutMs)
{
    // Requests recorded before the call count too. To wait for a further one, raise the count or
    // call clearRequests first.
    return QTest::qWaitFor([&] { return requestCount(path) >= count; }, timeoutMs);
}

int FakeGameServer::openConnections() const
{
    // Connections that are gone stay in the list as null until the next one arrives, so the size
    // of the list would be too high.
    return int(std::count_if(_connections.cbegin(), _connections.cend(), [](const QPointer<HttpConnection> &connection) { return !connection.isNull(); }));
}

void FakeGameServer::closeConnections()
{
    for (const QPointer<HttpConnection> &connection : std::as_const(_connections)) {
        if (connection)
            connection->close();
    }
}

QString FakeGameServer::fullPath(const QString &path)
{
    return path.startsWith(QLatin1Char('/')) ? path : QStringLiteral("/QuibboES/") + path;
}

bool FakeGameServer::isPlainField(const QString &name)
{
    static const QStringList plain = {QStringLiteral("deviceid"), QStringLiteral("softw"), QStringLiteral("fbname"), QStringLiteral("friends"), QStringLiteral("passw")};
    return plain.contains(name);
}

void FakeGameServer::onNewConnection()
{
    // One signal can stand for several waiting sockets, so they are taken until none is left.
    while (QTcpSocket *socket = _server.nextPendingConnection()) {
        auto *connection = new HttpConnection(socket, ++_connectionCount, [this](const RecordedRequest &request) { return answer(request); }, this);
        // Drops the entries of deleted connections, so the list does not grow over a long test.
        _connections.removeAll(nullptr);
        _connections.append(connection);
    }
}

// Takes its own copy of the request, so that readForm can fill in the fields before it is stored.
Answer FakeGameServer::answer(RecordedRequest request)
{
    readForm(request);
    _requests.append(request);
    // Emitted before the reply is chosen: a directly connected slot can still script the answer to
    // this very request.
    Q_EMIT requestReceived(request);

    // A used-up queue stays in the hash, so it is checked for being empty as well. With two
    // answers queued, the third request gets the lasting one, or 404 if there is none.
    if (auto queued = _once.find(request.path); queued != _once.end() && !queued->isEmpty())
        return queued->dequeue();
    return _sticky.value(request.path, Answer::notFound());
}

void FakeGameServer::readForm(RecordedRequest &request) const
{
    if (request.body.isEmpty())
        return;
    // Read as the server script reads a form: '+' is a space, so a '+' the app forgot to
    // encode shows up as the damage it would do.
    for (const auto &[fieldName, fieldValue] : ServerRequest::readForm(request.body)) {
        // The raw list keeps each pair in the order sent and before deciphering, so a test can
        // also check what went over the wire.
        request.rawFields.append({fieldName, fieldValue});
        request.fields.insert(fieldName, isPlainField(fieldName) ? fieldValue : decipher(fieldValue, _cipherKey));
    }
}

quint16 FakeGameServer::closedPort()
{
    // Bound but never listening, and kept so for the whole run: a connection to it is refused,
    // and no other test's server can take the port in the meantime.
    static const quint16 port = [] {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The port stays 0, so bind picks a free one and getsockname writes the chosen number back
        // into the address. If a step fails, the result is 0.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&address), length) != 0
            || ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return quint16(0);
        return quint16(ntohs(address.sin_port));
    }();
    return port;
}
