/*
 * Wires the button and back key to a subclass's backToMenu3 when layBack runs, not at
 * construction.
 */
#include "kit/BackScreen.h"

BackScreen::BackScreen(QGraphicsItem *parent)
    : Screen(parent)
{
}

ClipBitmap *BackScreen::layBack(QGraphicsItem *parent, bool flyIn)
{
    _backButton = controls().addBackButton([this] { backToMenu3(); }, parent, flyIn);
    listenToBackKey([this] { backToMenu3(); });
    return _backButton;
}
