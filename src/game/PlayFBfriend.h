#pragma once

#include "kit/Row.h"

// The play button of a friend's row.
class PlayFBfriend final : public Row<QString>
{
    Q_OBJECT

public:
    using Row::Row;
    const QString &un() const { return value(); }
};
