#pragma once

#include "kit/Screen.h"

class ClipBitmap;

// A screen with a way back: the BackButton top left and the device back key, both running
// backToMenu3. The list screens, the boards, the start-a-match hub, the settings and the
// word suggestion stand on it.
class BackScreen : public Screen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BackScreen)

public:
    explicit BackScreen(QGraphicsItem *parent = nullptr);

    ClipBitmap *backButton() const { return _backButton; }

protected:
    // Lays the BackButton in `parent` (the screen when none), flying in from the left unless
    // the screen places it at once, and listens to the back key.
    ClipBitmap *layBack(QGraphicsItem *parent = nullptr, bool flyIn = true);
    // The way back, for the BackButton and the back key alike.
    virtual void backToMenu3() = 0;

private:
    ClipBitmap *_backButton = nullptr;
};
