#pragma once

#include "kit/Clip.h"
#include "kit/Overlay.h"

#include <QList>
#include <QPointer>
#include <QRectF>
#include <functional>
#include <memory>
#include <vector>

class ClipBitmap;
class FullScreenPanel;
class NativeTextInput;
class Screen;

// How a message drops in: its size and its fall time.
struct MessageStyle
{
    qreal divisor = 620;
    qreal seconds = 0.7;
};

// The message of one reply code: the code, the error or success clip, and the text.
struct ReplyMessage
{
    enum class Tone { Error, Success };
    QString code;
    Tone tone = Tone::Error;
    QString text;
};

// A screen's overlays and the native inputs they cover. Overlays and inputs are counted in
// the order they are made: an overlay covers the inputs made before it, not those it holds
// itself (the registration's name panel). Dismissing an overlay clicks, clears its pieces and
// shows again the inputs no other overlay covers.
class OverlayStack final
{
    Q_DISABLE_COPY_MOVE(OverlayStack)

public:
    using Ref = std::shared_ptr<Overlay>;

    explicit OverlayStack(Screen &screen);
    ~OverlayStack();

    // One way to lay an overlay over the screen: the pieces are added on top in the order they
    // are asked for and dismissed together.
    //   overlays().overlay().panel().dropped(message, 620, 0.7).exitButton(onClosed).shown();
    class Builder
    {
    public:
        explicit Builder(OverlayStack &stack);
        Builder &panel();
        // The ExitButton: its tap dismisses the overlay, then runs `onClosed`.
        Builder &exitButton(std::function<void()> onClosed = {});
        // The clip dropped to the screen's centre from above the top edge, or from the top
        // edge itself (the LoadingOverlay).
        enum class From { AboveTop, TopEdge };
        Builder &dropped(const Clip &clip, qreal divisor, qreal seconds, From from = From::AboveTop);
        Builder &dropped(ClipBitmap *bitmap, qreal seconds, From from = From::AboveTop);
        // The same, stopping at height y instead of the centre (the give-up question).
        Builder &droppedTo(ClipBitmap *bitmap, qreal y, qreal seconds, From from = From::AboveTop);
        // A further control flying in from beyond the right edge to the centre line at height y.
        Builder &flyingIn(ClipBitmap *control, qreal y, qreal seconds);
        // A further control of the overlay, cleared with it.
        Builder &control(ClipBitmap *control);
        Ref shown() const { return _overlay; }

    private:
        OverlayStack &_stack;
        Ref _overlay;
    };
    Builder overlay();

    // The pieces the builder lays; the ExitButton alone is also the account screens' way back.
    FullScreenPanel *addPanel();
    ClipBitmap *addExitButton(std::function<void()> onTap);

    // The ready-made overlays, each added on top of what the screen holds.
    Ref showLoading();
    Ref showConnectionError(qreal dropSeconds, std::function<void()> onDismissed = {});
    // The message variant: panel, clip dropped in 0.7 s, ExitButton; closing keeps the screen.
    Ref showMessage(const QString &clipName, const QString &field, const QString &text, std::function<void()> onDismissed = {},
        const MessageStyle &style = {});
    // The notice variant: errorMsg at W/550, panel, ExitButton and clip added together, 0.5 s.
    Ref showNotice(const QString &text, std::function<void()> onDismissed = {});
    // Shows the message the table gives for `code`; false when it gives none.
    bool showReplyMessage(const QList<ReplyMessage> &table, const QString &code, std::function<void()> onDismissed = {},
        const MessageStyle &style = {});
    // The InfoPanel's panel with the screen's text.
    void showInfo(const QString &infoText);

    void dismiss(const Ref &overlay);
    bool hasOverlay() const;
    // The overlays shown now, bottom to top.
    std::vector<Ref> shownOverlays() const;

    // Native inputs of the screen: hidden under its overlays, disposed when it is left.
    NativeTextInput *addTextInput(const QRectF &rect, int maxCharacters, bool masked);
    void hideInputs();
    void showInputs();
    // Shows the inputs that no overlay laid over them still covers.
    void showUncoveredInputs();
    const QList<QPointer<NativeTextInput>> &textInputs() const { return _inputs; }
    void disposeInputs();

private:
    Ref newOverlay();

    Screen &_screen;
    std::vector<Ref> _overlays;
    int _sequence = 0;
    QList<QPointer<NativeTextInput>> _inputs;
    QList<int> _inputSequence;
};
