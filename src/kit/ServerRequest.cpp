#include "kit/ServerRequest.h"

#include "sicher/SicherClass.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

ServerRequest::ServerRequest(QNetworkAccessManager &network, const QUrl &address, const QString &cipherKey, int timeoutMs, QObject *parent)
    : QObject(parent)
    , _network(network)
    , _address(address)
    , _cipherKey(cipherKey)
    , _timeoutMs(timeoutMs)
{
}

ServerRequest::~ServerRequest()
{
    if (_reply) {
        _reply->disconnect(this);
        _reply->abort();
        _reply->deleteLater();
    }
}

void ServerRequest::addField(const QString &name, const QString &value)
{
    _fields.append({name, value.isEmpty() ? QString() : SicherClass().encrypt(value, _cipherKey)});
}

void ServerRequest::addPlainField(const QString &name, const QString &value)
{
    _fields.append({name, value});
}

QByteArray ServerRequest::formBody() const
{
    QByteArray body;
    for (const auto &[name, value] : _fields) {
        if (!body.isEmpty())
            body += '&';
        body += name.toUtf8().toPercentEncoding() + '=' + value.toUtf8().toPercentEncoding();
    }
    return body;
}

bool ServerRequest::post()
{
    const QString scheme = _address.scheme();
    if (!_address.isValid() || _address.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        detach();
        deleteLater();
        return false;
    }
    QNetworkRequest request(_address);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setTransferTimeout(_timeoutMs);
    _reply = _network.post(request, formBody());
    connect(_reply, &QNetworkReply::finished, this, &ServerRequest::onFinished);
    return true;
}

void ServerRequest::detach()
{
    disconnect(this, &ServerRequest::completed, nullptr, nullptr);
    disconnect(this, &ServerRequest::failed, nullptr, nullptr);
}

void ServerRequest::onFinished()
{
    QNetworkReply *reply = _reply;
    _reply = nullptr;
    reply->deleteLater();
    // Any HTTP answer counts as a reply, an error page included: its body simply matches no case.
    const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()
        && reply->error() != QNetworkReply::OperationCanceledError;
    if (answered)
        Q_EMIT completed(reply->readAll());
    else
        Q_EMIT failed();
    deleteLater();
}
