#pragma once

#include <QString>
#include <functional>

class ClipBitmap;
class NativeTextInput;
class QGraphicsItem;
class Screen;

// The one-line input with its button, as the player search and the word suggestion lay it:
// the field clip and the button 8 s to its right fly in from the right edge at `y`, the field's
// left edge 15 s plus half the BackButton's width from the screen's; the native input stands
// over the field's final place at once.
struct InputLine
{
    ClipBitmap *field = nullptr;
    ClipBitmap *button = nullptr;
    NativeTextInput *input = nullptr;

    struct Shape
    {
        QString fieldClip = QStringLiteral("searchIp");
        QString buttonClip;
        qreal y = 0;
        qreal backButtonWidth = 0;
        qreal flySeconds = 0.6;
        int maxCharacters = 15;
        // The content the line scrolls with; the screen when none.
        QGraphicsItem *parent = nullptr;
    };
    // The button's tap and the input's return key both run `onAction`.
    static InputLine lay(Screen &screen, const Shape &shape, std::function<void()> onAction);

    qreal bottom() const;
};
