#include "support/HttpConnection.h"

#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <utility>

namespace {
// A request head longer than this is refused; the app's requests are far shorter.
constexpr qsizetype maxHeadSize = 64 * 1024;

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return QByteArrayLiteral("OK");
    case 400: return QByteArrayLiteral("Bad Request");
    case 404: return QByteArrayLiteral("Not Found");
    case 431: return QByteArrayLiteral("Request Header Fields Too Large");
    case 500: return QByteArrayLiteral("Internal Server Error");
    case 501: return QByteArrayLiteral("Not Implemented");
    default: return QByteArrayLiteral("Status");
    }
}

QByteArray responseBytes(const Answer &answer, bool closeAfter)
{
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reasonPhrase(answer.status) + "\r\n";
    bytes += answer.kind == Answer::Json ? QByteArrayLiteral("Content-Type: application/json\r\n")
                                         : QByteArrayLiteral("Content-Type: text/html; charset=UTF-8\r\n");
    bytes += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    bytes += closeAfter ? QByteArrayLiteral("Connection: close\r\n") : QByteArrayLiteral("Connection: keep-alive\r\n");
    bytes += "\r\n" + answer.body;
    return bytes;
}
}

HttpConnection::HttpConnection(QTcpSocket *socket, int serial, Handler handler, QObject *parent)
    : QObject(parent)
    , _socket(socket)
    , _serial(serial)
    , _handler(std::move(handler))
{
    _socket->setParent(this);
    connect(_socket, &QTcpSocket::readyRead, this, &HttpConnection::onReadyRead);
    connect(_socket, &QTcpSocket::disconnected, this, &HttpConnection::onDisconnected);
    // Bytes may have come before the signals were connected.
    if (_socket->bytesAvailable() > 0)
        QTimer::singleShot(0, this, &HttpConnection::onReadyRead);
}

HttpConnection::~HttpConnection()
{
    // No handler of ours may run while the socket goes.
    _socket->disconnect(this);
    delete _socket;
}

void HttpConnection::onReadyRead()
{
    _buffer += _socket->readAll();
    while (!_closing && takeRequest()) {
    }
}

void HttpConnection::onDisconnected()
{
    _closing = true;
    _pending.clear();
    deleteLater();
}

bool HttpConnection::takeRequest()
{
    // Empty lines before a request line are allowed.
    while (_buffer.startsWith("\r\n") || _buffer.startsWith('\n'))
        _buffer.remove(0, _buffer.startsWith('\r') ? 2 : 1);

    qsizetype headEnd = _buffer.indexOf("\r\n\r\n");
    qsizetype separator = 4;
    const qsizetype bareEnd = _buffer.indexOf("\n\n");
    if (bareEnd >= 0 && (headEnd < 0 || bareEnd < headEnd)) {
        headEnd = bareEnd;
        separator = 2;
    }
    if (headEnd < 0) {
        if (_buffer.size() > maxHeadSize)
            refuse(431);
        return false;
    }

    QList<QByteArray> lines = _buffer.left(headEnd).split('\n');
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    const QList<QByteArray> requestLine = lines.takeFirst().split(' ');
    if (requestLine.size() != 3 || requestLine.at(0).isEmpty() || !requestLine.at(2).startsWith("HTTP/1.")) {
        refuse(400);
        return false;
    }
    QHash<QByteArray, QByteArray> headers;
    for (const QByteArray &line : std::as_const(lines)) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) {
            refuse(400);
            return false;
        }
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        headers[name] = headers.contains(name) ? headers[name] + ", " + value : value;
    }
    // The app always sends a counted body; a chunked one would mean a client we do not know.
    if (headers.contains("transfer-encoding")) {
        refuse(501);
        return false;
    }
    qint64 length = 0;
    if (headers.contains("content-length")) {
        bool ok = false;
        length = headers.value("content-length").toLongLong(&ok);
        if (!ok || length < 0) {
            refuse(400);
            return false;
        }
    }
    if (_buffer.size() < headEnd + separator + length)
        return false;

    RecordedRequest request;
    request.method = QString::fromLatin1(requestLine.at(0));
    const QByteArray target = requestLine.at(1);
    QByteArray pathPart = target;
    QByteArray queryPart;
    if (target.startsWith("http://") || target.startsWith("https://")) {
        const QUrl url(QString::fromLatin1(target));
        pathPart = url.path(QUrl::FullyEncoded).toLatin1();
        queryPart = url.query(QUrl::FullyEncoded).toLatin1();
    } else if (const qsizetype mark = target.indexOf('?'); mark >= 0) {
        pathPart = target.left(mark);
        queryPart = target.mid(mark + 1);
    }
    request.path = QUrl::fromPercentEncoding(pathPart);
    request.query = QUrl::fromPercentEncoding(queryPart);
    request.headers = headers;
    request.body = _buffer.mid(headEnd + separator, length);
    request.connection = _serial;
    _buffer.remove(0, headEnd + separator + length);

    const QByteArray connectionHeader = headers.value("connection").toLower();
    const bool closeAfter = requestLine.at(2) == "HTTP/1.0" ? !connectionHeader.contains("keep-alive") : connectionHeader.contains("close");
    schedule(_handler(request), closeAfter);
    return true;
}

void HttpConnection::refuse(int status)
{
    // A request we cannot read ends the connection: what follows it cannot be found either.
    _buffer.clear();
    schedule(Answer{Answer::Html, {}, status, 0}, true);
}

void HttpConnection::schedule(const Answer &answer, bool closeAfter)
{
    Pending pending;
    pending.id = _nextId++;
    pending.drop = answer.kind == Answer::Drop;
    pending.closeAfter = closeAfter;
    if (answer.kind == Answer::Json || answer.kind == Answer::Html)
        pending.bytes = responseBytes(answer, closeAfter);
    _pending.append(pending);
    if (pending.drop || closeAfter)
        _closing = true;

    if (answer.kind == Answer::Hang)
        return;
    if (answer.delayMs > 0) {
        const quint64 id = pending.id;
        QTimer::singleShot(answer.delayMs, this, [this, id] { markReady(id); });
    } else {
        markReady(pending.id);
    }
}

void HttpConnection::markReady(quint64 id)
{
    for (Pending &pending : _pending) {
        if (pending.id == id)
            pending.ready = true;
    }
    flush();
}

void HttpConnection::flush()
{
    // Answers leave in the order the requests came, as HTTP/1.1 wants.
    while (!_pending.isEmpty() && _pending.constFirst().ready) {
        const Pending pending = _pending.takeFirst();
        if (!pending.drop)
            _socket->write(pending.bytes);
        if (pending.drop || pending.closeAfter) {
            _pending.clear();
            _socket->disconnectFromHost();
            return;
        }
    }
}
