#pragma once

#include "kit/Clip.h"
#include "kit/Layout.h"

#include <functional>

class ClipBitmap;
class QGraphicsItem;
class Screen;

// A column of entries one under the other, each centred and sliding in from beyond the right
// edge (or placed at once), with a gap between them: the start-a-match hub, the settings and
// the statistics.
class EntryColumn final
{
public:
    // The first entry's top at `top`, in `parent` (the screen when none).
    EntryColumn(Screen &screen, qreal top, QGraphicsItem *parent = nullptr, qreal gap = Layout::gap);

    // The next entry, sliding in for `seconds` (0: placed at once), answering taps when
    // `onTap` is given.
    ClipBitmap *add(const Clip &face, qreal divisor, qreal seconds, std::function<void()> onTap = {});
    // Where the next entry would stand.
    qreal nextTop() const { return _top; }

private:
    Screen &_screen;
    QGraphicsItem *_parent;
    qreal _top;
    qreal _gap;
};
