/*
 * Keeps a category name with its picture, which becomes a child at the object's origin and so
 * moves along with it.
 */
#include "game/CategoryObjSprite.h"

#include "kit/ClipBitmap.h"

CategoryObjSprite::CategoryObjSprite(const QString &category, ClipBitmap *picture, QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , _category(category)
    , _picture(picture)
{
    picture->setParentItem(this);
    picture->setPos(0, 0);
}
