#include "kit/Stage.h"

#include "kit/Screen.h"

#include <QCoreApplication>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
// Past every fly-in and drop of a new screen.
constexpr int settledMs = 2500;
// Work waiting for a frame that does not come (nothing on screen changed) runs after this.
constexpr int noFrameMs = 100;

// Pictures come and go by the megabyte. Each is mapped on its own, so what a left screen frees
// goes back to the system at once; left to itself the allocator raises that bound after the
// first big free and keeps what later pictures free.
void mapLargePicturesApart()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

void releaseFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
}

Stage::Stage(Platform &platform, ScreenServices &services, const QSizeF &fullScreenSize, QObject *parent)
    : QGraphicsScene(QRectF(QPointF(0, 0), fullScreenSize), parent)
    , _platform(platform)
    , _services(services)
    , _fullScreenSize(fullScreenSize)
{
    QCoreApplication::instance()->installEventFilter(this);
    mapLargePicturesApart();
    _settled.setSingleShot(true);
    _settled.setInterval(settledMs);
    connect(&_settled, &QTimer::timeout, this, &releaseFreedMemory);
    _noFrame.setSingleShot(true);
    _noFrame.setInterval(noFrameMs);
    connect(&_noFrame, &QTimer::timeout, this, &Stage::framePainted);
}

bool Stage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Back && key != Qt::Key_Escape)
        return false;
    // Only keys meant for the app's own window; a dialog's Escape stays the dialog's.
    const auto *widget = qobject_cast<QWidget *>(watched);
    const QList<QGraphicsView *> shownIn = views();
    if (!widget || shownIn.isEmpty() || widget->window() != shownIn.first()->window())
        return false;
    // Stopped here, so no other listener sees it and the platform's default does not run.
    return _current && _current->handleBackKey();
}

void Stage::showScreen(Screen *next)
{
    if (Screen *left = _current) {
        left->leave();
        left->setParentItem(nullptr);
        removeItem(left);
        left->deleteLater();
    }
    _current = next;
    _settled.start();
    // Adding the screen to the on-stage layer makes it build itself at once.
    next->setParentItem(_screenLayer);
}

void Stage::afterNextFrame(QObject *context, std::function<void()> work)
{
    const QList<QGraphicsView *> shownIn = views();
    const bool painting = std::any_of(shownIn.cbegin(), shownIn.cend(), [](const QGraphicsView *view) { return view->isVisible(); });
    if (!painting) {
        QMetaObject::invokeMethod(context, std::move(work), Qt::QueuedConnection);
        return;
    }
    _afterFrame.append(AfterFrame{context, std::move(work)});
    if (!_noFrame.isActive())
        _noFrame.start();
}

void Stage::framePainted()
{
    _noFrame.stop();
    // Queued: the frame is flushed to the screen once the paint is over.
    for (AfterFrame &waiting : std::exchange(_afterFrame, {})) {
        if (waiting.context)
            QMetaObject::invokeMethod(waiting.context, std::move(waiting.work), Qt::QueuedConnection);
    }
}

void Stage::holdAbove(Screen *held)
{
    // Over the screen layer, so no screen shown later can come above it.
    held->setZValue(_screenLayer ? _screenLayer->zValue() + 1 : 1);
    addItem(held);
}
