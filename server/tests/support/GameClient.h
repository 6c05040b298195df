#pragma once

#include "support/ServerAnswer.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QPair>
#include <QSet>
#include <QString>

class QNetworkReply;

// Form fields in the order the app adds them.
using Fields = QList<QPair<QString, QString>>;

// Talks to a game server on 127.0.0.1 over real HTTP the way the app does: a form post per
// script, every field enciphered with the build's key except the ones the app sends in clear,
// every value percent-encoded.
class GameClient final
{
public:
    explicit GameClient(quint16 port);
    GameClient(const GameClient &) = delete;
    GameClient &operator=(const GameClient &) = delete;

    // The fields the app sends in clear.
    static const QSet<QString> &appPlainFields();
    // "setUser" is posted to /QuibboES/setUser.php; a path starting with "/" is taken as it is.
    static QString scriptPath(const QString &script);
    static QByteArray form(const Fields &fields, const QSet<QString> &plain = appPlainFields());
    static QString encipher(const QString &value);

    void setPort(quint16 port) { _port = port; }
    quint16 port() const { return _port; }

    ServerAnswer post(const QString &script, const Fields &fields, const QSet<QString> &plain = appPlainFields());
    // Starts the post and returns at once; the caller owns the reply.
    QNetworkReply *postLater(const QString &script, const Fields &fields, const QSet<QString> &plain = appPlainFields());
    // Any method and any body, for what the app never sends.
    ServerAnswer send(const QByteArray &method, const QString &path, const QByteArray &body);

    // Waits for the reply (a generous bound keeps a hung server from hanging the suite) and
    // reads it; the reply is deleted later.
    static ServerAnswer wait(QNetworkReply *reply);
    static ServerAnswer read(QNetworkReply &reply);

private:
    QNetworkReply *start(const QByteArray &method, const QString &path, const QByteArray &body);

    QNetworkAccessManager _network;
    quint16 _port = 0;
};
