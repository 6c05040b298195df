/*
 * Builds the letter keys in a grid on one layer, then centres that layer above the screen's bottom
 * edge. The order of letters() decides each key's place and its index in keys(). A tap hands the
 * key object itself to the callback.
 */
#include "game/RoundKeyboard.h"

#include "game/BuchstabeObj.h"
#include "kit/ClipBitmap.h"
#include "kit/Layer.h"
#include "kit/Layout.h"
#include "kit/Screen.h"

namespace {
// The keys at W / divisor, so many to a row, this far apart in s.
constexpr int keysPerRow = 5;
constexpr qreal keyDivisor = 580;
constexpr qreal keyGap = 5;
}

const QStringList &RoundKeyboard::letters()
{
    static const QStringList keys = [] {
        QStringList all;
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            all.append(QString(QLatin1Char(letter)));
        // The accented capitals follow Z, at indices 26 to 32, starting with Ñ.
        for (const char16_t accented : {u'\u00D1', u'\u00C1', u'\u00C9', u'\u00CD', u'\u00D3', u'\u00DA', u'\u00DC'})
            all.append(QString(QChar(accented)));
        return all;
    }();
    return keys;
}

RoundKeyboard::RoundKeyboard(Screen &screen, QGraphicsItem *parent, std::function<void(BuchstabeObj *)> onKey)
{
    const Metrics &m = screen.metrics();
    auto *keyboard = new Layer(parent);
    // One size for all 33 labels, fitted on the first key.
    qreal labelSize = 0;
    qreal keyWidth = 0;
    qreal keyHeight = 0;
    for (int k = 0; k < letters().size(); ++k) {
        Clip face = screen.clip(QStringLiteral("buchstabeSpiel"));
        if (k == 0)
            labelSize = face.fitText(QStringLiteral("buchTxt"), letters().at(k), Qt::black);
        else
            face.setText(QStringLiteral("buchTxt"), letters().at(k), Qt::black, labelSize);
        ClipBitmap *picture = face.snapshot(keyDivisor, nullptr);
        keyWidth = picture->width();
        keyHeight = picture->height();
        auto *key = new BuchstabeObj(letters().at(k), picture, keyboard);
        // Index 26 lands in column 26 % 5 = 1 and row 26 / 5 = 5, both counted from 0.
        key->setPos((k % keysPerRow) * (keyWidth + keyGap * m.s), (k / keysPerRow) * (keyHeight + keyGap * m.s));
        // Each handler holds its own copy of `onKey`, so the callback lasts beyond this
        // constructor.
        screen.controls().onTap(picture, [onKey, key] { onKey(key); });
        _keys.append(key);
    }
    // Rounds up so that a partly filled row counts: (33 + 4) / 5 = 7 rows, the last with three
    // keys. The height, and with it `_top`, depends on this.
    const int rows = int((letters().size() + keysPerRow - 1) / keysPerRow);
    const qreal width = keysPerRow * keyWidth + (keysPerRow - 1) * keyGap * m.s;
    const qreal height = rows * keyHeight + (rows - 1) * keyGap * m.s;
    _top = m.H - height - Layout::gap * m.s;
    keyboard->setPos(m.W / 2.0 - width / 2.0, _top);
}
