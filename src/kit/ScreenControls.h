#pragma once

#include "kit/Clip.h"
#include "kit/ScreenServices.h"

#include <QPointer>

#include <functional>

class ClipBitmap;
class QGraphicsItem;
class QGraphicsObject;
class QGraphicsRectItem;
class ListScroller;
class Screen;

// A screen's controls: clips drawn once into bitmaps, tappable while the screen is shown, the
// kit's standard controls (BackButton, information button, invitation button, InlineMessage),
// the ListScroller over the content and the FlyOut.
class ScreenControls final
{
    Q_DISABLE_COPY_MOVE(ScreenControls)

public:
    explicit ScreenControls(Screen &screen);
    ~ScreenControls();

    // A control: the clip drawn once, placed at (x, y) in `parent` (the screen when none).
    ClipBitmap *addBitmap(const Clip &clip, qreal divisor, qreal x, qreal y, QGraphicsItem *parent = nullptr, bool extraPixel = false);
    // The same, answering taps while the screen is shown.
    ClipBitmap *addControl(const Clip &clip, qreal divisor, qreal x, qreal y, std::function<void()> onTap, QGraphicsItem *parent = nullptr);
    void onTap(ClipBitmap *control, std::function<void()> onTap);

    // The back control top left; it flies in unless the screen places it at once.
    ClipBitmap *addBackButton(std::function<void()> backToMenu3, QGraphicsItem *parent = nullptr, bool flyIn = true);
    // InfoPanel: the info button top right, opening the panel with the screen's text.
    // In `parent` when given (a list's content, so it scrolls with the rows).
    ClipBitmap *addInfoButton(const QString &infoText, QGraphicsItem *parent = nullptr);
    // InlineMessage: written into the page (into `parent`), sliding in from the right to the
    // centre at height y; with the invitation button under it when `onInvite` is given.
    ClipBitmap *showInlineMessage(QGraphicsItem *parent, const QString &clipName, const QString &text, qreal y, std::function<void()> onInvite = {});
    // The invitation button "Invitar a amig@s" at W/330 with its top at `top` in `parent`,
    // flying in from beyond the right edge to the centre in 0.5 s.
    ClipBitmap *addInviteButton(QGraphicsItem *parent, qreal top, std::function<void()> onInvite);

    // inviteFriend: the click, then the invitation through the device's share sheet.
    void inviteFriend(InviteWording wording = InviteWording::Standard);

    // setScroller: makes the ListScroller once and sets it over the content; list screens add
    // the invisible spacer first, so the content can be pushed up to show room below the last row.
    // Handing the same content again lays it anew: its spacer moves under the last row, never a second one.
    ListScroller *setScroller(QGraphicsObject *content, bool withSpacer);
    // Moves the content's spacer under its last row, the content left where it is scrolled to:
    // for rows added after the scroller was laid.
    void laySpacer(QGraphicsObject *content);
    ListScroller *scroller() const;
    // Released when the screen is left: the content goes back to the screen.
    void releaseScroller();

    // FlyOut: every control stops answering taps; the three controls leave to the left in
    // 0.2 s, 0.3 s and 0.4 s; the last one's arrival runs `then`.
    void flyOut(ClipBitmap *first, ClipBitmap *second, ClipBitmap *third, std::function<void()> then);
    void stopAnsweringTaps();

private:
    Screen &_screen;
    QPointer<ListScroller> _scroller;
    QGraphicsRectItem *_spacer = nullptr;
    QPointer<QGraphicsObject> _spacerContent;
};
