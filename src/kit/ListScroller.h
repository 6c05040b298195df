#pragma once

#include <QElapsedTimer>
#include <QGraphicsObject>
#include <QPointer>

class QScroller;

// The vertical touch scroller over a screen's content: a window of the screen's size that
// holds the content and moves it with the finger. A touch that moves less than the hold area
// stays a tap on the control under it.
class ListScroller final : public QGraphicsObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListScroller)

public:
    static constexpr qreal holdArea = 50; // pixels

    ListScroller(const QSizeF &window, QGraphicsItem *parent);
    ~ListScroller() override;

    // Takes the content into the window, at the top (0 percent).
    void setContent(QGraphicsObject *content);
    QGraphicsObject *content() const { return _content; }
    // Lets go of the content (it stays where it is, outside the scroller).
    void release();
    qreal contentHeight() const;
    qreal scrollRange() const;
    bool isMoving() const;

    QRectF boundingRect() const override;
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}
    bool event(QEvent *event) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    bool sceneEventFilter(QGraphicsItem *watched, QEvent *event) override;

private:
    bool feed(QEvent *event);

    QSizeF _window;
    QPointer<QGraphicsObject> _content;
    QScroller *_scroller = nullptr;
    QElapsedTimer _clock;
    bool _dragged = false;
};
