/*
 * Moves an item along one axis by animating its Qt property "x" or "y", with the second overload
 * adding a completion callback to the animation the first one starts.
 */
#include "kit/ElasticTween.h"

#include <QEasingCurve>
#include <QGraphicsObject>
#include <QPropertyAnimation>

#include <cmath>

namespace ElasticTween {

QPropertyAnimation *animate(QGraphicsObject *holder, Axis axis, qreal end, qreal seconds)
{
    auto *animation = new QPropertyAnimation(holder, axis == Axis::X ? QByteArrayLiteral("x") : QByteArrayLiteral("y"), holder);
    animation->setStartValue(axis == Axis::X ? holder->x() : holder->y());
    animation->setEndValue(end);
    // Rounded to whole milliseconds, not cut: 1.2346 s runs for 1235 ms.
    animation->setDuration(int(std::lround(seconds * 1000)));
    animation->setEasingCurve(QEasingCurve::OutElastic);
    // The animation deletes itself when it stops, so the returned pointer must not be used after
    // that.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return animation;
}

QPropertyAnimation *animate(QGraphicsObject *holder, Axis axis, qreal end, qreal seconds, const QObject *context, std::function<void()> done)
{
    QPropertyAnimation *animation = animate(holder, axis, end, seconds);
    QObject::connect(animation, &QAbstractAnimation::finished, context, std::move(done));
    return animation;
}

}
