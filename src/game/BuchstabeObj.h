#pragma once

#include <QGraphicsObject>

class ClipBitmap;

// One letter key of the round keyboard: its letter and, as its only child, the key picture.
class BuchstabeObj final : public QGraphicsObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BuchstabeObj)

public:
    BuchstabeObj(const QString &letter, ClipBitmap *picture, QGraphicsItem *parent = nullptr);

    const QString &buchst() const { return _buchst; }
    void setBuchst(const QString &letter) { _buchst = letter; }
    ClipBitmap *picture() const { return _picture; }
    // The tapped key vanishes; its place stays empty.
    void removePicture();

    QRectF boundingRect() const override { return {}; }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

private:
    QString _buchst;
    ClipBitmap *_picture = nullptr;
};
