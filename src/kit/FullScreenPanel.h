#pragma once

#include <QGraphicsRectItem>

// The white veil under every overlay: 90 % white over the whole, unrounded screen. It takes
// every tap that lands on it, so nothing under it can be tapped.
class FullScreenPanel final : public QGraphicsRectItem
{
public:
    FullScreenPanel(const QSizeF &fullScreen, QGraphicsItem *parent);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
};
