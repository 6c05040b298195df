/*
 * Shows one clip picture as a scene item, either handed over ready-made or drawn on demand from
 * the holder's own copy of the clip. Painting goes through image(), which prefers a picture the
 * holder keeps itself and otherwise asks the clip and its shared cache. drawAhead() does that work
 * for several holders in one batch. Clearing is final, since nothing resets the flag.
 */
#include "kit/ClipBitmap.h"

#include "kit/Clip.h"
#include "kit/FrameStrips.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

ClipBitmap::ClipBitmap(const QString &clipName, const QImage &image, const QStringList &texts, QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , _clipName(clipName)
    , _texts(texts)
    , _size(image.size())
    , _fixed(image)
{
    setAcceptedMouseButtons(Qt::NoButton);
    setObjectName(clipName);
}

ClipBitmap::ClipBitmap(const Clip &clip, qreal divisor, bool extraPixel, QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , _clipName(clip.name())
    , _texts(clip.texts())
    , _size(clip.renderSize(divisor, extraPixel).expandedTo(QSize(1, 1)))
    , _clip(std::make_unique<const Clip>(clip))
    , _divisor(divisor)
    , _extraPixel(extraPixel)
    , _key(clip.pictureKey(divisor, extraPixel))
{
    setAcceptedMouseButtons(Qt::NoButton);
    setObjectName(_clipName);
}

ClipBitmap::~ClipBitmap() = default;

QImage ClipBitmap::image() const
{
    if (_cleared)
        return {};
    if (!_clip)
        return _fixed;
    if (!_held.isNull())
        return _held;
    const QImage picture = _clip->picture(_divisor, _extraPixel);
    // Without this, a picture the cache did not keep would be drawn again at every paint.
    if (!Clip::isPictureCached(_key))
        _held = picture;
    return picture;
}

bool ClipBitmap::isDrawn() const
{
    return !_cleared && (_clip ? !_held.isNull() || Clip::isPictureCached(_key) : !_fixed.isNull());
}

void ClipBitmap::drawAhead(const QList<ClipBitmap *> &holders)
{
    QList<ClipBitmap *> undrawn;
    QList<Clip::Order> orders;
    for (ClipBitmap *holder : holders) {
        if (holder->_cleared || !holder->_clip || !holder->_held.isNull() || Clip::isPictureCached(holder->_key))
            continue;
        undrawn.append(holder);
        orders.append(Clip::Order{holder->_clip.get(), holder->_divisor, holder->_extraPixel});
    }
    // A single picture gains nothing from a batch; image() draws it at the first paint.
    if (orders.size() < 2)
        return;
    const QList<QImage> drawn = Clip::pictures(orders);
    // A picture the shared cache could not keep stays with its holder, as image() does it.
    for (qsizetype i = 0; i < undrawn.size(); ++i) {
        if (!Clip::isPictureCached(undrawn.at(i)->_key))
            undrawn.at(i)->_held = drawn.at(i);
    }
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
    // Has to come before _size changes: boundingRect() is computed from it, and the scene must
    // hear of the change while the old bounds still hold.
    prepareGeometryChange();
    _size = QSize();
    _fixed = QImage();
    _held = QImage();
    _clip.reset();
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
    if (!_cleared)
        FrameStrips::drawImage(*painter, image());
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
    // The release goes to the item that accepted the press even when the pointer has left it: on a
    // 100 by 40 picture, a release at (120, 10) is no tap.
    if (_tappable && boundingRect().contains(event->pos()))
        Q_EMIT tapped();
}
