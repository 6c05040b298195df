#include "game/StartGameClass.h"

#include "game/menu.h"

StartGameClass::StartGameClass(QGraphicsItem *parent)
    : Screen(parent)
{
}

void StartGameClass::buildBG()
{
    addBackButton([this] { backToMenu3(); });
    listenToBackKey([this] { backToMenu3(); });
}

void StartGameClass::backToMenu3()
{
    switchTo<menu>(true);
}
