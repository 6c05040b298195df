#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// One request as the fake game server received it.
struct RecordedRequest
{
    QString method;
    // Percent-decoded, without the query ("/QuibboES/login.php").
    QString path;
    QString query;
    // Header names in lower case.
    QHash<QByteArray, QByteArray> headers;
    // Form fields percent-decoded, in the order sent.
    QList<QPair<QString, QString>> rawFields;
    // Form fields as the server script reads them: deciphered with the key, except the plain
    // ones (deviceid, softw, fbname, friends, passw), which are as sent.
    QHash<QString, QString> fields;
    QByteArray body;
    // Serial number of the TCP connection it came on, counted from 1.
    int connection = 0;

    bool isValid() const { return !path.isEmpty(); }
    bool hasField(const QString &name) const { return fields.contains(name); }
    QString field(const QString &name) const { return fields.value(name); }
    // The names of the form fields in the order sent.
    QStringList fieldNames() const;
};
