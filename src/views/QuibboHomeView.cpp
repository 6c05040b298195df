#include "views/QuibboHomeView.h"

#include "kit/Clip.h"
#include "kit/Layer.h"
#include "kit/Screen.h"
#include "kit/Screens.h"
#include "kit/Stage.h"
#include "platform/Platform.h"

#include <QGraphicsPixmapItem>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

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
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setBackgroundBrush(Qt::white);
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
    placeFirstScreen();
    writeDefaultPreferences();
}

void QuibboHomeView::layTiledBackground()
{
    const Metrics metrics = Metrics::measure(_stage->fullScreenSize());
    const QSizeF own = Clip::ownSize(QStringLiteral("bg"));
    const int bitmapWidth = int(own.width() - 1);
    const int bitmapHeight = int(own.height() - 1);
    if (bitmapWidth <= 0 || bitmapHeight <= 0 || metrics.W <= 0)
        return;
    // The clip is drawn once at its own scale into a bitmap one pixel smaller each way.
    QImage tile(bitmapWidth, bitmapHeight, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    {
        QPainter painter(&tile);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        QSvgRenderer renderer(QStringLiteral(":/clips/bg.svg"));
        renderer.render(&painter, QRectF(QPointF(0, 0), own));
    }
    const QPixmap pixmap = QPixmap::fromImage(tile);
    const qreal scale = metrics.W / 350.0;
    const qreal tileWidth = bitmapWidth * scale;
    const qreal tileHeight = bitmapHeight * scale;
    const int rows = tilesAlong(metrics.H, bitmapHeight, metrics.W) + 1;
    const int columns = tilesAlong(metrics.W, bitmapWidth, metrics.W) + 1;
    // Each tile edge on the whole pixel nearest to c tw (r th): Qt rounds a scaled bitmap's
    // position and size apart, which left a hairline of the view's white between some tiles.
    const auto edge = [](int index, qreal size) { return qreal(qRound(index * size)); };
    for (int row = 0; row < rows; ++row) {
        const qreal top = edge(row, tileHeight);
        const qreal height = edge(row + 1, tileHeight) - top;
        for (int column = 0; column < columns; ++column) {
            const qreal left = edge(column, tileWidth);
            const qreal width = edge(column + 1, tileWidth) - left;
            auto *item = new QGraphicsPixmapItem(pixmap, _bgComp);
            item->setTransformationMode(Qt::FastTransformation);
            item->setTransform(QTransform::fromScale(width / bitmapWidth, height / bitmapHeight));
            item->setPos(left, top);
        }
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
