#include "kit/ClipBitmap.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

ClipBitmap::ClipBitmap(const QString &clipName, const QImage &image, const QStringList &texts, QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , _clipName(clipName)
    , _texts(texts)
    , _pixmap(QPixmap::fromImage(image))
    , _size(_pixmap.size())
{
    setAcceptedMouseButtons(Qt::NoButton);
    setObjectName(clipName);
}

ClipBitmap::ClipBitmap(const QString &clipName, const QSize &size, std::function<QImage()> draw, const QStringList &texts, QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , _clipName(clipName)
    , _texts(texts)
    , _size(size)
    , _draw(std::move(draw))
{
    setAcceptedMouseButtons(Qt::NoButton);
    setObjectName(clipName);
}

void ClipBitmap::setTappable(bool tappable)
{
    _tappable = tappable && !_cleared;
    setAcceptedMouseButtons(_tappable ? Qt::LeftButton : Qt::NoButton);
}

void ClipBitmap::clear()
{
    setTappable(false);
    _cleared = true;
    prepareGeometryChange();
    _pixmap = QPixmap();
    _size = QSize(0, 0);
    _draw = nullptr;
    hide();
}

void ClipBitmap::discard()
{
    disconnect();
    clear();
    deleteLater();
}

QRectF ClipBitmap::boundingRect() const
{
    return QRectF(0, 0, _size.width(), _size.height());
}

void ClipBitmap::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (_draw) {
        _pixmap = QPixmap::fromImage(_draw());
        _draw = nullptr;
    }
    painter->drawPixmap(0, 0, _pixmap);
}

void ClipBitmap::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (_tappable)
        event->accept();
    else
        event->ignore();
}

void ClipBitmap::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (_tappable && boundingRect().contains(event->pos()))
        Q_EMIT tapped();
}
