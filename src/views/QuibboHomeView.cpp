#include "views/QuibboHomeView.h"

#include "game/menu.h"
#include "kit/Clip.h"
#include "kit/Layer.h"
#include "kit/Stage.h"
#include "login/Register.h"
#include "platform/Platform.h"

#include <QGraphicsPixmapItem>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace {
// Half up, as the tile grid counts its rows and columns.
int roundHalfUp(qreal value)
{
    return int(std::floor(value + 0.5));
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

    _stage = new Stage(platform, QSizeF(screenSize), this);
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
    if (bitmapWidth <= 0 || bitmapHeight <= 0)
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
    const int rows = roundHalfUp(metrics.H / tileHeight) + 1;
    const int columns = roundHalfUp(metrics.W / tileWidth) + 1;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            auto *item = new QGraphicsPixmapItem(pixmap, _bgComp);
            item->setTransformationMode(Qt::FastTransformation);
            item->setTransform(QTransform::fromScale(scale, scale));
            item->setPos(column * tileWidth, row * tileHeight);
        }
    }
}

void QuibboHomeView::placeFirstScreen()
{
    const QString registered = _platform.stores().registered.text(QStringLiteral("registered"));
    if (!registered.isEmpty())
        _stage->showScreen(new menu);
    else
        _stage->showScreen(new Register);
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
