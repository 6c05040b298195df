#include "views/TiledBackground.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

TiledBackground::TiledBackground(const QRectF &screen, const QList<Tile> &tiles, QGraphicsItem *parent)
    : QGraphicsItem(parent)
    , _screen(screen)
    , _tiles(tiles)
{
    setFlag(ItemUsesExtendedStyleOption);
}

QImage TiledBackground::picture() const
{
    QImage whole(_screen.size().toSize(), QImage::Format_RGB32);
    whole.fill(Qt::white);
    QPainter painter(&whole);
    for (const Tile &tile : _tiles)
        painter.drawImage(tile.at, tile.image);
    return whole;
}

void TiledBackground::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    const QRectF exposed = option ? option->exposedRect : _screen;
    // Tiles are opaque and meet edge to edge: each is copied as it is, nothing blends.
    const QPainter::CompositionMode mode = painter->compositionMode();
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    for (const Tile &tile : _tiles) {
        if (exposed.intersects(QRectF(tile.at, tile.image.size())))
            painter->drawImage(tile.at, tile.image);
    }
    painter->setCompositionMode(mode);
}
