/*
 * Paints its rectangle in strips with one brush instead of through the base class, and accepts
 * each press, which keeps the scene from offering it to the items beneath.
 */
#include "kit/FullScreenPanel.h"

#include "kit/FrameStrips.h"

#include <QBrush>
#include <QGraphicsSceneMouseEvent>
#include <QPen>

FullScreenPanel::FullScreenPanel(const QSizeF &fullScreen, QGraphicsItem *parent)
    : QGraphicsRectItem(QRectF(QPointF(0, 0), fullScreen), parent)
{
    setBrush(Qt::white);
    setPen(Qt::NoPen);
    setOpacity(0.9);
    setAcceptedMouseButtons(Qt::AllButtons);
}

void FullScreenPanel::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    FrameStrips::fillRect(*painter, rect(), brush());
}

void FullScreenPanel::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
}
