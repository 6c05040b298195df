#include "kit/ServerRequest.h"

#include "kit/Settings.h"
#include "sicher/SicherClass.h"

#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>
#include <cstring>

namespace {
// The form as a body Qt cannot rewind. Qt posts a request again on a new connection when the
// old one closes before the answer; the server may have acted on the first post already, so
// with nothing to rewind Qt ends the reply with ContentReSendError instead.
class OneShotForm final : public QIODevice
{
public:
    explicit OneShotForm(const QByteArray &form)
        : _form(form)
    {
        open(QIODevice::ReadOnly);
    }

    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override { return _form.size() - _read + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 count = std::min(maxSize, qint64(_form.size()) - _read);
        std::memcpy(data, _form.constData() + _read, size_t(count));
        _read += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray _form;
    qint64 _read = 0;
};

// Whether the server's answer came whole. Qt gives an answer with an error status one of the
// content, protocol-operation or server errors; every other error means the connection broke
// (closed early, a broken chunk, the resend refused) or the reply was aborted.
bool isWholeAnswer(const QNetworkReply &reply, const QByteArray &body)
{
    if (!reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return false;
    const QNetworkReply::NetworkError error = reply.error();
    const bool statusError = (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError && error != QNetworkReply::ContentReSendError)
        || error == QNetworkReply::ProtocolInvalidOperationError || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
    if (error != QNetworkReply::NoError && !statusError)
        return false;
    // Qt unpacks a compressed body, so only a plain one can be measured against its header.
    const QVariant announced = reply.header(QNetworkRequest::ContentLengthHeader);
    const QByteArray encoding = reply.rawHeader("Content-Encoding").trimmed().toLower();
    const bool plain = encoding.isEmpty() || encoding == "identity";
    return !announced.isValid() || !plain || body.size() == announced.toLongLong();
}
}

ServerRequest::ServerRequest(QNetworkAccessManager &network, const QUrl &address, const QString &cipherKey, int timeoutMs, QObject *parent)
    : QObject(parent)
    , _network(network)
    , _address(address)
    , _cipherKey(cipherKey)
    , _timeoutMs(timeoutMs)
{
    _deadline.setSingleShot(true);
    connect(&_deadline, &QTimer::timeout, this, [this] {
        if (_reply)
            _reply->abort();
    });
}

ServerRequest::~ServerRequest()
{
    if (_reply) {
        _reply->disconnect(this);
        _reply->abort();
        _reply->deleteLater();
    }
}

ServerRequest::Fields ServerRequest::readForm(const QByteArray &body)
{
    Fields fields;
    for (const QByteArray &pair : body.split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype equals = pair.indexOf('=');
        QByteArray name = equals < 0 ? pair : pair.left(equals);
        QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
        name.replace('+', ' ');
        value.replace('+', ' ');
        fields.append({QString::fromUtf8(QByteArray::fromPercentEncoding(name)), QString::fromUtf8(QByteArray::fromPercentEncoding(value))});
    }
    return fields;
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
    const QByteArray form = formBody();
    QNetworkRequest request(_address);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    // Sent as it is read, with its length given, so Qt keeps no copy it could post again.
    request.setHeader(QNetworkRequest::ContentLengthHeader, form.size());
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    auto *body = new OneShotForm(form);
    _reply = _network.post(request, body);
    body->setParent(_reply);
    connect(_reply, &QNetworkReply::metaDataChanged, this, &ServerRequest::checkSize);
    connect(_reply, &QNetworkReply::readyRead, this, &ServerRequest::checkSize);
    connect(_reply, &QNetworkReply::finished, this, &ServerRequest::onFinished);
    // A reply may be over before anyone listens (answered inside the post, from a cache or by
    // a network that refuses at once): it is read on the next turn, or the screen would wait
    // under its LoadingOverlay for a signal that has passed.
    if (_reply->isFinished())
        QMetaObject::invokeMethod(this, &ServerRequest::onFinished, Qt::QueuedConnection);
    // A deadline for the whole exchange: a server dripping bytes never resets it.
    _deadline.start(_timeoutMs);
    return true;
}

void ServerRequest::detach()
{
    disconnect(this, &ServerRequest::completed, nullptr, nullptr);
    disconnect(this, &ServerRequest::failed, nullptr, nullptr);
}

void ServerRequest::checkSize()
{
    if (!_reply)
        return;
    // Past the bound the body is not read on: neither what came nor what is announced.
    const qint64 announced = _reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    if (_reply->bytesAvailable() > Settings::maxReplyBytes || announced > Settings::maxReplyBytes)
        _reply->abort();
}

void ServerRequest::onFinished()
{
    // Reported once: a reply that ends again (or both inside the post and after it) is over.
    if (!_reply)
        return;
    _deadline.stop();
    QNetworkReply *reply = _reply;
    _reply = nullptr;
    reply->deleteLater();
    // An aborted reply is closed: nothing of it is read. Nor is more than the bound, should the
    // reply have ended before its size was ever checked.
    const QByteArray body = reply->isOpen() ? reply->read(Settings::maxReplyBytes + 1) : QByteArray();
    // Any whole HTTP answer counts as a reply, an error page included: its body simply matches no case.
    if (body.size() <= Settings::maxReplyBytes && isWholeAnswer(*reply, body))
        Q_EMIT completed(body);
    else
        Q_EMIT failed();
    deleteLater();
}
