/*
 * Hangs the key picture under its object at the origin; removePicture discards it and nulls the
 * pointer, so a second call does nothing.
 */
#include "game/BuchstabeObj.h"

#include "kit/ClipBitmap.h"

BuchstabeObj::BuchstabeObj(const QString &letter, ClipBitmap *picture, QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , _buchst(letter)
    , _picture(picture)
{
    picture->setParentItem(this);
    picture->setPos(0, 0);
}

void BuchstabeObj::removePicture()
{
    if (!_picture)
        return;
    _picture->discard();
    _picture = nullptr;
}
