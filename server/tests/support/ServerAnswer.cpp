/*
 * Reads lists of texts out of a parsed answer and checks, by descending through its objects and
 * arrays, that it holds no other kind of value.
 */
#include "support/ServerAnswer.h"

#include <QStringList>

namespace {
bool textsOnly(const QJsonValue &value)
{
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!textsOnly(it.value()))
                return false;
        }
        return true;
    }
    if (value.isArray()) {
        for (const QJsonValue &item : value.toArray()) {
            if (!textsOnly(item))
                return false;
        }
        return true;
    }
    // Numbers, booleans and null fail here; an empty object or array has already passed above.
    return value.isString();
}
}

QStringList ServerAnswer::texts(const QString &array, const QString &key) const
{
    QStringList list;
    for (const QJsonValue &value : first(array).value(key).toArray())
        list.append(value.toString());
    return list;
}

bool ServerAnswer::onlyTexts() const
{
    // An unparsable body also leaves json empty, so empty must not pass.
    return !json.isEmpty() && textsOnly(json);
}
