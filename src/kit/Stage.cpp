#include "kit/Stage.h"

#include "kit/Screen.h"

Stage::Stage(Platform &platform, const QSizeF &fullScreenSize, QObject *parent)
    : QGraphicsScene(QRectF(QPointF(0, 0), fullScreenSize), parent)
    , _platform(platform)
    , _fullScreenSize(fullScreenSize)
{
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
    // Adding the screen to the on-stage layer makes it build itself at once.
    next->setParentItem(_screenLayer);
    Q_EMIT screenShown(next);
}
