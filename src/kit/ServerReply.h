#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>

// A game-server answer: one JSON object holding the array named after the request. Status
// tests compare texts only; a body that is not a JSON object, or lacks the array or its first
// element, passes no test.
class ServerReply final
{
public:
    static ServerReply parse(const QByteArray &body);

    bool isValid() const { return _valid; }
    QJsonArray array(const QString &name) const;
    bool hasFirst(const QString &arrayName) const;
    QJsonObject first(const QString &arrayName) const;
    // Element 0 of the array holds `key` as a JSON string equal to `value`.
    bool firstIs(const QString &arrayName, const QString &key, const QString &value) const;
    // Element 0 is accepted: `success` "true" and `request` echoing the array's name.
    bool accepted(const QString &arrayName) const;
    // A value of element 0 read as text ("" when missing).
    QString firstText(const QString &arrayName, const QString &key) const;
    // A user name of element 0 (ServerReply::name).
    std::optional<QString> firstName(const QString &arrayName, const QString &key) const;

    // A value read as text: a string as it is, a number as its decimal text, anything else "".
    static QString text(const QJsonObject &element, const QString &key);
    static QString text(const QJsonValue &value);
    static bool isText(const QJsonObject &element, const QString &key, const QString &value);

    // The texts a screen is handed, each within its bound of kit/ListBounds.h:
    // a user name, none when longer than any player's (nobody's: no row, no case);
    static std::optional<QString> name(const QString &text);
    static std::optional<QString> name(const QJsonObject &element, const QString &key);
    // a count or number shown, none when it does not read as a number or is too long;
    static std::optional<QString> count(const QString &text);
    static std::optional<QString> count(const QJsonObject &element, const QString &key);
    // any other text drawn or sent on, "" when too long.
    static QString shownText(const QString &text);
    static QString shownText(const QJsonObject &element, const QString &key);

private:
    QJsonObject _root;
    bool _valid = false;
};
