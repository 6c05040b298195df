#pragma once

#include "kit/Row.h"

// The delete button of a friend added in the game.
class DeleteTheFriend final : public Row<QString>
{
    Q_OBJECT

public:
    using Row::Row;
    const QString &un() const { return value(); }
};
