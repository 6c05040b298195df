#pragma once

#include "game/BoardScreen.h"
#include "game/core/FinishedGameRecord.h"

// The board of one finished match, read-only: built once from its record, it sends nothing of
// its own; only the add-friend overlay talks to the server.
class GameFinishedOverview final : public BoardScreen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GameFinishedOverview)

public:
    explicit GameFinishedOverview(const FinishedGameRecord &record, QGraphicsItem *parent = nullptr);

    const FinishedGameRecord &record() const { return _record; }

protected:
    void loadOverView() override;
    MatchBoard::Rounds boardRounds() const override;
    void backToMenu3() override;

private:
    void addFr();

    FinishedGameRecord _record;
};
