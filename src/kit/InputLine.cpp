/*
 * Builds the field, its button and the native input from one Shape and returns pointers to them.
 * The field comes first because the button's resting place is reckoned from its width; the tap and
 * the return key share one action.
 */
#include "kit/InputLine.h"

#include "kit/ClipBitmap.h"
#include "kit/ElasticTween.h"
#include "kit/Layout.h"
#include "kit/NativeTextInput.h"
#include "kit/Screen.h"

namespace {
// The field's clip is drawn at W/520; the input lies over its white inside.
constexpr qreal lineDivisor = 520;
constexpr qreal buttonGap = 8;
}

InputLine InputLine::lay(Screen &screen, const Shape &shape, std::function<void()> onAction)
{
    const Metrics &m = screen.metrics();
    const qreal unit = m.W / lineDivisor;
    // On a screen 1080 wide, s is 1: a BackButton 100 wide puts the field at 15 + 50 = 65.
    const qreal fieldX = Layout::gap * m.s + shape.backButtonWidth / 2.0;
    InputLine line;
    line.field = screen.controls().addBitmap(screen.clip(shape.fieldClip), lineDivisor, m.W, shape.y, shape.parent);
    ElasticTween::animate(line.field, ElasticTween::Axis::X, fieldX, shape.flySeconds);
    line.button = screen.controls().addControl(screen.clip(shape.buttonClip), lineDivisor, m.W, shape.y, onAction, shape.parent);
    ElasticTween::animate(line.button, ElasticTween::Axis::X, fieldX + line.field->width() + buttonGap * m.s, shape.flySeconds);
    line.input = screen.overlays().addTextInput(
        QRectF(30 * unit + shape.backButtonWidth / 2.0, shape.y + 18 * unit, 310 * unit, 46 * unit), shape.maxCharacters, false);
    Screen *owner = &screen;
    // The screen is the connection's context, so the connection ends with it; isLeft covers the
    // time between leaving and deletion.
    QObject::connect(line.input, &NativeTextInput::actionKeyReleased, owner, [owner, onAction = std::move(onAction)] {
        if (!owner->isLeft())
            onAction();
    });
    return line;
}

qreal InputLine::bottom() const
{
    return field->y() + field->height();
}
