/*
 * Adopts a picture as child item and can discard it once; later calls find the pointer null.
 */
#include "kit/Row.h"

RowHolder::RowHolder(ClipBitmap *picture, QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , _picture(picture)
{
    picture->setParentItem(this);
    picture->setPos(0, 0);
}

void RowHolder::removePicture()
{
    if (!_picture)
        return;
    _picture->discard();
    _picture = nullptr;
}
