#include "views/QuibboHomeView.h"

#include "kit/Clip.h"
#include "kit/ClipBitmap.h"
#include "kit/FittedText.h"
#include "kit/PictureThreads.h"
#include "kit/Layer.h"
#include "kit/Screen.h"
#include "kit/Screens.h"
#include "kit/Stage.h"
#include "views/BackgroundTile.h"
#include "views/TiledBackground.h"
#include "platform/Platform.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

namespace {
// round(length / (pixels * W / 350)), a half upward, in whole numbers: in floating point
// 540 / (100 * 540 / 350) comes out a hair under 3.5 and would lose a column.
int tilesAlong(int length, int pixels, int W)
{
    const qint64 numerator = qint64(length) * 350;
    const qint64 denominator = qint64(pixels) * W;
    return int((2 * numerator + denominator) / (2 * denominator));
}
}

QuibboHomeView::QuibboHomeView(Platform &platform, QWidget *parent)
    : QGraphicsView(parent)
    , _platform(platform)
{
    const QSize screenSize = platform.settings().windowSize;
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // A frame repaints what changed; the opaque background picture lies under all of it, so
    // neither the view nor its viewport fills anything first.
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setBackgroundBrush(Qt::NoBrush);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(screenSize);
    setWindowTitle(QStringLiteral("Quibbo"));

    _stage = new Stage(platform, platform, QSizeF(screenSize), this);
    setScene(_stage);
    setSceneRect(_stage->sceneRect());

    _bgComp = new Layer;
    _uiComp = new Layer;
    _stage->addItem(_bgComp);
    _stage->addItem(_uiComp);
    _stage->setScreenLayer(_uiComp);
    buildBG();
}

QuibboHomeView::~QuibboHomeView() = default;

void QuibboHomeView::buildBG()
{
    layTiledBackground();
}

void QuibboHomeView::standUp()
{
    if (_standing)
        return;
    _standing = true;
    placeFirstScreen();
    writeDefaultPreferences();
    PictureThreads::prepare();
    Clip::readAllAhead();
    FittedText::prepareSizes(Metrics::measure(_stage->fullScreenSize()));
}

void QuibboHomeView::layTiledBackground()
{
    const Metrics metrics = Metrics::measure(_stage->fullScreenSize());
    // The bg clip drawn at its own scale into a bitmap one pixel smaller each way, by the build.
    const QImage tile = BackgroundTile::baked();
    const int bitmapWidth = tile.width();
    const int bitmapHeight = tile.height();
    if (bitmapWidth <= 0 || bitmapHeight <= 0 || metrics.W <= 0)
        return;
    const qreal scale = metrics.W / 350.0;
    const qreal tileWidth = bitmapWidth * scale;
    const qreal tileHeight = bitmapHeight * scale;
    const int rows = tilesAlong(metrics.H, bitmapHeight, metrics.W) + 1;
    const int columns = tilesAlong(metrics.W, bitmapWidth, metrics.W) + 1;
    // Tiles start on whole pixels, so a tile's pixels depend only on its size: each of the few
    // sizes is scaled once, over the view's white, as the view drew it (antialiased, the
    // bitmap unsmoothed), and a frame copies them to their places instead of scaling again.
    // Each way a tile is one of two sizes a pixel apart: the sizes are scaled side by side on the
    // picture threads, most of their time spent on the fresh memory they fill.
    QList<QSize> sizes;
    QList<std::pair<QPoint, qsizetype>> placed;
    // Each tile edge on the whole pixel nearest to c tw (r th): Qt rounds a scaled bitmap's
    // position and size apart, which left a hairline of the view's white between some tiles.
    const auto edge = [](int index, qreal size) { return qRound(index * size); };
    const QSize screen = _stage->fullScreenSize().toSize();
    for (int row = 0; row < rows; ++row) {
        const int top = edge(row, tileHeight);
        const int height = edge(row + 1, tileHeight) - top;
        for (int column = 0; column < columns; ++column) {
            const int left = edge(column, tileWidth);
            const int width = edge(column + 1, tileWidth) - left;
            if (left >= screen.width() || top >= screen.height() || width <= 0 || height <= 0)
                continue;
            qsizetype size = sizes.indexOf(QSize(width, height));
            if (size < 0) {
                size = sizes.size();
                sizes.append(QSize(width, height));
            }
            placed.append({QPoint(left, top), size});
        }
    }
    QList<QImage> scaled(sizes.size());
    PictureThreads::forEach(sizes.size(), [&tile, &sizes, &scaled](qsizetype k) {
        const QSize size = sizes.at(k);
        QImage made(size, QImage::Format_RGB32);
        made.fill(Qt::white);
        QPainter painter(&made);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setTransform(QTransform::fromScale(qreal(size.width()) / tile.width(), qreal(size.height()) / tile.height()));
        painter.drawImage(QPointF(0, 0), tile);
        painter.end();
        scaled[k] = made;
    });
    QList<TiledBackground::Tile> tiles;
    for (const auto &[at, size] : std::as_const(placed))
        tiles.append(TiledBackground::Tile{at, scaled.at(size)});
    new TiledBackground(QRectF(QPointF(0, 0), _stage->fullScreenSize()), tiles, _bgComp);
}


namespace {
// The pictures the scene is about to paint inside `exposed`: every shown holder in it, found
// through the item tree as the scene paints it (the scene's index may not hold items laid out
// in this same turn of the event loop yet).
void collectShown(QGraphicsItem *item, const QRectF &exposed, QList<ClipBitmap *> &shown)
{
    if (!item->isVisible() || item->effectiveOpacity() <= 0)
        return;
    if (auto *bitmap = qobject_cast<ClipBitmap *>(item->toGraphicsObject())) {
        if (!bitmap->isDrawn() && item->sceneBoundingRect().intersects(exposed))
            shown.append(bitmap);
    }
    for (QGraphicsItem *child : item->childItems())
        collectShown(child, exposed, shown);
}
}

void QuibboHomeView::paintEvent(QPaintEvent *event)
{
    // What this frame shows for the first time is drawn side by side first, not picture by
    // picture as the scene paints it; and with it what waits a screen beside it or above it,
    // so the frames of a control sliding in from a side or dropping from the top draw nothing
    // new. Rows further down a list are drawn once they are scrolled to.
    const QRectF visible = mapToScene(event->rect()).boundingRect();
    const QRectF exposed = visible.adjusted(-width(), -height(), width(), 0);
    QList<ClipBitmap *> shown;
    for (QGraphicsItem *item : _stage->items()) {
        if (!item->parentItem())
            collectShown(item, exposed, shown);
    }
    ClipBitmap::drawAhead(shown);
    QGraphicsView::paintEvent(event);
    _stage->framePainted();
    if (!_standUpAsked) {
        _standUpAsked = true;
        QMetaObject::invokeMethod(this, &QuibboHomeView::standUp, Qt::QueuedConnection);
    }
}

void QuibboHomeView::placeFirstScreen()
{
    const QString registered = _platform.stores().registered.text(QStringLiteral("registered"));
    if (!registered.isEmpty())
        _stage->showScreen(Screens::menu().release());
    else
        _stage->showScreen(Screens::registerScreen().release());
}

void QuibboHomeView::writeDefaultPreferences()
{
    PropertyStore &properties = _platform.stores().properties;
    for (const QString &key : {QStringLiteral("soundCheck"), QStringLiteral("pushCheck")}) {
        if (properties.text(key).value_or(QString()).isEmpty()) {
            properties.setText(key, QStringLiteral("true"));
            properties.save();
        }
    }
}
