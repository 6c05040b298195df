#pragma once

#include "support/Answer.h"
#include "support/RecordedRequest.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QTcpServer>
#include <QUrl>

class HttpConnection;

// The game server (and word server) the app talks to in tests: real HTTP/1.1 on 127.0.0.1
// on a free port, in the test's own process. It records every request with its form fields
// deciphered and answers each path as scripted; an unscripted path gets 404.
//
// A path given without a leading slash is a game script: "login.php" stands for
// "/QuibboES/login.php". One dropped connection reaches the app as a failure: its requests
// are never sent again. (A plain Qt post, with a body Qt can rewind, is sent once more on a
// new connection.)
class FakeGameServer final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FakeGameServer)

public:
    explicit FakeGameServer(const QString &cipherKey, QObject *parent = nullptr);
    ~FakeGameServer() override;

    bool listen();
    bool isListening() const { return _server.isListening(); }
    quint16 port() const { return _server.serverPort(); }
    // http://127.0.0.1:PORT
    QUrl baseUrl() const;
    const QString &cipherKey() const { return _cipherKey; }

    // The answer for every request to `path` from now on.
    void reply(const QString &path, const QByteArray &jsonBody);
    void reply(const QString &path, const Answer &answer);
    // Answers queued for `path`, used first and in the order given, one per request.
    void replyOnce(const QString &path, const QByteArray &jsonBody);
    void replyOnce(const QString &path, const Answer &answer);
    void clearReplies();

    const QList<RecordedRequest> &requests() const { return _requests; }
    QList<RecordedRequest> requests(const QString &path) const;
    int requestCount(const QString &path) const;
    // The latest request to `path`; an invalid one when there was none.
    RecordedRequest lastRequest(const QString &path) const;
    // Runs the event loop until a request to `path` has been recorded (or was already).
    bool waitForRequest(const QString &path, int timeoutMs = 5000);
    bool waitForRequests(const QString &path, int count, int timeoutMs = 5000);
    void clearRequests() { _requests.clear(); }

    // Client connections still open.
    int openConnections() const;
    // Ends every open connection, as a server ends kept-alive ones it no longer wants.
    void closeConnections();

    static QString fullPath(const QString &path);
    static bool isPlainField(const QString &name);
    // A loopback port nobody listens on: requests to it are refused.
    static quint16 closedPort();

Q_SIGNALS:
    void requestReceived(const RecordedRequest &request);

private:
    void onNewConnection();
    Answer answer(RecordedRequest request);
    void readForm(RecordedRequest &request) const;

    QString _cipherKey;
    QTcpServer _server;
    QList<QPointer<HttpConnection>> _connections;
    int _connectionCount = 0;
    QList<RecordedRequest> _requests;
    QHash<QString, Answer> _sticky;
    QHash<QString, QQueue<Answer>> _once;
};
