#include "views/TiledBackground.h"

#include "kit/PictureThreads.h"

#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>

namespace {
// A band of the frame's rows of at least this many, each copied on a picture thread.
constexpr int rowsPerBandAtLeast = 128;
constexpr int bandsAtMost = 8;
}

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
    if (copyInBands(painter, exposed))
        return;
    // Tiles are opaque and meet edge to edge: each is copied as it is, nothing blends.
    const QPainter::CompositionMode mode = painter->compositionMode();
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    for (const Tile &tile : _tiles) {
        if (exposed.intersects(QRectF(tile.at, tile.image.size())))
            painter->drawImage(tile.at, tile.image);
    }
    painter->setCompositionMode(mode);
}

bool TiledBackground::copyInBands(QPainter *painter, const QRectF &exposed) const
{
    // A large part of a frame in the window's own pixels, moved but not scaled, and clipped only
    // to one rectangle: its rows are copied in bands side by side. The window's first frame
    // spends most of its time on the fresh memory its copy touches, which threads touch
    // together faster than one thread alone.
    QPaintEngine *engine = painter->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || painter->hasClipping())
        return false;
    QPaintDevice *device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return false;
    auto *frame = static_cast<QImage *>(device);
    // The painter draws into the frame's own pixels; a frame shared with a copy would be
    // detached by writing to it, away from them.
    if (!frame->isDetached())
        return false;
    const QTransform toFrame = painter->deviceTransform();
    if (toFrame.type() > QTransform::TxTranslate || toFrame.dx() != qRound(toFrame.dx()) || toFrame.dy() != qRound(toFrame.dy()))
        return false;
    const QPoint offset(qRound(toFrame.dx()), qRound(toFrame.dy()));
    QRect area = exposed.toAlignedRect().translated(offset) & frame->rect();
    const QRegion windowClip = engine->systemClip();
    if (windowClip.rectCount() > 1)
        return false;
    if (!windowClip.isEmpty())
        area &= windowClip.boundingRect();
    const int bands = std::min(bandsAtMost, area.height() / rowsPerBandAtLeast);
    if (bands < 2)
        return false;
    uchar *bits = frame->bits();
    const qsizetype bytesPerLine = frame->bytesPerLine();
    const QImage::Format format = frame->format();
    const QSize size = frame->size();
    PictureThreads::forEach(bands, [&](qsizetype k) {
        const int top = area.top() + int(area.height() * k / bands);
        const int bottom = area.top() + int(area.height() * (k + 1) / bands);
        // The band's rows as a picture of their own.
        QImage rows(bits + top * bytesPerLine, size.width(), bottom - top, bytesPerLine, format);
        QPainter copier(&rows);
        copier.setCompositionMode(QPainter::CompositionMode_Source);
        copier.setClipRect(QRect(area.left(), 0, area.width(), bottom - top));
        copier.translate(offset.x(), offset.y() - top);
        const QRect shown(area.left() - offset.x(), top - offset.y(), area.width(), bottom - top);
        for (const Tile &tile : _tiles) {
            if (shown.intersects(QRect(tile.at, tile.image.size())))
                copier.drawImage(tile.at, tile.image);
        }
    });
    return true;
}
