#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// One form post to a server script. Fields are enciphered unless added as plain; the body
// percent-encodes every value so the server reads exactly what was sent. The request reports
// exactly once, completed (the server answered whole, whatever the body) or failed (no answer,
// a body cut short or past Settings::maxReplyBytes, or no whole answer within the time-out).
// The form reaches the server at most once: a connection lost before the answer is a failure,
// never a second post.
class ServerRequest final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ServerRequest)

public:
    ServerRequest(QNetworkAccessManager &network, const QUrl &address, const QString &cipherKey, int timeoutMs, QObject *parent = nullptr);
    ~ServerRequest() override;

    void addField(const QString &name, const QString &value);
    void addPlainField(const QString &name, const QString &value);

    const QUrl &address() const { return _address; }
    QByteArray formBody() const;
    // The other side of formBody: a form's fields in the order sent, as a server script reads
    // them ('+' is a space).
    using Fields = QList<QPair<QString, QString>>;
    static Fields readForm(const QByteArray &body);

    // False when the address is refused before anything is sent; the request then reports
    // nothing and is deleted later.
    bool post();
    // Detaches both handlers; whatever still arrives is dropped.
    void detach();

Q_SIGNALS:
    void completed(const QByteArray &body);
    void failed();

private:
    void onFinished();
    void checkSize();

    QNetworkAccessManager &_network;
    QUrl _address;
    QString _cipherKey;
    int _timeoutMs;
    QList<QPair<QString, QString>> _fields;
    QPointer<QNetworkReply> _reply;
    QTimer _deadline;
};
