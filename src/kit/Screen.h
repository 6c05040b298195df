#pragma once

#include "kit/Metrics.h"

#include <QGraphicsObject>

class Platform;
class Stage;

// Base of every screen: constructed off the stage, it builds itself once it is placed on the
// stage (init, then buildBG) and is left exactly once, by the switch to the next screen.
class Screen : public QGraphicsObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Screen)

public:
    explicit Screen(QGraphicsItem *parent = nullptr);
    ~Screen() override;

    QRectF boundingRect() const override { return {}; }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

    bool isBuilt() const { return _built; }
    bool isLeft() const { return _left; }
    const Metrics &metrics() const { return _metrics; }

    Stage *stage() const;
    Platform &platform() const;

    // Called by the stage when the next screen takes this one's place.
    void leave();

protected:
    virtual void init();
    virtual void buildBG() = 0;
    // What a screen of its own releases when it is left (its listeners, inputs, scroller).
    virtual void releaseOnLeave() {}

    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    Metrics _metrics;
    bool _built = false;
    bool _left = false;
};
