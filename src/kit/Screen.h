#pragma once

#include "kit/Clip.h"
#include "kit/Metrics.h"
#include "kit/ListScroller.h"
#include "kit/Overlay.h"

#include <QGraphicsObject>
#include <QList>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class ClipBitmap;
class FullScreenPanel;
class QGraphicsRectItem;
class ListScroller;
class NativeTextInput;
class Platform;
class ScreenServices;
class ServerRequest;
class Stage;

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

// Base of every screen: constructed off the stage, it builds itself once it is placed on the
// stage (init, then buildBG) and is left exactly once, by the switch to the next screen. A left
// screen shows nothing more and answers nothing: every handler of the kit checks for it.
class Screen : public QGraphicsObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Screen)

public:
    explicit Screen(QGraphicsItem *parent = nullptr);
    ~Screen() override;

    QRectF boundingRect() const override { return {}; }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

    bool isBuilt() const { return _built; }
    bool isLeft() const { return _left; }
    const Metrics &metrics() const { return _metrics; }

    Stage *stage() const;
    // The device's services for the screen's own use (stores, dialogs, social network...).
    Platform &platform() const;
    // What the kit uses of them.
    ScreenServices &services() const;

    // Called by the stage when the next screen takes this one's place.
    void leave();
    // The back key pressed while this screen is shown; false when the screen does not listen.
    bool handleBackKey();

    // The switch to the next screen, with the click when a tap, the back key or a reload runs it.
    // A left screen switches to nothing: the next screen is not even built.
    template <typename Next, typename... Args>
    void switchTo(bool withClick, Args &&...args)
    {
        if (!_left)
            screenSwitch(std::make_unique<Next>(std::forward<Args>(args)...), withClick);
    }
    void screenSwitch(std::unique_ptr<Screen> next, bool withClick);

    // Plays the screen's click, only when the sound preference is exactly "true".
    void clickSound();
    bool soundOn() const;
    QString ownUserName() const;

    Clip clip(const QString &name) const { return Clip(name, metrics()); }
    // A control: the clip drawn once, placed at (x, y) in `parent` (the screen when none).
    ClipBitmap *addBitmap(const Clip &clip, qreal divisor, qreal x, qreal y, QGraphicsItem *parent = nullptr, bool extraPixel = false);
    // The same, answering taps while the screen is shown.
    ClipBitmap *addControl(const Clip &clip, qreal divisor, qreal x, qreal y, std::function<void()> onTap, QGraphicsItem *parent = nullptr);
    void onTap(ClipBitmap *control, std::function<void()> onTap);

    // Requests: the LoadingOverlay while under way, the ConnectionErrorOverlay on a failure.
    ServerRequest *gameRequest(const QString &script);
    struct SendOptions
    {
        bool loading = true;
        qreal errorDropSeconds = 1.3;
        // A send refused at once drops its error this fast.
        qreal refusedDropSeconds = 1.3;
        // Run when the player closes the ConnectionErrorOverlay of this request.
        std::function<void()> onErrorDismissed;
    };
    void send(ServerRequest *request, std::function<void(const QByteArray &)> onReply);
    void send(ServerRequest *request, std::function<void(const QByteArray &)> onReply, const SendOptions &options);
    // A request whose reply is not read (deletions, declines): no LoadingOverlay; a transport
    // failure still shows the ConnectionErrorOverlay, unless the screen shows nothing for it
    // (the menu's decline). `onAnswered` runs when the server answered.
    enum class FailureShown { ConnectionError, Nothing };
    void sendUnread(ServerRequest *request, std::function<void()> onAnswered = {}, FailureShown failure = FailureShown::ConnectionError);

    using OverlayRef = std::shared_ptr<Overlay>;
    // One way to lay an overlay over the screen: the pieces are added on top in the order they
    // are asked for and dismissed together (click, pieces cleared, inputs shown again).
    //   overlay().panel().dropped(message, 620, 0.7).exitButton(onClosed).shown();
    class OverlayBuilder
    {
    public:
        explicit OverlayBuilder(Screen &screen);
        OverlayBuilder &panel();
        // The ExitButton: its tap dismisses the overlay, then runs `onClosed`.
        OverlayBuilder &exitButton(std::function<void()> onClosed = {});
        // The clip dropped to the screen's centre from above the top edge, or from the top
        // edge itself (the LoadingOverlay).
        enum class From { AboveTop, TopEdge };
        OverlayBuilder &dropped(const Clip &clip, qreal divisor, qreal seconds, From from = From::AboveTop);
        OverlayBuilder &dropped(ClipBitmap *bitmap, qreal seconds, From from = From::AboveTop);
        // The same, stopping at height y instead of the centre (the give-up question).
        OverlayBuilder &droppedTo(ClipBitmap *bitmap, qreal y, qreal seconds, From from = From::AboveTop);
        // A further control flying in from beyond the right edge to the centre line at height y.
        OverlayBuilder &flyingIn(ClipBitmap *control, qreal y, qreal seconds);
        // A further control of the overlay, cleared with it.
        OverlayBuilder &control(ClipBitmap *control);
        OverlayRef shown() const { return _overlay; }

    private:
        Screen &_screen;
        OverlayRef _overlay;
    };
    OverlayBuilder overlay();

    using MessageStyle = ::MessageStyle;
    using ReplyMessage = ::ReplyMessage;
    // Shows the message the table gives for `code`; false when it gives none.
    bool showReplyMessage(const QList<ReplyMessage> &table, const QString &code, std::function<void()> onDismissed = {},
        const MessageStyle &style = {});

    // The pieces the builder lays; the ExitButton alone is also the account screens' way back.
    FullScreenPanel *addPanel();
    ClipBitmap *addExitButton(std::function<void()> onTap);
    // Overlays, each added on top of what the screen holds.
    OverlayRef showLoading();
    OverlayRef showConnectionError(qreal dropSeconds, std::function<void()> onDismissed = {});
    // The message variant: panel, clip dropped in 0.7 s, ExitButton; closing keeps the screen.
    OverlayRef showMessage(const QString &clipName, const QString &field, const QString &text, std::function<void()> onDismissed = {},
        const MessageStyle &style = {});
    // The notice variant: errorMsg at W/550, panel, ExitButton and clip added together, 0.5 s.
    OverlayRef showNotice(const QString &text, std::function<void()> onDismissed = {});
    // Dismisses an overlay: click, inputs shown again, its pieces cleared.
    void dismiss(const OverlayRef &overlay);
    bool hasOverlay() const;

    // InlineMessage: written into the page (into `parent`), sliding in from the right to the
    // centre at height y; with the invitation button under it when `onInvite` is given.
    ClipBitmap *showInlineMessage(QGraphicsItem *parent, const QString &clipName, const QString &text, qreal y, std::function<void()> onInvite = {});
    // The invitation button "Invitar a amig@s" at W/330 with its top at `top` in `parent`,
    // flying in from beyond the right edge to the centre in 0.5 s.
    ClipBitmap *addInviteButton(QGraphicsItem *parent, qreal top, std::function<void()> onInvite);
    // InfoPanel: the info button top right, opening the panel with the screen's text.
    // In `parent` when given (a list's content, so it scrolls with the rows).
    ClipBitmap *addInfoButton(const QString &infoText, QGraphicsItem *parent = nullptr);
    void showInfo(const QString &infoText);

    // The back control top left; it flies in unless the screen places it at once.
    ClipBitmap *addBackButton(std::function<void()> backToMenu3, QGraphicsItem *parent = nullptr, bool flyIn = true);
    // setScroller: makes the ListScroller once and sets it over the content; list screens add
    // the invisible spacer first, so the content can be pushed up to show room below the last row.
    // Handing the same content again lays it anew: its spacer moves under the last row, never a second one.
    ListScroller *setScroller(QGraphicsObject *content, bool withSpacer);
    ListScroller *scroller() const { return _scroller; }
    // FlyOut: every control stops answering taps; the three controls leave to the left in
    // 0.2 s, 0.3 s and 0.4 s; the last one's arrival runs `then`.
    void flyOut(ClipBitmap *first, ClipBitmap *second, ClipBitmap *third, std::function<void()> then);
    void stopAnsweringTaps();

    // Native inputs of this screen: hidden under its overlays, disposed when it is left.
    NativeTextInput *addTextInput(const QRectF &rect, int maxCharacters, bool masked);
    void hideInputs();
    void showInputs();
    const QList<QPointer<NativeTextInput>> &textInputs() const { return _inputs; }
    void disposeInputs();

protected:
    virtual void init();
    virtual void buildBG() = 0;
    // What a screen of its own releases when it is left (its outside listeners).
    virtual void releaseOnLeave() {}
    // Screens with a back key say what it does; the default is the platform's own action.
    void listenToBackKey(std::function<void()> onBack);
    void stopListeningToBackKey();
    // A connection kept only while the screen is shown.
    void keepWhileShown(const QMetaObject::Connection &connection);

    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

    OverlayRef newOverlay();

private:
    // Shows the inputs that no overlay laid over them still covers.
    void showUncoveredInputs();

    std::vector<OverlayRef> _overlays;
    // Overlays and inputs are counted in the order they are made: an overlay covers the inputs
    // made before it, not those it holds itself (the registration's name panel).
    int _sequence = 0;
    QList<int> _inputSequence;

    Metrics _metrics;
    bool _built = false;
    bool _left = false;
    std::function<void()> _onBack;
    QList<QMetaObject::Connection> _outside;
    QList<QPointer<NativeTextInput>> _inputs;
    QObject *_click = nullptr;
    QPointer<ListScroller> _scroller;
    QGraphicsRectItem *_spacer = nullptr;
    QPointer<QGraphicsObject> _spacerContent;
    Platform *_platform = nullptr;
    ScreenServices *_services = nullptr;
};

// RowList: row k of a list stands at list top + k * (row height + 15 s).
inline qreal rowY(qreal listTop, int k, qreal rowHeight, qreal s)
{
    return listTop + k * (rowHeight + 15 * s);
}
