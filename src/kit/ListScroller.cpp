/*
 * Feeds mouse events, its own and those of the content's controls, to a QScroller and moves the
 * content as that answers. Presses, moves and releases pass through feed, which also decides
 * whether a control still gets the event. QScroller asks for the range with a ScrollPrepare event
 * and then sends Scroll events, whose position becomes the content's negative y. _dragged lasts
 * from the move that starts a drag to the release that ends it.
 */
#include "kit/ListScroller.h"

#include <QEasingCurve>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollEvent>
#include <QScrollPrepareEvent>
#include <QScroller>
#include <QScrollerProperties>

ListScroller::ListScroller(const QSizeF &window, QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , _window(window)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    // Lets sceneEventFilter see the events of the content's controls before they do; without it a
    // drag begun on a control that takes the press would not scroll.
    setFiltersChildEvents(true);
    _clock.start();
    _scroller = QScroller::scroller(this);
    QScrollerProperties properties = _scroller->scrollerProperties();
    const qreal dotsPerMeter = (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->physicalDotsPerInch() : 96.0) / 0.0254;
    // QScroller measures this distance in metres: 50 pixels at 96 dots per inch are 50 / 3779.5,
    // about 0.013.
    properties.setScrollMetric(QScrollerProperties::DragStartDistance, holdArea / dotsPerMeter);
    properties.setScrollMetric(QScrollerProperties::ScrollingCurve, QEasingCurve(QEasingCurve::OutQuart));
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy, QScrollerProperties::OvershootAlwaysOff);
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy, QScrollerProperties::OvershootAlwaysOff);
    properties.setScrollMetric(QScrollerProperties::AxisLockThreshold, 1.0);
    _scroller->setScrollerProperties(properties);
}

ListScroller::~ListScroller()
{
    QScroller::scroller(this)->stop();
}

void ListScroller::setContent(QGraphicsObject *content)
{
    _content = content;
    content->setParentItem(this);
    content->setPos(0, 0);
    _scroller->stop();
}

void ListScroller::release()
{
    _scroller->stop();
    if (_content) {
        // Read before the parent changes, since reparenting keeps the local position and would
        // lose the scroller's share.
        const QPointF at = _content->scenePos();
        _content->setParentItem(parentItem());
        _content->setPos(at);
    }
    _content = nullptr;
}

qreal ListScroller::contentHeight() const
{
    return _content ? _content->childrenBoundingRect().bottom() : 0;
}

qreal ListScroller::scrollRange() const
{
    // Content ending at 2500 in a window 1920 high can move by 580; content shorter than the
    // window by 0.
    return std::max<qreal>(0, contentHeight() - _window.height());
}

bool ListScroller::isMoving() const
{
    return _scroller->state() != QScroller::Inactive;
}

QRectF ListScroller::boundingRect() const
{
    return QRectF(QPointF(0, 0), _window);
}

bool ListScroller::event(QEvent *event)
{
    if (event->type() == QEvent::ScrollPrepare) {
        auto *prepare = static_cast<QScrollPrepareEvent *>(event);
        if (!_content) {
            prepare->ignore();
            return true;
        }
        prepare->setViewportSize(_window);
        // Reckoned anew when a scroll is prepared, so rows added since the last one count.
        prepare->setContentPosRange(QRectF(0, 0, 0, scrollRange()));
        prepare->setContentPos(QPointF(0, -_content->y()));
        prepare->accept();
        return true;
    }
    if (event->type() == QEvent::Scroll) {
        if (_content)
            _content->setY(-static_cast<QScrollEvent *>(event)->contentPos().y());
        return true;
    }
    return QGraphicsObject::event(event);
}

bool ListScroller::feed(QEvent *event)
{
    auto *mouse = static_cast<QGraphicsSceneMouseEvent *>(event);
    // In the scroller's own coordinates, as the control that got the event moves along with the
    // content.
    const QPointF position = mapFromScene(mouse->scenePos());
    const qint64 time = _clock.elapsed();
    switch (event->type()) {
    case QEvent::GraphicsSceneMousePress:
        _dragged = false;
        _scroller->handleInput(QScroller::InputPress, position, time);
        return false;
    case QEvent::GraphicsSceneMouseMove:
        _scroller->handleInput(QScroller::InputMove, position, time);
        // The state turns to Dragging only past the hold area; from then on the control gets no
        // more moves.
        if (_scroller->state() == QScroller::Dragging)
            _dragged = true;
        return _dragged;
    case QEvent::GraphicsSceneMouseRelease: {
        _scroller->handleInput(QScroller::InputRelease, position, time);
        // A drag past the hold area is a scroll, not a tap on the control it began on.
        const bool wasDrag = _dragged;
        _dragged = false;
        return wasDrag;
    }
    default:
        return false;
    }
}

void ListScroller::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    feed(event);
    // Accepting makes the scroller the mouse grabber, so the moves and the release of a touch
    // beside the controls come here.
    event->accept();
}

void ListScroller::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    feed(event);
}

void ListScroller::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    feed(event);
}

bool ListScroller::sceneEventFilter(QGraphicsItem *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::GraphicsSceneMousePress:
    case QEvent::GraphicsSceneMouseMove:
    case QEvent::GraphicsSceneMouseRelease:
        return feed(event);
    default:
        return false;
    }
}
