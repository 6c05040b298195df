#pragma once

#include "game/core/FinishedGameRecord.h"
#include "kit/Row.h"

// One finished match in the list: its record and its row picture. The list screen listens for
// the tap and reads the record.
class BeendeteGameSprite final : public Row<FinishedGameRecord>
{
    Q_OBJECT

public:
    using Row::Row;
    const FinishedGameRecord &record() const { return value(); }
    void setRecord(const FinishedGameRecord &record) { setValue(record); }
    QString gameID() const { return value().gameId; }
    QString gegner() const { return value().gegner; }
};
