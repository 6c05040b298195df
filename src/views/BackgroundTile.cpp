/*
 * Draws the clip into a premultiplied ARGB picture, packs its pixels behind an eight-byte size
 * header, and unpacks such bytes from the resources. Packing and unpacking share one layout, so a
 * change to either needs the same change in the other. Failures come back as a null image.
 */
#include "views/BackgroundTile.h"

#include <QPainter>
#include <QResource>
#include <QSvgRenderer>

#include <cstring>

namespace BackgroundTile {

QImage draw(const QString &svgPath)
{
    QSvgRenderer renderer(svgPath);
    if (!renderer.isValid())
        return {};
    const QSizeF own = renderer.viewBoxF().size();
    // The cast drops fractions: a view box 100 by 60 gives a tile of 99 by 59.
    const int width = int(own.width() - 1);
    const int height = int(own.height() - 1);
    if (width <= 0 || height <= 0)
        return {};
    QImage tile(width, height, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Rendered at the full view box size, so the last pixels are cut off, not squeezed in.
    renderer.render(&painter, QRectF(QPointF(0, 0), own));
    return tile;
}

QByteArray bake(const QImage &tile)
{
    const QImage rows = tile.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const quint32 size[2] = {quint32(rows.width()), quint32(rows.height())};
    QByteArray baked(reinterpret_cast<const char *>(size), sizeof(size));
    for (int y = 0; y < rows.height(); ++y)
        baked.append(reinterpret_cast<const char *>(rows.constScanLine(y)), qsizetype(rows.width()) * 4);
    return baked;
}

QImage baked()
{
    static const QResource kept(QStringLiteral(":/baked/bg-tile.argb"));
    if (!kept.isValid() || kept.compressionAlgorithm() != QResource::NoCompression || kept.size() < qint64(2 * sizeof(quint32)))
        return {};
    const auto *data = kept.data();
    quint32 size[2];
    std::memcpy(size, data, sizeof(size));
    // The length must match exactly: 99 by 59 needs 8 + 4 * 99 * 59 = 23372 bytes, so the row
    // copies below stay inside the data.
    if (size[0] == 0 || size[1] == 0 || size[0] > 4096 || size[1] > 4096 || kept.size() != qint64(sizeof(size) + 4 * qint64(size[0]) * size[1]))
        return {};
    // Copied out of the resources, which keep no alignment for the rows.
    QImage tile{int(size[0]), int(size[1]), QImage::Format_ARGB32_Premultiplied};
    const qsizetype rowBytes = qsizetype(size[0]) * 4;
    for (int y = 0; y < tile.height(); ++y)
        std::memcpy(tile.scanLine(y), data + sizeof(size) + y * rowBytes, size_t(rowBytes));
    return tile;
}

}
