#pragma once

#include "kit/ClipBitmap.h"

#include <QPointer>

class FullScreenPanel;

// What one overlay lays over its screen, kept until it is dismissed. Dismissal clears only
// these pieces; overlays added later stay.
struct Overlay
{
    FullScreenPanel *panel = nullptr;
    QPointer<ClipBitmap> exitButton;
    QPointer<ClipBitmap> clip;
    // Further controls of the overlay (the give-up's "Sí" and "No", the name panel's row).
    QList<QPointer<ClipBitmap>> controls;
    // When it was laid over the screen, counted with the screen's native inputs.
    int sequence = 0;

    bool isShown() const;
    void clear();
};
