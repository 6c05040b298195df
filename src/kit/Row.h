#pragma once

#include "kit/ClipBitmap.h"

#include <QGraphicsObject>
#include <QPointer>
#include <utility>

// A row of a list, a tile or a key: what it stands for and, as its only child, its picture.
// The row classes of the screens are kinds of Row with their value type:
//   class PlayFBfriend final : public Row<QString> { Q_OBJECT public: using Row::Row; };
class RowHolder : public QGraphicsObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RowHolder)

public:
    explicit RowHolder(ClipBitmap *picture, QGraphicsItem *parent = nullptr);

    ClipBitmap *picture() const { return _picture; }
    // The picture goes (a tapped key); the row's place stays empty.
    void removePicture();

    QRectF boundingRect() const override { return {}; }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

private:
    QPointer<ClipBitmap> _picture;
};

template <typename Value>
class Row : public RowHolder
{
public:
    Row(Value value, ClipBitmap *picture, QGraphicsItem *parent = nullptr)
        : RowHolder(picture, parent)
        , _value(std::move(value))
    {
    }

    const Value &value() const { return _value; }
    void setValue(Value value) { _value = std::move(value); }

private:
    Value _value;
};
