/*
 * Turns the bytes of one socket into requests and the handler's answers back into bytes.
 * onReadyRead fills _buffer and takeRequest cuts whole requests off its front; schedule queues
 * each answer, markReady releases it after its delay, and flush writes from the front of _pending.
 * _closing stops parsing once an ending answer is queued, and _streaming holds flush back while a
 * long body is fed out piece by piece.
 */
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

// `framing` is the whole header line that tells the client how the body ends, without its line
// break.
QByteArray responseHead(const Answer &answer, const QByteArray &framing, bool closeAfter)
{
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reasonPhrase(answer.status) + "\r\n";
    bytes += answer.kind == Answer::Html ? QByteArrayLiteral("Content-Type: text/html; charset=UTF-8\r\n")
                                         : QByteArrayLiteral("Content-Type: application/json\r\n");
    bytes += framing + "\r\n";
    bytes += closeAfter ? QByteArrayLiteral("Connection: close\r\n") : QByteArrayLiteral("Connection: keep-alive\r\n");
    return bytes + "\r\n";
}

QByteArray counted(qsizetype length)
{
    return "Content-Length: " + QByteArray::number(length);
}

const QByteArray chunked = QByteArrayLiteral("Transfer-Encoding: chunked");

// Chunk sizes are hexadecimal: 20 bytes are announced as "14".
QByteArray chunkHead(qsizetype length)
{
    return QByteArray::number(length, 16) + "\r\n";
}

QByteArray chunk(const QByteArray &data)
{
    return chunkHead(data.size()) + data + "\r\n";
}

// What ends its connection once written: the rest of a body never comes.
bool endsConnection(Answer::Kind kind)
{
    return kind == Answer::Drop || kind == Answer::Cut || kind == Answer::ChunkCut || kind == Answer::Flood;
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
    connect(&_dripTimer, &QTimer::timeout, this, &HttpConnection::dripOne);
    // Bytes may have come before the signals were connected.
    if (_socket->bytesAvailable() > 0)
        QTimer::singleShot(0, this, &HttpConnection::onReadyRead);
}

HttpConnection::~HttpConnection()
{
    // No handler of ours may run while the socket goes.
    _socket->disconnect(this);
    // Deleted here, because QObject's own child cleanup would run only after this class's members
    // are gone.
    delete _socket;
}

void HttpConnection::close()
{
    _closing = true;
    _dripTimer.stop();
    end();
}

void HttpConnection::onReadyRead()
{
    _buffer += _socket->readAll();
    // One read may bring several requests, so parsing goes on until no whole one is left or an
    // ending answer is queued.
    while (!_closing && takeRequest()) {
    }
}

void HttpConnection::onDisconnected()
{
    _closing = true;
    _dripTimer.stop();
    _pending.clear();
    // This runs inside a signal of the socket, which the destructor deletes, so the deletion must
    // wait for the event loop.
    deleteLater();
}

bool HttpConnection::takeRequest()
{
    // Empty lines before a request line are allowed.
    while (_buffer.startsWith("\r\n") || _buffer.startsWith('\n'))
        _buffer.remove(0, _buffer.startsWith('\r') ? 2 : 1);

    // The head ends at the first blank line, written with CRLF or bare LF, whichever comes first.
    // For "GET / HTTP/1.1\n\n" headEnd is 14 and separator 2, so the body starts at 16.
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
    // Split at each single space: a doubled space gives four parts and is refused.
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
        // A repeated header is joined in order, so values "a" and "b" become "a, b". Two
        // Content-Length lines of 5 thus read "5, 5", which fails the number check below.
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
    // The buffer is left untouched while the body is incomplete, so the next read parses the same
    // head again. A head of 100 bytes with separator 4 and length 20 needs 124 bytes.
    if (_buffer.size() < headEnd + separator + length)
        return false;

    RecordedRequest request;
    request.method = QString::fromLatin1(requestLine.at(0));
    const QByteArray target = requestLine.at(1);
    QByteArray pathPart = target;
    QByteArray queryPart;
    // An absolute target is reduced to its path and query. Both stay encoded until after the
    // split, so an encoded question mark in the path does not start the query.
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
    // Exactly this request goes; what remains is the start of the next one.
    _buffer.remove(0, headEnd + separator + length);

    const QByteArray connectionHeader = headers.value("connection").toLower();
    // HTTP/1.0 closes unless keep-alive is asked for, later versions stay open unless close is.
    const bool closeAfter = requestLine.at(2) == "HTTP/1.0" ? !connectionHeader.contains("keep-alive") : connectionHeader.contains("close");
    schedule(_handler(request), closeAfter);
    return true;
}

void HttpConnection::refuse(int status)
{
    // A request we cannot read ends the connection: what follows it cannot be found either.
    _buffer.clear();
    // Queued like any other answer, so requests read earlier still get theirs first.
    schedule(Answer{Answer::Html, {}, status, 0}, true);
}

void HttpConnection::schedule(const Answer &answer, bool closeAfter)
{
    Pending pending;
    pending.id = _nextId++;
    pending.closeAfter = closeAfter || endsConnection(answer.kind);
    pending.answer = answer;
    _pending.append(pending);
    // Set when the answer is queued, not when it is written, so no later request reaches the
    // handler in between.
    if (pending.closeAfter)
        _closing = true;

    // Never marked ready, so it also blocks the answers queued behind it, and the connection stays
    // open until either side ends it.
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
    // Looked up by id because entries leave the front while timers are still waiting; a late timer
    // whose entry is gone matches nothing.
    for (Pending &pending : _pending) {
        if (pending.id == id)
            pending.ready = true;
    }
    flush();
}

void HttpConnection::flush()
{
    // Answers leave in the order the requests came, as HTTP/1.1 wants.
    while (!_streaming && !_pending.isEmpty() && _pending.constFirst().ready) {
        // Taken out as a copy, since end() clears _pending.
        const Pending pending = _pending.takeFirst();
        const Answer &answer = pending.answer;
        const QByteArray &body = answer.body;
        const QByteArray head = responseHead(answer, answer.kind == Answer::ChunkCut || answer.kind == Answer::Flood ? chunked : counted(body.size()), pending.closeAfter);
        switch (answer.kind) {
        case Answer::Json:
        case Answer::Html:
            _socket->write(head + body);
            break;
        // Nothing is written for Drop; closeAfter is set for it, so end() below closes the
        // connection without a response.
        case Answer::Drop:
        case Answer::Hang:
            break;
        // The head promises the full length: of a 10-byte body, 5 bytes are sent.
        case Answer::Cut:
            _socket->write(head + body.left(body.size() / 2));
            break;
        // A 10-byte body goes out as one whole chunk of 5, then a chunk announced as 5 that
        // carries only 2.
        case Answer::ChunkCut: {
            const QByteArray second = body.mid(body.size() / 2);
            _socket->write(head + chunk(body.left(body.size() / 2)) + chunkHead(second.size()) + second.left(second.size() / 2));
            break;
        }
        case Answer::Drip:
            _streaming = true;
            _socket->write(head);
            _dripLeft = body;
            _dripCloseAfter = pending.closeAfter;
            _dripTimer.start(answer.dripMs);
            // Returns without closing: dripOne does that after the last byte, or resumes flush for
            // the waiting answers.
            return;
        case Answer::Flood:
            // Nothing after it ever leaves: the body has no end.
            _streaming = true;
            _socket->write(head);
            connect(_socket, &QTcpSocket::bytesWritten, this, &HttpConnection::floodMore);
            floodMore();
            return;
        }
        if (pending.closeAfter) {
            end();
            return;
        }
    }
}

// Sends one byte per tick, so a 3-byte body at 50 ms takes about 150 ms.
void HttpConnection::dripOne()
{
    _socket->write(_dripLeft.left(1));
    _dripLeft.remove(0, 1);
    if (!_dripLeft.isEmpty())
        return;
    _dripTimer.stop();
    _streaming = false;
    if (_dripCloseAfter)
        end();
    else
        flush();
}

void HttpConnection::floodMore()
{
    // Only as fast as the client reads, so the server's own buffer stays small.
    static const QByteArray piece = chunk(QByteArray(16 * 1024, ' '));
    // Tops the socket up to at least four pieces; each bytesWritten calls this again, which keeps
    // the flood going.
    while (_socket->bytesToWrite() < 4 * piece.size())
        _socket->write(piece);
}

void HttpConnection::end()
{
    _pending.clear();
    // Lets the bytes already written leave first; the disconnected signal then brings
    // onDisconnected, which schedules the deletion.
    _socket->disconnectFromHost();
}
