/*
 * Turns clip names, texts and stage positions into mouse and key events on the home view. Lookups
 * read the scene anew on each call, so they follow screen changes, but the pointers they return
 * last only as long as the clips. The tap variants go from name or text to clip, then to scene
 * position and viewport pixel, and end in one press and release. Apart from showing a window,
 * nothing here waits for the app to react.
 */
#include "support/ScreenDriver.h"

#include "kit/ClipBitmap.h"
#include "views/QuibboHomeView.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QTest>

ScreenDriver::ScreenDriver(QuibboHomeView &view)
    : _view(view)
{
}

bool ScreenDriver::show() const
{
    return showAndExpose(_view);
}

bool ScreenDriver::showAndExpose(QWidget &widget)
{
    widget.show();
    widget.activateWindow();
    return QTest::qWaitForWindowExposed(&widget);
}

QList<ClipBitmap *> ScreenDriver::shownClipBitmaps() const
{
    QList<ClipBitmap *> clips;
    if (!_view.scene())
        return clips;
    // Descending order puts the topmost item first; find() and findByText() rely on that when they
    // take the first match.
    for (QGraphicsItem *item : _view.scene()->items(Qt::DescendingOrder)) {
        // An item that is no QGraphicsObject gives null here, and qobject_cast passes null on, so
        // the check below drops it.
        auto *clip = qobject_cast<ClipBitmap *>(item->toGraphicsObject());
        if (clip && clip->isVisible() && !clip->isCleared())
            clips.append(clip);
    }
    return clips;
}

ClipBitmap *ScreenDriver::find(const QString &clipName) const
{
    const QList<ClipBitmap *> all = findAll(clipName);
    return all.isEmpty() ? nullptr : all.constFirst();
}

QList<ClipBitmap *> ScreenDriver::findAll(const QString &clipName) const
{
    QList<ClipBitmap *> matching;
    for (ClipBitmap *clip : shownClipBitmaps()) {
        if (clip->clipName() == clipName)
            matching.append(clip);
    }
    return matching;
}

ClipBitmap *ScreenDriver::findByText(const QString &text) const
{
    for (ClipBitmap *clip : shownClipBitmaps()) {
        if (clip->texts().contains(text))
            return clip;
    }
    return nullptr;
}

bool ScreenDriver::shows(const QString &clipName) const
{
    for (ClipBitmap *clip : findAll(clipName)) {
        // The effective opacity takes parent items into account, so a clip in a fully faded parent
        // does not count, though find() still returns it.
        if (clip->effectiveOpacity() > 0)
            return true;
    }
    return false;
}

QStringList ScreenDriver::shownClips() const
{
    QStringList names;
    for (ClipBitmap *clip : shownClipBitmaps())
        names.append(clip->clipName());
    return names;
}

bool ScreenDriver::tap(ClipBitmap *clip) const
{
    return clip && tap(clip, clip->boundingRect().center());
}

bool ScreenDriver::tap(ClipBitmap *clip, const QPointF &itemPos) const
{
    return clip && tapAt(clip->mapToScene(itemPos));
}

bool ScreenDriver::tap(const QString &clipName) const
{
    return tap(find(clipName));
}

bool ScreenDriver::tapText(const QString &text) const
{
    return tap(findByText(text));
}

bool ScreenDriver::tapAt(const QPointF &scenePos) const
{
    const QPoint point = viewportPoint(scenePos);
    if (!canTapAt(point))
        return false;
    // From here on the result is true, which only says that the events were sent; the effect is
    // for the caller to check.
    QTest::mousePress(_view.viewport(), Qt::LeftButton, Qt::NoModifier, point);
    QTest::mouseRelease(_view.viewport(), Qt::LeftButton, Qt::NoModifier, point);
    return true;
}

bool ScreenDriver::drag(const QPointF &fromScene, const QPointF &toScene, int steps) const
{
    const QPoint from = viewportPoint(fromScene);
    const QPoint to = viewportPoint(toScene);
    if (!canTapAt(from) || !canTapAt(to))
        return false;
    QWidget *viewport = _view.viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    const int count = qMax(1, steps);
    for (int step = 1; step <= count; ++step) {
        // With 4 steps from x 0 to x 80 the moves go to 20, 40, 60 and 80, so the last one reaches
        // the end point before the release. A step count below 1 gives a single move.
        const QPointF at = fromScene + (toScene - fromScene) * (qreal(step) / count);
        QTest::mouseMove(viewport, viewportPoint(at));
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
    return true;
}

void ScreenDriver::pressBack() const
{
    QTest::keyClick(keyTarget(), Qt::Key_Back);
}

void ScreenDriver::pressEscape() const
{
    QTest::keyClick(keyTarget(), Qt::Key_Escape);
}

QPoint ScreenDriver::viewportPoint(const QPointF &scenePos) const
{
    return _view.mapFromScene(scenePos);
}

bool ScreenDriver::canTapAt(const QPoint &viewportPos) const
{
    if (!_view.viewport()->isVisible()) {
        qWarning("ScreenDriver: the view is not shown; call show() before tapping");
        return false;
    }
    return _view.viewport()->rect().contains(viewportPos);
}

QWidget *ScreenDriver::keyTarget() const
{
    // Where the device would send the key: the focused widget of the view's window.
    QWidget *focus = QApplication::focusWidget();
    // With no focus, or with the focus in another window, the key goes to the view itself.
    return focus && focus->window() == _view.window() ? focus : &_view;
}
