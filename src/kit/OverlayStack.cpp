/*
 * Lays groups of pieces over a screen and hides its native inputs meanwhile. The ready-made
 * overlays run through one Builder chain: it registers an empty Overlay, hides the inputs, then
 * adds panel, button and clip to the screen and notes each in the Overlay. A tap on the exit
 * button leads to dismiss(), which clears that Overlay and shows the inputs again where nothing
 * laid later still covers them. One counter numbers overlays and inputs alike, and comparing those
 * numbers decides what covers what.
 */
#include "kit/OverlayStack.h"

#include "kit/ClipBitmap.h"
#include "kit/ElasticTween.h"
#include "kit/FullScreenPanel.h"
#include "kit/Layout.h"
#include "kit/NativeTextInput.h"
#include "kit/Screen.h"
#include "kit/ScreenControls.h"
#include "kit/Stage.h"

#include <QGraphicsView>

OverlayStack::OverlayStack(Screen &screen)
    : _screen(screen)
{
}

OverlayStack::~OverlayStack()
{
    disposeInputs();
}

OverlayStack::Builder::Builder(OverlayStack &stack)
    : _stack(stack)
    , _overlay(stack.newOverlay())
{
    stack.hideInputs();
}

OverlayStack::Builder &OverlayStack::Builder::panel()
{
    _overlay->panel = _stack.addPanel();
    return *this;
}

OverlayStack::Builder &OverlayStack::Builder::exitButton(std::function<void()> onClosed)
{
    // Held weakly, so the button's handler does not keep the overlay alive; lock() gives a
    // reference that lasts through dismiss(), or null once the overlay is gone.
    const std::weak_ptr<Overlay> weak = _overlay;
    OverlayStack *stack = &_stack;
    _overlay->exitButton = _stack.addExitButton([stack, weak, onClosed = std::move(onClosed)] {
        stack->dismiss(weak.lock());
        if (onClosed)
            onClosed();
    });
    return *this;
}

OverlayStack::Builder &OverlayStack::Builder::dropped(const Clip &clip, qreal divisor, qreal seconds, From from)
{
    return dropped(clip.snapshot(divisor, &_stack._screen), seconds, from);
}

OverlayStack::Builder &OverlayStack::Builder::dropped(ClipBitmap *bitmap, qreal seconds, From from)
{
    return droppedTo(bitmap, _stack._screen.metrics().H / 2.0 - bitmap->height() / 2.0, seconds, from);
}

OverlayStack::Builder &OverlayStack::Builder::droppedTo(ClipBitmap *bitmap, qreal y, qreal seconds, From from)
{
    Screen &screen = _stack._screen;
    const Metrics &m = screen.metrics();
    bitmap->setPos(m.W / 2.0 - bitmap->width() / 2.0, from == From::AboveTop ? -bitmap->height() : 0);
    // Laid on top of everything the screen holds at this moment.
    bitmap->setParentItem(nullptr);
    // Qt ignores a parent that is already set, so without the detour through null the bitmap would
    // keep its old place among its siblings.
    bitmap->setParentItem(&screen);
    ElasticTween::animate(bitmap, ElasticTween::Axis::Y, y, seconds);
    _overlay->clip = bitmap;
    return *this;
}

OverlayStack::Builder &OverlayStack::Builder::flyingIn(ClipBitmap *control, qreal y, qreal seconds)
{
    Screen &screen = _stack._screen;
    const Metrics &m = screen.metrics();
    // Begins with its left edge on the screen's right edge: at W 1080 a control 200 wide slides
    // from x 1080 to 440.
    control->setPos(m.W, y);
    control->setParentItem(nullptr);
    control->setParentItem(&screen);
    ElasticTween::animate(control, ElasticTween::Axis::X, m.W / 2.0 - control->width() / 2.0, seconds);
    return this->control(control);
}

OverlayStack::Builder &OverlayStack::Builder::control(ClipBitmap *control)
{
    _overlay->controls.append(control);
    return *this;
}

OverlayStack::Builder OverlayStack::overlay()
{
    return Builder(*this);
}

OverlayStack::Ref OverlayStack::newOverlay()
{
    // Overlays with no piece left are dropped only here. The new one starts empty too, so it needs
    // a piece before the next overlay is begun, or it falls out of the list and no longer covers
    // inputs.
    std::erase_if(_overlays, [](const Ref &overlay) { return !overlay->isShown(); });
    const Ref &overlay = _overlays.emplace_back(std::make_shared<Overlay>());
    overlay->sequence = ++_sequence;
    return overlay;
}

bool OverlayStack::hasOverlay() const
{
    return std::any_of(_overlays.cbegin(), _overlays.cend(), [](const Ref &overlay) { return overlay->isShown(); });
}

std::vector<OverlayStack::Ref> OverlayStack::shownOverlays() const
{
    std::vector<Ref> shown;
    std::copy_if(_overlays.cbegin(), _overlays.cend(), std::back_inserter(shown), [](const Ref &overlay) { return overlay->isShown(); });
    return shown;
}

FullScreenPanel *OverlayStack::addPanel()
{
    return new FullScreenPanel(_screen.metrics().fullScreen, &_screen);
}

ClipBitmap *OverlayStack::addExitButton(std::function<void()> onTapped)
{
    const qreal at = Layout::exitButtonInset * _screen.metrics().s;
    return _screen.controls().addControl(_screen.clip(QStringLiteral("exitBtn")), Layout::exitButtonDivisor, at, at, std::move(onTapped));
}

OverlayStack::Ref OverlayStack::showLoading()
{
    // There is no exit button, so the caller has to end it through the returned Ref.
    return overlay().panel().dropped(_screen.clip(QStringLiteral("LoadingReq")), 620, 0.9, Builder::From::TopEdge).shown();
}

OverlayStack::Ref OverlayStack::showConnectionError(qreal dropSeconds, std::function<void()> onDismissed)
{
    // removeReqFailedHinweis
    return overlay().panel().exitButton(std::move(onDismissed)).dropped(_screen.clip(QStringLiteral("SendenError")), 680, dropSeconds).shown();
}

OverlayStack::Ref OverlayStack::showMessage(const QString &clipName, const QString &field, const QString &text, std::function<void()> onDismissed,
    const MessageStyle &style)
{
    Clip shown = _screen.clip(clipName);
    shown.fitText(field, text, Qt::black);
    // removeErrorFunc
    return overlay().panel().dropped(shown, style.divisor, style.seconds).exitButton(std::move(onDismissed)).shown();
}

OverlayStack::Ref OverlayStack::showNotice(const QString &text, std::function<void()> onDismissed)
{
    Clip shown = _screen.clip(QStringLiteral("errorMsg"));
    shown.fitText(QStringLiteral("errorMsgTxt"), text, Qt::black);
    // Built first, then panel, ExitButton and clip are added together. removeDeletedHinweis
    ClipBitmap *bitmap = shown.snapshot(550, &_screen);
    return overlay().panel().exitButton(std::move(onDismissed)).dropped(bitmap, 0.5).shown();
}

bool OverlayStack::showReplyMessage(const QList<ReplyMessage> &table, const QString &code, std::function<void()> onDismissed, const MessageStyle &style)
{
    for (const ReplyMessage &message : table) {
        // The first match wins. onDismissed can be moved inside the loop because the method
        // returns right after; with no match it is never run.
        if (message.code != code)
            continue;
        const bool success = message.tone == ReplyMessage::Tone::Success;
        showMessage(success ? QStringLiteral("successMsg") : QStringLiteral("errorMsg"), success ? QStringLiteral("successMsgTxt") : QStringLiteral("errorMsgTxt"),
            message.text, std::move(onDismissed), style);
        return true;
    }
    return false;
}

void OverlayStack::showInfo(const QString &infoText)
{
    _screen.clickSound();
    Clip panel = _screen.clip(QStringLiteral("infoCron"));
    panel.fitText(QStringLiteral("infoTxt"), infoText, Qt::black);
    // exitInfo
    overlay().panel().exitButton().dropped(panel, 680, 1.3);
}

void OverlayStack::dismiss(const Ref &overlay)
{
    _screen.clickSound();
    // Cleared first, because an overlay that still has pieces would count as a cover below. A null
    // overlay still clicks and rechecks the inputs.
    if (overlay)
        overlay->clear();
    showUncoveredInputs();
}

NativeTextInput *OverlayStack::addTextInput(const QRectF &rect, int maxCharacters, bool masked)
{
    Stage *stage = _screen.stage();
    QWidget *viewport = stage->views().isEmpty() ? nullptr : stage->views().first()->viewport();
    NativeTextInput::Options options;
    options.maxCharacters = maxCharacters;
    options.masked = masked;
    auto *input = new NativeTextInput(viewport, rect, 35.0 * _screen.metrics().W / 620.0, options);
    _inputs.append(input);
    // Runs parallel to _inputs, index by index. A deleted input leaves a null entry in place, so
    // the two lists stay in step.
    _inputSequence.append(++_sequence);
    return input;
}

void OverlayStack::hideInputs()
{
    for (const QPointer<NativeTextInput> &input : std::as_const(_inputs)) {
        if (input)
            input->hide();
    }
}

void OverlayStack::showInputs()
{
    for (const QPointer<NativeTextInput> &input : std::as_const(_inputs)) {
        if (input)
            input->show();
    }
}

void OverlayStack::showUncoveredInputs()
{
    for (qsizetype i = 0; i < _inputs.size(); ++i) {
        const int made = _inputSequence.at(i);
        // Take input 1, overlay 2 and that overlay's own input 3: while the overlay shows, 1 is
        // covered and 3 is not. With a further overlay 4, clearing only 4 brings back 3 but not 1.
        const bool covered = std::any_of(_overlays.cbegin(), _overlays.cend(),
            [made](const Ref &overlay) { return overlay->isShown() && overlay->sequence > made; });
        if (_inputs.at(i) && !covered)
            _inputs.at(i)->show();
    }
}

void OverlayStack::disposeInputs()
{
    for (const QPointer<NativeTextInput> &input : std::as_const(_inputs)) {
        if (input) {
            // Disconnected before hiding, since losing the focus can make a line edit emit
            // editingFinished. Deletion waits for the event loop, so this may run inside one of
            // the input's own signals.
            input->disconnect();
            input->hide();
            input->deleteLater();
        }
    }
    // With the lists empty a second call does nothing: Screen::leave() disposes first and the
    // destructor calls again.
    _inputs.clear();
    _inputSequence.clear();
}
