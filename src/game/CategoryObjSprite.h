#pragma once

#include <QGraphicsObject>

class ClipBitmap;

// One category tile of the round's category choice: the name sent to the server and the picture.
class CategoryObjSprite final : public QGraphicsObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CategoryObjSprite)

public:
    CategoryObjSprite(const QString &category, ClipBitmap *picture, QGraphicsItem *parent = nullptr);

    const QString &category() const { return _category; }
    void setCategory(const QString &category) { _category = category; }
    ClipBitmap *picture() const { return _picture; }

    QRectF boundingRect() const override { return {}; }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

private:
    QString _category;
    ClipBitmap *_picture = nullptr;
};
