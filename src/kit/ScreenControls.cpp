/*
 * Draws clips into bitmap items, places them in the screen or a given parent, and slides them with
 * ElasticTween. Each control is made by addBitmap and wired by onTap, which drops a tap once the
 * screen is left. A sliding control's start or resting x depends on its width, so it is drawn
 * first and moved afterwards. setScroller and laySpacer keep one scroller and the current
 * content's spacer between calls.
 */
#include "kit/ScreenControls.h"

#include "kit/ClipBitmap.h"
#include "kit/ElasticTween.h"
#include "kit/Layout.h"
#include "kit/ListScroller.h"
#include "kit/OverlayStack.h"
#include "kit/Screen.h"

#include <QGraphicsRectItem>
#include <QPen>

ScreenControls::ScreenControls(Screen &screen)
    : _screen(screen)
{
}

ScreenControls::~ScreenControls() = default;

ClipBitmap *ScreenControls::addBitmap(const Clip &clip, qreal divisor, qreal x, qreal y, QGraphicsItem *parent, bool extraPixel)
{
    ClipBitmap *bitmap = clip.snapshot(divisor, parent ? parent : &_screen, extraPixel);
    bitmap->setPos(x, y);
    return bitmap;
}

ClipBitmap *ScreenControls::addControl(const Clip &clip, qreal divisor, qreal x, qreal y, std::function<void()> onTapped, QGraphicsItem *parent)
{
    ClipBitmap *control = addBitmap(clip, divisor, x, y, parent);
    onTap(control, std::move(onTapped));
    return control;
}

void ScreenControls::onTap(ClipBitmap *control, std::function<void()> onTapped)
{
    control->setTappable(true);
    Screen *screen = &_screen;
    // The screen is the connection's context, so the handler ends with it and the raw pointer
    // stays valid; isLeft covers the time before that. onTapped is called unchecked, so it must
    // not be empty. A second onTap on the same control adds a handler and keeps the first.
    QObject::connect(control, &ClipBitmap::tapped, screen, [screen, onTapped = std::move(onTapped)] {
        if (!screen->isLeft())
            onTapped();
    });
}

ClipBitmap *ScreenControls::addBackButton(std::function<void()> backToMenu3, QGraphicsItem *parent, bool flyIn)
{
    const qreal at = Layout::gap * _screen.metrics().s;
    ClipBitmap *button = addControl(_screen.clip(QStringLiteral("backToMenuMC")), Layout::cornerDivisor, at, at, std::move(backToMenu3), parent);
    if (flyIn) {
        button->setX(-button->width());
        ElasticTween::animate(button, ElasticTween::Axis::X, at, Layout::cornerFlySeconds);
    }
    return button;
}

ClipBitmap *ScreenControls::addInfoButton(const QString &infoText, QGraphicsItem *parent)
{
    const Metrics &m = _screen.metrics();
    Screen *screen = &_screen;
    ClipBitmap *button = addControl(_screen.clip(QStringLiteral("infoMC")), Layout::cornerDivisor, m.W, Layout::gap * m.s,
        [screen, infoText] { screen->overlays().showInfo(infoText); }, parent);
    // With W 640, a width of 60 and a scaled gap of 10, it starts at 640 and rests at 570.
    ElasticTween::animate(button, ElasticTween::Axis::X, m.W - button->width() - Layout::gap * m.s, Layout::cornerFlySeconds);
    return button;
}

ClipBitmap *ScreenControls::showInlineMessage(QGraphicsItem *parent, const QString &clipName, const QString &text, qreal y, std::function<void()> onInvite)
{
    const Metrics &m = _screen.metrics();
    // Any name but errorMsg takes the other text field and the divisor 430.
    const bool isError = clipName == QLatin1String("errorMsg");
    Clip message = _screen.clip(clipName);
    message.fitText(isError ? QStringLiteral("errorMsgTxt") : QStringLiteral("niemandGefTxt"), text, Qt::black);
    ClipBitmap *bitmap = message.snapshot(isError ? 550 : 430, parent ? parent : &_screen);
    bitmap->setPos(m.W + bitmap->width(), y);
    ElasticTween::animate(bitmap, ElasticTween::Axis::X, m.W / 2.0 - bitmap->width() / 2.0, Layout::inlineSlideSeconds);
    if (onInvite)
        addInviteButton(parent, y + bitmap->height() + Layout::inviteGap * m.s, std::move(onInvite));
    return bitmap;
}

ClipBitmap *ScreenControls::addInviteButton(QGraphicsItem *parent, qreal top, std::function<void()> onInvite)
{
    const Metrics &m = _screen.metrics();
    Clip invite = _screen.clip(QStringLiteral("finvite"));
    invite.fitText(QStringLiteral("finviteTxt"), QStringLiteral("Invitar a amig@s"), Qt::black);
    ClipBitmap *button = addControl(invite, Layout::inviteDivisor, 0, top, std::move(onInvite), parent);
    button->setX(m.W + button->width());
    ElasticTween::animate(button, ElasticTween::Axis::X, m.W / 2.0 - button->width() / 2.0, Layout::inlineSlideSeconds);
    return button;
}

void ScreenControls::inviteFriend(InviteWording wording)
{
    _screen.clickSound();
    _screen.services().shareInvitation(wording);
}

// The content deletes its child items, the spacer included, so the plain pointer holds only while
// _spacerContent matches. That QPointer turns null when the content dies, and the stale pointer is
// then dropped unread.
void ScreenControls::laySpacer(QGraphicsObject *content)
{
    const Metrics &m = _screen.metrics();
    // The spacer lives in the content it was laid in; a content handed again keeps its one.
    if (_spacerContent != content)
        _spacer = nullptr;
    // Taken out before measuring, or the old spacer would count as the last row: rows ending at
    // 900 with a scaled gap of 20 and height of 100 give 920, but a second call would give 1040.
    if (_spacer)
        _spacer->setParentItem(nullptr);
    const qreal top = content->childrenBoundingRect().bottom() + Layout::spacerGap * m.s;
    if (!_spacer) {
        _spacer = new QGraphicsRectItem(0, 0, m.fullScreen.width(), Layout::spacerHeight * m.s);
        _spacer->setPen(Qt::NoPen);
        _spacer->setBrush(Qt::NoBrush);
    }
    _spacer->setParentItem(content);
    _spacerContent = content;
    _spacer->setPos(0, top);
}

ListScroller *ScreenControls::setScroller(QGraphicsObject *content, bool withSpacer)
{
    const Metrics &m = _screen.metrics();
    if (withSpacer)
        laySpacer(content);
    if (!_scroller)
        _scroller = new ListScroller(QSizeF(m.W, m.H), &_screen);
    // Topmost child at this moment: overlays added later lie above it.
    _scroller->setParentItem(nullptr);
    _scroller->setParentItem(&_screen);
    _scroller->setContent(content);
    return _scroller;
}

ListScroller *ScreenControls::scroller() const
{
    return _scroller;
}

void ScreenControls::releaseScroller()
{
    if (!_scroller)
        return;
    // Fetched before release() and guarded, as the content may be gone already. It becomes the
    // screen's child before the scroller is deleted, since a graphics item deletes its children.
    QPointer<QGraphicsObject> content = _scroller->content();
    _scroller->release();
    if (content)
        content->setParentItem(&_screen);
    _scroller->deleteLater();
}

void ScreenControls::stopAnsweringTaps()
{
    // A worklist instead of recursion: items that are no ClipBitmap are passed over, but their
    // children are still visited, so a control nested in a row is found.
    QList<QGraphicsItem *> pending = _screen.childItems();
    while (!pending.isEmpty()) {
        QGraphicsItem *item = pending.takeLast();
        if (auto *control = qobject_cast<ClipBitmap *>(item->toGraphicsObject()))
            control->setTappable(false);
        pending.append(item->childItems());
    }
}

void ScreenControls::flyOut(ClipBitmap *first, ClipBitmap *second, ClipBitmap *third, std::function<void()> then)
{
    stopAnsweringTaps();
    const qreal gap = 50 * _screen.metrics().s;
    Screen *screen = &_screen;
    ElasticTween::animate(first, ElasticTween::Axis::X, -first->width() - gap, 0.2);
    ElasticTween::animate(second, ElasticTween::Axis::X, -second->width() - gap, 0.3);
    // This flight must stay the longest: its end runs `then`, by which time the other two have to
    // be gone.
    ElasticTween::animate(third, ElasticTween::Axis::X, -third->width() - gap, 0.4, screen, [screen, then = std::move(then)] {
        if (!screen->isLeft())
            then();
    });
}
