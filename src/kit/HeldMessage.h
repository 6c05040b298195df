#pragma once

#include "kit/Screen.h"

// A MessageOverlay that outlives the screen that showed it: held above the screens, it stays
// over whatever the back key leads to until its ExitButton is tapped, and then goes. The
// screens beneath keep their back key; its panel takes the taps meant for them meanwhile.
class HeldMessage final : public Screen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HeldMessage)

public:
    explicit HeldMessage(const ReplyMessage &message, QGraphicsItem *parent = nullptr);

    // Lays the message above every screen of `stage`.
    static HeldMessage *hold(Stage &stage, const ReplyMessage &message);

protected:
    void buildBG() override;

private:
    ReplyMessage _message;
};
