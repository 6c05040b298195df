#pragma once

#include <QGraphicsObject>
#include <QImage>
#include <QList>
#include <QStringList>

#include <memory>

class Clip;

// A clip drawn into a bitmap: what a screen places, animates and listens to for taps. Its
// size is known at once; the picture is drawn when it is first painted and shared with every
// holder of the same clip, texts and size, so holders never painted (rows far down a list)
// cost no picture.
class ClipBitmap final : public QGraphicsObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ClipBitmap)

public:
    // A holder of a picture drawn elsewhere.
    ClipBitmap(const QString &clipName, const QImage &image, const QStringList &texts, QGraphicsItem *parent = nullptr);
    // A holder of the clip's picture at W / divisor.
    ClipBitmap(const Clip &clip, qreal divisor, bool extraPixel, QGraphicsItem *parent = nullptr);
    ~ClipBitmap() override;

    const QString &clipName() const { return _clipName; }
    const QStringList &texts() const { return _texts; }
    int width() const { return _size.width(); }
    int height() const { return _size.height(); }
    // The picture, drawn now when no holder has it drawn; null once cleared.
    QImage image() const;
    // Whether the picture is drawn and kept, by this holder or by the shared cache.
    bool isDrawn() const;
    // Draws the pictures of those `holders` that are not drawn yet, side by side on the
    // picture threads, before they are painted one after the other.
    static void drawAhead(const QList<ClipBitmap *> &holders);

    void setTappable(bool tappable);
    bool isTappable() const { return _tappable; }
    // Removes the picture: the holder neither shows nor takes taps any more.
    void clear();
    bool isCleared() const { return _cleared; }
    // Cleared and taken off its listeners now, freed once the event being handled is over.
    void discard();

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

Q_SIGNALS:
    void tapped();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QString _clipName;
    QStringList _texts;
    QSize _size;
    // Either a fixed picture, or the clip that draws it with its cache key.
    QImage _fixed;
    std::unique_ptr<const Clip> _clip;
    qreal _divisor = 0;
    bool _extraPixel = false;
    QString _key;
    // A picture too large for the shared cache stays with its holder.
    mutable QImage _held;
    bool _tappable = false;
    bool _cleared = false;
};
