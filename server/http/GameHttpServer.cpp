#include "http/GameHttpServer.h"

#include "http/Call.h"
#include "store/Store.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpServer>
#include <QTcpSocket>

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
    for (const QByteArray &pair : body.split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype equals = pair.indexOf('=');
        QByteArray name = equals < 0 ? pair : pair.left(equals);
        QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
        name.replace('+', ' ');
        value.replace('+', ' ');
        // The first of a repeated field counts, as the app never repeats one.
        const QString key = QString::fromUtf8(QByteArray::fromPercentEncoding(name));
        if (!fields.contains(key))
            fields.insert(key, QString::fromUtf8(QByteArray::fromPercentEncoding(value)));
    }
    return fields;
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
    try {
        Transaction transaction(_context.store);
        reply = handler.value()(Call(_context, formFields(request.body())));
        transaction.commit();
    } catch (const StoreError &) {
        // Nothing of the request stays applied; the app shows its connection error.
        writePlain(responder, QHttpServerResponder::StatusCode::ServiceUnavailable, "database unavailable, try again");
        return true;
    }
    responder.write(reply, "application/json", QHttpServerResponder::StatusCode::Ok);
    return true;
}

void GameHttpServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    QHttpServerResponder responder = makeResponder(request, socket);
    writePlain(responder, QHttpServerResponder::StatusCode::NotFound, "no such script");
}
