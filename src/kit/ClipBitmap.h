#pragma once

#include <QGraphicsObject>
#include <QPixmap>
#include <QStringList>

#include <functional>

// A clip drawn once into a bitmap: what a screen places, animates and listens to for taps.
class ClipBitmap final : public QGraphicsObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ClipBitmap)

public:
    ClipBitmap(const QString &clipName, const QImage &image, const QStringList &texts, QGraphicsItem *parent = nullptr);
    // A picture of `size` drawn by `draw` the first time it is painted: a row off screen costs
    // only its place until it is scrolled into view.
    ClipBitmap(const QString &clipName, const QSize &size, std::function<QImage()> draw, const QStringList &texts, QGraphicsItem *parent = nullptr);

    const QString &clipName() const { return _clipName; }
    const QStringList &texts() const { return _texts; }
    int width() const { return _size.width(); }
    int height() const { return _size.height(); }
    // False while a picture drawn when shown has not been painted yet.
    bool isDrawn() const { return !_draw; }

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
    QPixmap _pixmap;
    QSize _size;
    std::function<QImage()> _draw;
    bool _tappable = false;
    bool _cleared = false;
};
