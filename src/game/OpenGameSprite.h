#pragma once

#include "game/core/OpenGameRecord.h"

#include <QGraphicsObject>

class ClipBitmap;

// One running match on the main menu: its record and, as its only child, its row picture.
class OpenGameSprite final : public QGraphicsObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OpenGameSprite)

public:
    OpenGameSprite(const OpenGameRecord &record, ClipBitmap *row, QGraphicsItem *parent = nullptr);

    const OpenGameRecord &record() const { return _record; }
    QString gameID() const { return _record.gameId; }
    void setGameID(const QString &gameId) { _record.gameId = gameId; }
    ClipBitmap *row() const { return _row; }

    QRectF boundingRect() const override { return {}; }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

private:
    OpenGameRecord _record;
    ClipBitmap *_row = nullptr;
};
