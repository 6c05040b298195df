#pragma once

#include "platform/JsonFileStore.h"

#include <optional>

// A named local store ("registered", "regID"): text fields, flushed to the device on demand.
class LocalStore final : public JsonFileStore
{
public:
    LocalStore(const QString &folder, const QString &name);

    // A field that was never written reads as absent.
    std::optional<QString> field(const QString &name) const;
    QString text(const QString &name) const { return field(name).value_or(QString()); }
    void setField(const QString &name, const QString &value);
    bool flush();
};
