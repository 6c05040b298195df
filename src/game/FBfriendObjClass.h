#pragma once

#include "kit/Row.h"

// The name area of a friend's row; a tap challenges the friend it holds.
class FBfriendObjClass final : public Row<QString>
{
    Q_OBJECT

public:
    using Row::Row;
    const QString &un() const { return value(); }
};
