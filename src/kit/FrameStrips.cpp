#include "kit/FrameStrips.h"

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QRectF>

#include <cmath>

namespace FrameStrips {
namespace {

// Below the height Qt hands to its threads.
constexpr int rowsPerStripAtMost = 95;

// Whether the painter, unscaled, moves up or down by whole rows: strips split rows only, so a
// move along them by part of a pixel paints every strip alike.
bool movesByWholeRows(const QPainter &painter)
{
    const QTransform transform = painter.deviceTransform();
    return transform.type() <= QTransform::TxTranslate && transform.dy() == std::floor(transform.dy());
}

int stripsFor(qreal height)
{
    return int(std::ceil(height / rowsPerStripAtMost));
}

}

void drawImage(QPainter &painter, const QImage &image)
{
    const int strips = stripsFor(image.height());
    if (strips < 2 || !movesByWholeRows(painter)) {
        painter.drawImage(0, 0, image);
        return;
    }
    for (int k = 0; k < strips; ++k) {
        const int top = image.height() * k / strips;
        const int bottom = image.height() * (k + 1) / strips;
        painter.drawImage(QPointF(0, top), image, QRectF(0, top, image.width(), bottom - top));
    }
}

void fillRect(QPainter &painter, const QRectF &rect, const QBrush &brush)
{
    // Inner strip edges on whole rows; the rectangle's own edges stay where they are.
    const int strips = stripsFor(rect.height());
    if (strips < 2 || brush.style() != Qt::SolidPattern || rect.top() != std::floor(rect.top()) || !movesByWholeRows(painter)) {
        painter.fillRect(rect, brush);
        return;
    }
    qreal top = rect.top();
    for (int k = 1; k <= strips; ++k) {
        const qreal bottom = k == strips ? rect.bottom() : rect.top() + int(rect.height() * k / strips);
        painter.fillRect(QRectF(rect.left(), top, rect.width(), bottom - top), brush);
        top = bottom;
    }
}

}
