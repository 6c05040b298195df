#pragma once

#include "kit/Screen.h"

// The main menu, the registered player's first screen.
class menu final : public Screen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(menu)

public:
    using Screen::Screen;

protected:
    void buildBG() override {}
};
