#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

class ClipBitmap;
class QGraphicsItem;
class QuibboHomeView;
class QWidget;

// The player's hands on the home view: finds the clips of the shown screen and taps them with
// real mouse events on the view, so whatever lies on top at that place gets the tap, as on
// the device. The view must be shown (show()) before it takes mouse events.
class ScreenDriver final
{
public:
    explicit ScreenDriver(QuibboHomeView &view);

    QuibboHomeView &view() const { return _view; }
    // Shows the view and waits until the display has it.
    bool show() const;
    static bool showAndExpose(QWidget &widget);

    // The topmost visible, not cleared clip of that name; null when there is none.
    ClipBitmap *find(const QString &clipName) const;
    // All of them, topmost first.
    QList<ClipBitmap *> findAll(const QString &clipName) const;
    // The topmost visible, not cleared clip showing `text`.
    ClipBitmap *findByText(const QString &text) const;
    // A clip of that name is visible, not cleared and not fully transparent.
    bool shows(const QString &clipName) const;
    // The names of the clips shown, topmost first (for failure messages).
    QStringList shownClips() const;

    // Taps the clip's centre, or `itemPos` in its own coordinates. False when there is no clip,
    // the view is not shown or the place lies outside the view.
    bool tap(ClipBitmap *clip) const;
    bool tap(ClipBitmap *clip, const QPointF &itemPos) const;
    bool tap(const QString &clipName) const;
    bool tapText(const QString &text) const;
    // Taps any place of the stage.
    bool tapAt(const QPointF &scenePos) const;
    // Press, moves in `steps` and release, all with the left button down, in stage coordinates.
    bool drag(const QPointF &fromScene, const QPointF &toScene, int steps = 8) const;

    // The device's back key, and Escape, which stands for it on a desktop.
    void pressBack() const;
    void pressEscape() const;

    QPoint viewportPoint(const QPointF &scenePos) const;

private:
    bool canTapAt(const QPoint &viewportPos) const;
    QWidget *keyTarget() const;
    QList<ClipBitmap *> shownClipBitmaps() const;

    QuibboHomeView &_view;
};
