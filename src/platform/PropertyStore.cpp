/*
 * Reads and changes the JSON object held by the base store, with typed readers for texts and
 * lists. Changes stay in memory, marked as unwritten, until save().
 */
#include "platform/PropertyStore.h"

#include <QJsonArray>

PropertyStore::PropertyStore(const QString &folder)
    : JsonFileStore(folder, QStringLiteral("properties.json"))
{
}

bool PropertyStore::contains(const QString &key) const
{
    return _values.contains(key);
}

std::optional<QString> PropertyStore::text(const QString &key) const
{
    const auto it = _values.constFind(key);
    // A list under this key also reads as no text, although contains() reports the key.
    if (it == _values.constEnd() || !it->isString())
        return std::nullopt;
    return it->toString();
}

std::optional<QStringList> PropertyStore::list(const QString &key) const
{
    const auto it = _values.constFind(key);
    if (it == _values.constEnd() || !it->isArray())
        return std::nullopt;
    QStringList values;
    // An element that is not a string becomes an empty text, so positions hold: ["a",5,"b"] reads
    // as "a", "", "b".
    for (const QJsonValue &value : it->toArray())
        values.append(value.isString() ? value.toString() : QString());
    return values;
}

void PropertyStore::setText(const QString &key, const QString &value)
{
    _values.insert(key, value);
    markChanged();
}

void PropertyStore::setList(const QString &key, const QStringList &values)
{
    _values.insert(key, QJsonArray::fromStringList(values));
    markChanged();
}

void PropertyStore::remove(const QString &key)
{
    _values.remove(key);
    markChanged();
}

bool PropertyStore::save()
{
    return write();
}
