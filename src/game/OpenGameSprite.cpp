/*
 * Takes the row picture as its child and places it at its own origin.
 */
#include "game/OpenGameSprite.h"

#include "kit/ClipBitmap.h"

OpenGameSprite::OpenGameSprite(const OpenGameRecord &record, ClipBitmap *row, QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , _record(record)
    , _row(row)
{
    row->setParentItem(this);
    row->setPos(0, 0);
}
