#pragma once

#include "game/MatchBoard.h"
#include "kit/BackScreen.h"

#include <memory>

class Layer;

// A screen showing one match board: the content layer `_allSprite` with the BackButton in its
// corner from the start, the back key, the board and the scroller over it without room below.
// The running match and the finished match hold only what is their own.
class BoardScreen : public BackScreen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BoardScreen)

public:
    explicit BoardScreen(QGraphicsItem *parent = nullptr);
    ~BoardScreen() override;

    int meinePkt() const;
    int gegnerPkt() const;

protected:
    void buildBG() final;
    // Lays the board (board() is made by then) with the screen's own controls.
    virtual void loadOverView() = 0;
    virtual MatchBoard::Rounds boardRounds() const = 0;
    // What the screen does once its board is shown.
    virtual void boardShown() {}

    Layer *allSprite() const { return _allSprite; }
    MatchBoard &board() const { return *_board; }

private:
    Layer *_allSprite = nullptr;
    std::unique_ptr<MatchBoard> _board;
};
