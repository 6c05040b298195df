#include "game/BoardScreen.h"

#include "kit/Layer.h"

BoardScreen::BoardScreen(QGraphicsItem *parent)
    : BackScreen(parent)
{
}

BoardScreen::~BoardScreen() = default;

int BoardScreen::meinePkt() const
{
    return _board ? _board->meinePkt() : 0;
}

int BoardScreen::gegnerPkt() const
{
    return _board ? _board->gegnerPkt() : 0;
}

void BoardScreen::buildBG()
{
    _allSprite = new Layer(this);
    // In its corner from the start: the board does not wait for it.
    layBack(_allSprite, false);
    _board = std::make_unique<MatchBoard>(*this, _allSprite, boardRounds());
    loadOverView();
    controls().setScroller(_allSprite, false);
    boardShown();
}
