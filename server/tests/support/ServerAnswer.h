#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// What the server answered one request: the HTTP status (0 when no answer came) and the body,
// parsed as the app parses it.
struct ServerAnswer
{
    int status = 0;
    QByteArray body;
    QJsonObject json;

    QJsonArray elements(const QString &array) const { return json.value(array).toArray(); }
    // Element 0 of the named array, where the status is; {} when there is none.
    QJsonObject first(const QString &array) const { return elements(array).at(0).toObject(); }
    // One value of element 0, "" when missing.
    QString text(const QString &array, const QString &key) const { return first(array).value(key).toString(); }
    // Texts of a list value of element 0.
    QStringList texts(const QString &array, const QString &key) const;
    // Whether every value of the body, at any depth, is a JSON string: the app reads every
    // field as text.
    bool onlyTexts() const;
};
