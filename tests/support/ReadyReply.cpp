/*
 * Serves a fixed body through QNetworkReply's reading interface without a network. The constructor
 * fills in the metadata, opens the device and ends the reply, and readData moves _read along
 * _body.
 */
#include "support/ReadyReply.h"

#include <QNetworkAccessManager>

#include <algorithm>

ReadyReply::ReadyReply(const QNetworkRequest &request, const QByteArray &body, Ending ending, QObject *parent)
    : QNetworkReply(parent)
    , _body(body)
{
    setRequest(request);
    setUrl(request.url());
    setOperation(QNetworkAccessManager::PostOperation);
    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, 200);
    setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    // Opened before end() can run, so a slot on finished() can already read.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    if (ending.insideThePost)
        end();
    else
        QMetaObject::invokeMethod(this, &ReadyReply::end, Qt::QueuedConnection);
    if (ending.twice)
        QMetaObject::invokeMethod(this, &ReadyReply::end, Qt::QueuedConnection);
}

qint64 ReadyReply::bytesAvailable() const
{
    // The base class adds what QIODevice holds itself, such as bytes put back.
    return _body.size() - _read + QIODevice::bytesAvailable();
}

qint64 ReadyReply::readData(char *data, qint64 most)
{
    const qint64 count = std::min(most, _body.size() - _read);
    std::copy_n(_body.constData() + _read, count, data);
    _read += count;
    return count;
}

void ReadyReply::end()
{
    setFinished(true);
    Q_EMIT finished();
}
