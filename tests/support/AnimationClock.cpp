#include "support/AnimationClock.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <QEvent>

#include <algorithm>

AnimationClock::AnimationClock(QObject *parent)
    : QAnimationDriver(parent)
{
}

AnimationClock::~AnimationClock()
{
    uninstall();
}

void AnimationClock::install()
{
    if (_installed)
        return;
    QAnimationDriver::install();
    _installed = true;
}

void AnimationClock::uninstall()
{
    if (!_installed)
        return;
    QAnimationDriver::uninstall();
    _installed = false;
}

void AnimationClock::advance(int ms)
{
    // Animations started before this call register through queued calls.
    settle();
    // The frames between are not painted: what a test reads is where things are, and the
    // windows repaint once, when they are shown again at the end.
    QList<QPointer<QWidget>> paused;
    if (ms > _frameMs) {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window->updatesEnabled()) {
                window->setUpdatesEnabled(false);
                paused.append(window);
            }
        }
    }
    for (int left = ms; left > 0;) {
        const int step = std::min(left, _frameMs);
        left -= step;
        _now += step;
        if (isRunning()) {
            _sinceStart += step;
            QAnimationDriver::advance();
        }
        settle();
    }
    for (const QPointer<QWidget> &window : std::as_const(paused)) {
        if (window)
            window->setUpdatesEnabled(true);
    }
    if (!paused.isEmpty())
        settle();
}

void AnimationClock::start()
{
    // The animation system adds elapsed() to the time it had when it started the driver.
    _sinceStart = 0;
    QAnimationDriver::start();
}

void AnimationClock::stop()
{
    QAnimationDriver::stop();
    _sinceStart = 0;
}

void AnimationClock::settle()
{
    // Starting an animation takes two queued calls, stopping the last one two more.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
