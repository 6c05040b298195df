#include "kit/FullScreenPanel.h"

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

void FullScreenPanel::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
}
