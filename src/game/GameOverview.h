#pragma once

#include "game/core/OpenGameRecord.h"
#include "kit/Screen.h"

// The match screen of one running match, built from its record.
class GameOverview final : public Screen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GameOverview)

public:
    explicit GameOverview(const OpenGameRecord &record, QGraphicsItem *parent = nullptr)
        : Screen(parent)
        , _record(record)
    {
    }

    const OpenGameRecord &record() const { return _record; }

protected:
    void buildBG() override {}

private:
    OpenGameRecord _record;
};
