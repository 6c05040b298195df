/*
 * Stacks clip pictures downwards by keeping a running top that each added entry pushes on by its
 * height and the gap.
 */
#include "kit/EntryColumn.h"

#include "kit/ClipBitmap.h"
#include "kit/ElasticTween.h"
#include "kit/Screen.h"

EntryColumn::EntryColumn(Screen &screen, qreal top, QGraphicsItem *parent, qreal gap)
    : _screen(screen)
    , _parent(parent)
    , _top(top)
    , _gap(gap * screen.metrics().s)
{
}

ClipBitmap *EntryColumn::add(const Clip &face, qreal divisor, qreal seconds, std::function<void()> onTap)
{
    const Metrics &m = _screen.metrics();
    ClipBitmap *entry = _screen.controls().addBitmap(face, divisor, m.W, _top, _parent);
    const qreal x = m.W / 2.0 - entry->width() / 2.0;
    if (seconds > 0)
        ElasticTween::animate(entry, ElasticTween::Axis::X, x, seconds);
    else
        entry->setX(x);
    if (onTap)
        _screen.controls().onTap(entry, std::move(onTap));
    // With a top of 100, an entry 50 high and a gap of 10, the next entry stands at 160.
    _top += entry->height() + _gap;
    return entry;
}
