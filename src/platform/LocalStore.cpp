/*
 * Keeps text fields in the base store's JSON object; setField() changes memory only, and flush()
 * writes the whole object.
 */
#include "platform/LocalStore.h"

LocalStore::LocalStore(const QString &folder, const QString &name)
    : JsonFileStore(folder, name + QStringLiteral(".json"))
{
}

std::optional<QString> LocalStore::field(const QString &name) const
{
    const auto it = _values.constFind(name);
    // A value of another JSON type counts as absent too.
    if (it == _values.constEnd() || !it->isString())
        return std::nullopt;
    return it->toString();
}

void LocalStore::setField(const QString &name, const QString &value)
{
    _values.insert(name, value);
    markChanged();
}

bool LocalStore::flush()
{
    return write();
}
