/*
 * Lists the names in rawFields, keeping their order and any repeats.
 */
#include "support/RecordedRequest.h"

#include <QStringList>

QStringList RecordedRequest::fieldNames() const
{
    QStringList names;
    names.reserve(rawFields.size());
    for (const auto &[name, value] : rawFields)
        names.append(name);
    return names;
}
