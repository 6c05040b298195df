#pragma once

#include <QImage>

// The tile of the home view's background: the bg clip drawn once at its own scale into a bitmap
// one pixel smaller each way. Its letters need the font database, which takes longer to open
// than a bare window takes to show, so the build draws it ahead (quibbo_bake_tile) and the app
// reads the result.
namespace BackgroundTile {

// Draws the tile from the clip file `svgPath`; null when the clip cannot be read.
QImage draw(const QString &svgPath);

// The tile as the build keeps it: its width and height as two 32-bit numbers in the machine's
// order, then its premultiplied ARGB rows, read where they lie without decoding.
QByteArray bake(const QImage &tile);
// The tile the build drew, from the resources; null when they lack it.
QImage baked();

}
