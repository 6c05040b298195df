#include "support/GameClient.h"

#include "sicher/SicherClass.h"

#include "QuibboBuildSettings.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace {
// Far beyond any answer of a working server; only a hung one reaches it.
constexpr int answerBoundMs = 60000;
}

GameClient::GameClient(quint16 port)
    : _port(port)
{
}

const QSet<QString> &GameClient::appPlainFields()
{
    static const QSet<QString> names = {QStringLiteral("passw"), QStringLiteral("deviceid"), QStringLiteral("softw"), QStringLiteral("fbname"),
                                        QStringLiteral("friends")};
    return names;
}

QString GameClient::scriptPath(const QString &script)
{
    return script.startsWith(QLatin1Char('/')) ? script : QStringLiteral("/QuibboES/") + script + QStringLiteral(".php");
}

QString GameClient::encipher(const QString &value)
{
    // The app sends an empty value as it is.
    return value.isEmpty() ? QString() : SicherClass().encrypt(value, QString::fromLatin1(QuibboBuild::cipherKey));
}

QByteArray GameClient::form(const Fields &fields, const QSet<QString> &plain)
{
    QByteArray body;
    for (const auto &[name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        // Enciphering comes first and percent-encoding last, so that no `&` or `=` inside a value
        // can pass for a separator: the plain field ("a", "1&2") becomes `a=1%262`.
        const QString sent = plain.contains(name) ? value : encipher(value);
        body += name.toUtf8().toPercentEncoding() + '=' + sent.toUtf8().toPercentEncoding();
    }
    return body;
}

ServerAnswer GameClient::post(const QString &script, const Fields &fields, const QSet<QString> &plain)
{
    return wait(postLater(script, fields, plain));
}

QNetworkReply *GameClient::postLater(const QString &script, const Fields &fields, const QSet<QString> &plain)
{
    return start("POST", scriptPath(script), form(fields, plain));
}

ServerAnswer GameClient::send(const QByteArray &method, const QString &path, const QByteArray &body)
{
    return wait(start(method, path, body));
}

QNetworkReply *GameClient::start(const QByteArray &method, const QString &path, const QByteArray &body)
{
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(_port).arg(path)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    return _network.sendCustomRequest(request, method, body);
}

ServerAnswer GameClient::wait(QNetworkReply *reply)
{
    // A reply that has already finished emits no further signal, and the loop would then sit until
    // the timer fires.
    if (!reply->isFinished()) {
        QEventLoop loop;
        QTimer bound;
        bound.setSingleShot(true);
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
        bound.start(answerBoundMs);
        loop.exec();
        // Here the timer ended the loop, so the request is given up rather than left running
        // behind the caller's back.
        if (!reply->isFinished())
            reply->abort();
    }
    const ServerAnswer answer = read(*reply);
    reply->deleteLater();
    return answer;
}

ServerAnswer GameClient::read(QNetworkReply &reply)
{
    ServerAnswer answer;
    answer.status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = reply.readAll();
    // A body that is no JSON object leaves json empty; the raw bytes stay in body for the test to
    // look at.
    answer.json = QJsonDocument::fromJson(answer.body).object();
    return answer;
}
