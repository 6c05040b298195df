#pragma once

#include <QGraphicsItem>
#include <QImage>
#include <QList>
#include <QPoint>

// The opaque background under every screen: the bg clip's tile, scaled once per tile size,
// copied to its places on the screen. A frame repaints only the tiles it exposes.
class TiledBackground final : public QGraphicsItem
{
public:
    struct Tile
    {
        QPoint at;
        QImage image;
    };

    TiledBackground(const QRectF &screen, const QList<Tile> &tiles, QGraphicsItem *parent = nullptr);

    const QList<Tile> &tiles() const { return _tiles; }
    // The whole background as one picture, as a frame shows it.
    QImage picture() const;

    QRectF boundingRect() const override { return _screen; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    bool copyInBands(QPainter *painter, const QRectF &exposed) const;

    QRectF _screen;
    QList<Tile> _tiles;
};
