#include "http/Call.h"

#include "game/Rules.h"
#include "sicher/SicherClass.h"
#include "store/Store.h"

#include <QJsonDocument>

Call::Call(ServerContext &context, QHash<QString, QString> form)
    : context(context)
    , _form(std::move(form))
{
}

QString Call::field(const QString &name) const
{
    const auto found = _form.constFind(name);
    if (found == _form.constEnd())
        return QString();
    return SicherClass().decrypt(*found, context.cipherKey);
}

QString Call::plain(const QString &name) const
{
    return _form.value(name);
}

std::optional<User> Call::user(const QString &name) const
{
    const QString given = field(name);
    if (!Rules::isValidName(given))
        return std::nullopt;
    std::optional<User> user = store().user(Rules::nameKey(given));
    // A request waits for the other requests of the players it names (one of theirs may be
    // making the match or the challenge this one checks for). The robot, in every one of its
    // matches and unbounded in them, is read as it is.
    if (user && !user->robot)
        store().lockUser(user->key);
    return user;
}

Store &Call::store() const
{
    return context.store;
}

QString Call::newId() const
{
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    QString id;
    for (int i = 0; i < 20; ++i)
        id += QLatin1Char(digits[QRandomGenerator::system()->bounded(36)]);
    return id;
}

QByteArray ScriptHandler::operator()(const Call &call) const
{
    return _bytes ? _bytes(call) : QJsonDocument(_object(call)).toJson(QJsonDocument::Compact);
}

namespace Reply {

QJsonObject status(const QString &array, const QJsonObject &status)
{
    QJsonObject element = status;
    element.insert(QStringLiteral("request"), array);
    return one(array, element);
}

QJsonObject accepted(const QString &array, const QJsonObject &status)
{
    QJsonObject element = status;
    element.insert(QStringLiteral("success"), QStringLiteral("true"));
    return Reply::status(array, element);
}

QJsonObject refused(const QString &array)
{
    return status(array, {{QStringLiteral("success"), QStringLiteral("false")}});
}

QJsonObject one(const QString &array, const QJsonObject &element)
{
    return {{array, QJsonArray{element}}};
}

}
