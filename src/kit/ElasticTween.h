#pragma once

#include <QtGlobal>

#include <functional>

class QGraphicsObject;
class QObject;
class QPropertyAnimation;

// The app's one motion: an elastic ease-out on x or y, starting at once from where the holder
// stands. The animation belongs to the holder and ends with it.
namespace ElasticTween {

enum class Axis { X, Y };

QPropertyAnimation *animate(QGraphicsObject *holder, Axis axis, qreal end, qreal seconds);
// With an action on completion, run only while `context` lives.
QPropertyAnimation *animate(QGraphicsObject *holder, Axis axis, qreal end, qreal seconds, const QObject *context, std::function<void()> done);

}
