#pragma once

#include <QList>
#include <QStringList>
#include <functional>

class BuchstabeObj;
class QGraphicsItem;
class Screen;

// The round's keyboard of 33 letter keys, five to a row, centred at the bottom of the screen;
// every label at the size fitted on the first key.
class RoundKeyboard final
{
public:
    static const QStringList &letters();

    // Lays the keys in `parent`; a tap on a key runs `onKey` with it.
    RoundKeyboard(Screen &screen, QGraphicsItem *parent, std::function<void(BuchstabeObj *)> onKey);

    const QList<BuchstabeObj *> &keys() const { return _keys; }
    // The keyboard's top edge.
    qreal top() const { return _top; }

private:
    QList<BuchstabeObj *> _keys;
    qreal _top = 0;
};
