#pragma once

#include "platform/JsonFileStore.h"

#include <QStringList>
#include <optional>

// The app's persistent property store: the preferences as texts and the results of rounds
// not yet on the server as lists of texts. save() writes the whole store.
class PropertyStore final : public JsonFileStore
{
public:
    explicit PropertyStore(const QString &folder);

    bool contains(const QString &key) const;
    std::optional<QString> text(const QString &key) const;
    std::optional<QStringList> list(const QString &key) const;
    void setText(const QString &key, const QString &value);
    void setList(const QString &key, const QStringList &values);
    // Setting a key to no value removes it.
    void remove(const QString &key);
    bool save();
};
