#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class ClipBitmap;
class QGraphicsItem;
class Screen;

// The word in play as tiles: a blank for every letter of its first two parts (one line each),
// the letter tile over it hidden until the letter is found. The tiles are smaller the longer
// the longer line is; the lines stand above `bottom`.
class WordTiles final
{
public:
    WordTiles(Screen &screen, QGraphicsItem *parent, const QString &word, qreal bottom);

    // The word's parts split at its spaces; the first two are shown.
    const QStringList &parts() const { return _parts; }
    // Reveals every tile of `letter` (lower-cased on both sides, no accent folded: "A" never
    // reveals "á"); false when the word has none. `newlyShown` counts the tiles shown now.
    bool reveal(const QString &letter, int *newlyShown);
    int tiles() const { return int(_tiles.size()); }
    QList<bool> revealed() const;

private:
    QStringList _parts;
    QList<ClipBitmap *> _tiles;
};
