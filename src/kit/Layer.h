#pragma once

#include <QGraphicsObject>

// An empty holder that only groups what lies in it.
class Layer final : public QGraphicsObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Layer)

public:
    using QGraphicsObject::QGraphicsObject;
    QRectF boundingRect() const override { return {}; }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}
};
