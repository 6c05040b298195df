#pragma once

class QBrush;
class QImage;
class QPainter;
class QRectF;

// A frame's pictures and veils painted on the GUI thread in strips of rows. Qt's raster painting
// hands every blend or fill of 96 rows or more to the global thread pool and waits for it; waking
// the threads costs far more than the work (a 186 x 148 key: 65 µs handed over, 6 µs in strips;
// the 90 % white veil over a 1080 x 1920 screen: 0.74 ms, 0.31 ms in strips). Strips start on
// whole rows of the frame, so they paint exactly the pixels one call would; a painter that
// scales, or moves up or down by part of a pixel, paints in one call as before.
namespace FrameStrips {

// As painter.drawImage(0, 0, image).
void drawImage(QPainter &painter, const QImage &image);
// As painter.fillRect(rect, brush), for a brush of one colour.
void fillRect(QPainter &painter, const QRectF &rect, const QBrush &brush);

}
