#include "kit/Screen.h"

#include "kit/Stage.h"

Screen::Screen(QGraphicsItem *parent)
    : QGraphicsObject(parent)
{
}

Screen::~Screen() = default;

Stage *Screen::stage() const
{
    return qobject_cast<Stage *>(scene());
}

Platform &Screen::platform() const
{
    return stage()->platform();
}

void Screen::init()
{
    _metrics = Metrics::measure(stage()->fullScreenSize());
    buildBG();
}

void Screen::leave()
{
    if (_left)
        return;
    _left = true;
    releaseOnLeave();
    // The children go with the screen when the stage deletes it, never inside a handler of theirs.
    setEnabled(false);
    hide();
}

QVariant Screen::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemSceneHasChanged && !_built && !_left && stage()) {
        _built = true;
        init();
    }
    return QGraphicsObject::itemChange(change, value);
}
