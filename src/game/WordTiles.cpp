/*
 * Lays a blank and a hidden letter tile at the same spot for each character of the word's first
 * two parts. The tiles sit in one flat list, line after line, and reveal walks the parts in that
 * same order to find a character's tile. Whether a tile is visible is the only record of what has
 * been found.
 */
#include "game/WordTiles.h"

#include "kit/ClipBitmap.h"
#include "kit/Layer.h"
#include "kit/Layout.h"
#include "kit/Screen.h"

#include <algorithm>

namespace {
constexpr int shownLines = 2;
// The tiles stand this far apart in a line, the lines this far apart.
constexpr qreal tileGap = 5;
constexpr qreal lineGap = 10;
// The word stands this far above the keyboard.
constexpr qreal aboveKeyboard = 35;
// The tiles at W / divisor: smaller for a long line, larger for a short one.
constexpr qreal longLineDivisor = 1130;
constexpr qreal middleLineDivisor = 930;
constexpr qreal shortLineDivisor = 830;

// The tile size follows the longer of the two shown lines.
qreal tileDivisor(qsizetype longest)
{
    // From 11 characters the divisor is 1130, from 7 to 10 it is 930, and up to 6 it is 830. Lines
    // of 4 and 8 characters therefore both use 930.
    if (longest > 10)
        return longLineDivisor;
    if (longest >= 7)
        return middleLineDivisor;
    return shortLineDivisor;
}
}

WordTiles::WordTiles(Screen &screen, QGraphicsItem *parent, const QString &word, qreal bottom)
    : _parts(word.split(QLatin1Char(' ')))
{
    const Metrics &m = screen.metrics();
    const QStringList shown = _parts.mid(0, shownLines);
    qsizetype longest = 0;
    for (const QString &part : shown)
        longest = std::max(longest, part.size());
    const qreal divisor = tileDivisor(longest);

    // The blanks' layer comes first because Qt draws siblings of equal z in insertion order, which
    // puts the letters on top.
    auto *blankLayer = new Layer(parent);
    auto *letterLayer = new Layer(parent);
    for (int line = 0; line < shown.size(); ++line) {
        const QString &part = shown.at(line);
        for (int i = 0; i < part.size(); ++i) {
            ClipBitmap *blank = screen.clip(QStringLiteral("emptyWord")).snapshot(divisor, blankLayer);
            Clip letter = screen.clip(QStringLiteral("wortbSpiel"));
            letter.fitText(QStringLiteral("buchTxt"), part.at(i).toUpper(), Qt::black);
            ClipBitmap *tile = letter.snapshot(divisor, letterLayer);
            const QPointF at(i * (blank->width() + tileGap * m.s), line * (blank->height() + lineGap * m.s));
            blank->setPos(at);
            tile->setPos(at);
            tile->hide();
            _tiles.append(tile);
        }
    }
    // Measured once the blanks are placed, so one or two lines both end the same distance above
    // `bottom`.
    const qreal layerHeight = blankLayer->childrenBoundingRect().bottom();
    const QPointF place(Layout::gap * m.s, bottom - layerHeight - aboveKeyboard * m.s);
    blankLayer->setPos(place);
    letterLayer->setPos(place);
}

// Only the word's character is lowered here, so `letter` has to arrive in lower case. `newlyShown`
// must not be null and is added to, never reset. For "sol rojo", a first "o" shows tiles 1, 4 and
// 6 and adds 3.
bool WordTiles::reveal(const QString &letter, int *newlyShown)
{
    int index = 0;
    bool hit = false;
    for (const QString &part : _parts.mid(0, shownLines)) {
        for (const QChar character : part) {
            if (QString(character).toLower() == letter) {
                ClipBitmap *tile = _tiles.at(index);
                if (!tile->isVisible()) {
                    tile->show();
                    ++*newlyShown;
                }
                // Set for a tile that was already visible too: repeating a found letter returns
                // true and adds nothing to the count.
                hit = true;
            }
            // Advances for every character, hit or not, to stay in step with the order in which
            // the constructor appended the tiles.
            ++index;
        }
    }
    return hit;
}

QList<bool> WordTiles::revealed() const
{
    QList<bool> shown;
    for (const ClipBitmap *tile : _tiles)
        shown.append(tile->isVisible());
    return shown;
}
