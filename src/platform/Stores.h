#pragma once

#include "platform/LocalStore.h"
#include "platform/PropertyStore.h"

// Everything the app keeps on the device, opened once per run.
struct Stores
{
    explicit Stores(const QString &folder)
        : registered(folder, QStringLiteral("registered"))
        , regId(folder, QStringLiteral("regID"))
        , properties(folder)
    {
    }

    LocalStore registered;
    LocalStore regId;
    PropertyStore properties;
};
