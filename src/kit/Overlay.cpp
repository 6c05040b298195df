#include "kit/Overlay.h"

#include "kit/ClipBitmap.h"
#include "kit/FullScreenPanel.h"

void Overlay::clear()
{
    // Hidden now, freed once the tap or reply being handled is over.
    for (ClipBitmap *piece : {exitButton.data(), clip.data()}) {
        if (piece) {
            piece->disconnect();
            piece->clear();
            piece->deleteLater();
        }
    }
    delete panel;
    panel = nullptr;
    exitButton = nullptr;
    clip = nullptr;
}
