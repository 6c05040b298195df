/*
 * Treats an overlay as shown while one piece is left and takes its pieces away together, after
 * which a second clear() finds nothing.
 */
#include "kit/Overlay.h"

#include "kit/ClipBitmap.h"
#include "kit/FullScreenPanel.h"

#include <algorithm>

bool Overlay::isShown() const
{
    return panel != nullptr || exitButton || clip || std::any_of(controls.cbegin(), controls.cend(), [](const QPointer<ClipBitmap> &control) { return bool(control); });
}

void Overlay::clear()
{
    // Joined to the list so one loop discards them.
    controls.append(exitButton);
    controls.append(clip);
    for (const QPointer<ClipBitmap> &piece : std::as_const(controls)) {
        if (piece)
            piece->discard();
    }
    delete panel;
    panel = nullptr;
    exitButton = nullptr;
    clip = nullptr;
    controls.clear();
}
