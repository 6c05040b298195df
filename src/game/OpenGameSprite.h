#pragma once

#include "game/core/OpenGameRecord.h"
#include "kit/Row.h"

// One running match on the main menu: its record and its row picture.
class OpenGameSprite final : public Row<OpenGameRecord>
{
    Q_OBJECT

public:
    using Row::Row;
    const OpenGameRecord &record() const { return value(); }
    QString gameID() const { return value().gameId; }
    ClipBitmap *row() const { return picture(); }
};
