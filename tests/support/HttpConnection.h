#pragma once

#include "support/Answer.h"
#include "support/RecordedRequest.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTimer>
#include <functional>

class QTcpSocket;

// One client connection of the fake game server. It reads HTTP/1.1 requests as they come
// (across reads, several on one keep-alive connection), hands each to the server and writes
// the answers back in the order the requests came, each when its delay has passed; a body
// still dripping or flooding holds back the answers after it. When the client goes away the
// connection deletes itself.
class HttpConnection final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HttpConnection)

public:
    using Handler = std::function<Answer(const RecordedRequest &)>;

    HttpConnection(QTcpSocket *socket, int serial, Handler handler, QObject *parent = nullptr);
    ~HttpConnection() override;

    int serial() const { return _serial; }
    // Ends the connection once what is written has left; answers not yet out never leave.
    void close();

private:
    struct Pending
    {
        quint64 id = 0;
        bool ready = false;
        // The connection ends once this answer is out.
        bool closeAfter = false;
        Answer answer;
    };

    void onReadyRead();
    void onDisconnected();
    // False when the buffer holds no whole request yet.
    bool takeRequest();
    void refuse(int status);
    void schedule(const Answer &answer, bool closeAfter);
    void markReady(quint64 id);
    void flush();
    void dripOne();
    void floodMore();
    void end();

    QTcpSocket *_socket = nullptr;
    int _serial = 0;
    Handler _handler;
    QByteArray _buffer;
    QList<Pending> _pending;
    quint64 _nextId = 1;
    bool _closing = false;
    // An answer still being written holds back the ones after it.
    bool _streaming = false;
    QTimer _dripTimer;
    QByteArray _dripLeft;
    bool _dripCloseAfter = false;
};
