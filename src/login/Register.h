#pragma once

#include "kit/Screen.h"

// The registration screen, first screen of a player with no account on this device.
// ("register" itself is a reserved word of the language.)
class Register final : public Screen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Register)

public:
    using Screen::Screen;

protected:
    void buildBG() override {}
};
