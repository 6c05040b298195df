#include "kit/Screen.h"

#include "kit/ClipBitmap.h"
#include "kit/ElasticTween.h"
#include "kit/FullScreenPanel.h"
#include "kit/NativeTextInput.h"
#include "kit/ServerRequest.h"
#include "kit/Stage.h"
#include "kit/ScreenServices.h"

#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QPen>

Screen::Screen(QGraphicsItem *parent)
    : QGraphicsObject(parent)
{
}

Screen::~Screen()
{
    disposeInputs();
}

Stage *Screen::stage() const
{
    return qobject_cast<Stage *>(scene());
}

Platform &Screen::platform() const
{
    // Kept from the build on, so a left screen off the stage still reaches its services.
    return _platform ? *_platform : stage()->platform();
}

ScreenServices &Screen::services() const
{
    return _services ? *_services : stage()->services();
}

void Screen::init()
{
    _platform = &stage()->platform();
    _services = &stage()->services();
    _metrics = Metrics::measure(stage()->fullScreenSize());
    _click = services().loadClick(this);
    buildBG();
}

QVariant Screen::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemSceneHasChanged && !_built && !_left && stage()) {
        _built = true;
        init();
    }
    return QGraphicsObject::itemChange(change, value);
}

void Screen::leave()
{
    if (_left)
        return;
    _left = true;
    stopListeningToBackKey();
    for (const QMetaObject::Connection &connection : std::as_const(_outside))
        disconnect(connection);
    _outside.clear();
    releaseOnLeave();
    setEnabled(false);
    disposeInputs();
    if (_scroller) {
        QPointer<QGraphicsObject> content = _scroller->content();
        _scroller->release();
        if (content)
            content->setParentItem(this);
        _scroller->deleteLater();
    }
    delete _click;
    _click = nullptr;
    // The children go with the screen when the stage deletes it, never inside a handler of theirs.
    hide();
}

bool Screen::handleBackKey()
{
    if (_left || !_onBack)
        return false;
    const std::function<void()> onBack = _onBack;
    onBack();
    return true;
}

void Screen::listenToBackKey(std::function<void()> onBack)
{
    _onBack = std::move(onBack);
}

void Screen::stopListeningToBackKey()
{
    _onBack = nullptr;
}

void Screen::keepWhileShown(const QMetaObject::Connection &connection)
{
    _outside.append(connection);
}

void Screen::screenSwitch(std::unique_ptr<Screen> next, bool withClick)
{
    if (_left || !next)
        return;
    if (withClick)
        clickSound();
    stage()->showScreen(next.release());
}

bool Screen::soundOn() const
{
    return services().soundOn();
}

void Screen::clickSound()
{
    if (_click && soundOn())
        services().playClick(_click);
}

QString Screen::ownUserName() const
{
    return services().ownUserName();
}

ClipBitmap *Screen::addBitmap(const Clip &clip, qreal divisor, qreal x, qreal y, QGraphicsItem *parent, bool extraPixel)
{
    ClipBitmap *bitmap = clip.snapshot(divisor, extraPixel);
    bitmap->setPos(x, y);
    bitmap->setParentItem(parent ? parent : this);
    return bitmap;
}

ClipBitmap *Screen::addControl(const Clip &clip, qreal divisor, qreal x, qreal y, std::function<void()> onTapped, QGraphicsItem *parent)
{
    ClipBitmap *control = addBitmap(clip, divisor, x, y, parent);
    onTap(control, std::move(onTapped));
    return control;
}

void Screen::onTap(ClipBitmap *control, std::function<void()> onTapped)
{
    control->setTappable(true);
    connect(control, &ClipBitmap::tapped, this, [this, onTapped = std::move(onTapped)] {
        if (!_left)
            onTapped();
    });
}

ServerRequest *Screen::gameRequest(const QString &script)
{
    return services().gameRequest(script);
}

void Screen::send(ServerRequest *request, std::function<void(const QByteArray &)> onReply)
{
    send(request, std::move(onReply), SendOptions());
}

void Screen::send(ServerRequest *request, std::function<void(const QByteArray &)> onReply, const SendOptions &options)
{
    const OverlayRef loading = options.loading ? showLoading() : nullptr;
    connect(request, &ServerRequest::completed, this, [this, loading, onReply = std::move(onReply)](const QByteArray &body) {
        if (_left)
            return;
        if (loading)
            loading->clear();
        showUncoveredInputs();
        onReply(body);
    });
    const qreal dropSeconds = options.errorDropSeconds;
    const std::function<void()> onErrorDismissed = options.onErrorDismissed;
    connect(request, &ServerRequest::failed, this, [this, loading, dropSeconds, onErrorDismissed, request] {
        if (_left)
            return;
        if (loading)
            loading->clear();
        showConnectionError(dropSeconds, [request = QPointer<ServerRequest>(request), onErrorDismissed] {
            if (request)
                request->detach();
            if (onErrorDismissed)
                onErrorDismissed();
        });
    });
    if (!request->post()) {
        if (loading)
            loading->clear();
        showConnectionError(options.refusedDropSeconds, onErrorDismissed);
    }
}

void Screen::sendUnread(ServerRequest *request, std::function<void()> onAnswered, FailureShown failure)
{
    if (onAnswered) {
        connect(request, &ServerRequest::completed, this, [this, onAnswered = std::move(onAnswered)] {
            if (!_left)
                onAnswered();
        });
    }
    if (failure == FailureShown::Nothing) {
        request->post();
        return;
    }
    connect(request, &ServerRequest::failed, this, [this, request] {
        if (!_left)
            showConnectionError(1.3, [request = QPointer<ServerRequest>(request)] {
                if (request)
                    request->detach();
            });
    });
    if (!request->post())
        showConnectionError(1.3);
}

Screen::OverlayBuilder::OverlayBuilder(Screen &screen)
    : _screen(screen)
    , _overlay(screen.newOverlay())
{
    screen.hideInputs();
}

Screen::OverlayBuilder &Screen::OverlayBuilder::panel()
{
    _overlay->panel = _screen.addPanel();
    return *this;
}

Screen::OverlayBuilder &Screen::OverlayBuilder::exitButton(std::function<void()> onClosed)
{
    const std::weak_ptr<Overlay> weak = _overlay;
    Screen *screen = &_screen;
    _overlay->exitButton = _screen.addExitButton([screen, weak, onClosed = std::move(onClosed)] {
        screen->dismiss(weak.lock());
        if (onClosed)
            onClosed();
    });
    return *this;
}

Screen::OverlayBuilder &Screen::OverlayBuilder::dropped(const Clip &clip, qreal divisor, qreal seconds, From from)
{
    return dropped(clip.snapshot(divisor), seconds, from);
}

Screen::OverlayBuilder &Screen::OverlayBuilder::dropped(ClipBitmap *bitmap, qreal seconds, From from)
{
    return droppedTo(bitmap, _screen.metrics().H / 2.0 - bitmap->height() / 2.0, seconds, from);
}

Screen::OverlayBuilder &Screen::OverlayBuilder::droppedTo(ClipBitmap *bitmap, qreal y, qreal seconds, From from)
{
    const Metrics &m = _screen.metrics();
    bitmap->setPos(m.W / 2.0 - bitmap->width() / 2.0, from == From::AboveTop ? -bitmap->height() : 0);
    bitmap->setParentItem(&_screen);
    ElasticTween::animate(bitmap, ElasticTween::Axis::Y, y, seconds);
    _overlay->clip = bitmap;
    return *this;
}

Screen::OverlayBuilder &Screen::OverlayBuilder::flyingIn(ClipBitmap *control, qreal y, qreal seconds)
{
    const Metrics &m = _screen.metrics();
    control->setPos(m.W, y);
    control->setParentItem(&_screen);
    ElasticTween::animate(control, ElasticTween::Axis::X, m.W / 2.0 - control->width() / 2.0, seconds);
    return this->control(control);
}

Screen::OverlayBuilder &Screen::OverlayBuilder::control(ClipBitmap *control)
{
    _overlay->controls.append(control);
    return *this;
}

Screen::OverlayBuilder Screen::overlay()
{
    return OverlayBuilder(*this);
}

bool Screen::showReplyMessage(const QList<ReplyMessage> &table, const QString &code, std::function<void()> onDismissed, const MessageStyle &style)
{
    for (const ReplyMessage &message : table) {
        if (message.code != code)
            continue;
        const bool success = message.tone == ReplyMessage::Tone::Success;
        showMessage(success ? QStringLiteral("successMsg") : QStringLiteral("errorMsg"), success ? QStringLiteral("successMsgTxt") : QStringLiteral("errorMsgTxt"),
            message.text, std::move(onDismissed), style);
        return true;
    }
    return false;
}

Screen::OverlayRef Screen::newOverlay()
{
    std::erase_if(_overlays, [](const OverlayRef &overlay) { return !overlay->isShown(); });
    const OverlayRef &overlay = _overlays.emplace_back(std::make_shared<Overlay>());
    overlay->sequence = ++_sequence;
    return overlay;
}

bool Screen::hasOverlay() const
{
    return std::any_of(_overlays.cbegin(), _overlays.cend(), [](const OverlayRef &overlay) { return overlay->isShown(); });
}

FullScreenPanel *Screen::addPanel()
{
    return new FullScreenPanel(_metrics.fullScreen, this);
}

ClipBitmap *Screen::addExitButton(std::function<void()> onTapped)
{
    return addControl(clip(QStringLiteral("exitBtn")), 320, 30 * _metrics.s, 30 * _metrics.s, std::move(onTapped));
}

Screen::OverlayRef Screen::showLoading()
{
    return overlay().panel().dropped(clip(QStringLiteral("LoadingReq")), 620, 0.9, OverlayBuilder::From::TopEdge).shown();
}

Screen::OverlayRef Screen::showConnectionError(qreal dropSeconds, std::function<void()> onDismissed)
{
    // removeReqFailedHinweis
    return overlay().panel().exitButton(std::move(onDismissed)).dropped(clip(QStringLiteral("SendenError")), 680, dropSeconds).shown();
}

Screen::OverlayRef Screen::showMessage(const QString &clipName, const QString &field, const QString &text, std::function<void()> onDismissed,
    const MessageStyle &style)
{
    Clip shown = clip(clipName);
    shown.fitText(field, text, Qt::black);
    // removeErrorFunc
    return overlay().panel().dropped(shown, style.divisor, style.seconds).exitButton(std::move(onDismissed)).shown();
}

Screen::OverlayRef Screen::showNotice(const QString &text, std::function<void()> onDismissed)
{
    Clip shown = clip(QStringLiteral("errorMsg"));
    shown.fitText(QStringLiteral("errorMsgTxt"), text, Qt::black);
    // Built first, then panel, ExitButton and clip are added together. removeDeletedHinweis
    ClipBitmap *bitmap = shown.snapshot(550);
    return overlay().panel().exitButton(std::move(onDismissed)).dropped(bitmap, 0.5).shown();
}

void Screen::dismiss(const OverlayRef &overlay)
{
    clickSound();
    if (overlay)
        overlay->clear();
    showUncoveredInputs();
}

NativeTextInput *Screen::addTextInput(const QRectF &rect, int maxCharacters, bool masked)
{
    QWidget *viewport = stage()->views().isEmpty() ? nullptr : stage()->views().first()->viewport();
    NativeTextInput::Options options;
    options.maxCharacters = maxCharacters;
    options.masked = masked;
    auto *input = new NativeTextInput(viewport, rect, 35.0 * _metrics.W / 620.0, options);
    _inputs.append(input);
    _inputSequence.append(++_sequence);
    return input;
}

void Screen::hideInputs()
{
    for (const QPointer<NativeTextInput> &input : std::as_const(_inputs)) {
        if (input)
            input->hide();
    }
}

void Screen::showInputs()
{
    for (const QPointer<NativeTextInput> &input : std::as_const(_inputs)) {
        if (input)
            input->show();
    }
}

void Screen::showUncoveredInputs()
{
    for (qsizetype i = 0; i < _inputs.size(); ++i) {
        const int made = _inputSequence.at(i);
        const bool covered = std::any_of(_overlays.cbegin(), _overlays.cend(),
            [made](const OverlayRef &overlay) { return overlay->isShown() && overlay->sequence > made; });
        if (_inputs.at(i) && !covered)
            _inputs.at(i)->show();
    }
}

void Screen::disposeInputs()
{
    for (const QPointer<NativeTextInput> &input : std::as_const(_inputs)) {
        if (input) {
            input->disconnect();
            input->hide();
            input->deleteLater();
        }
    }
    _inputs.clear();
    _inputSequence.clear();
}

ClipBitmap *Screen::showInlineMessage(QGraphicsItem *parent, const QString &clipName, const QString &text, qreal y, std::function<void()> onInvite)
{
    const bool isError = clipName == QLatin1String("errorMsg");
    Clip message = clip(clipName);
    message.fitText(isError ? QStringLiteral("errorMsgTxt") : QStringLiteral("niemandGefTxt"), text, Qt::black);
    ClipBitmap *bitmap = message.snapshot(isError ? 550 : 430);
    bitmap->setPos(_metrics.W + bitmap->width(), y);
    bitmap->setParentItem(parent ? parent : this);
    ElasticTween::animate(bitmap, ElasticTween::Axis::X, _metrics.W / 2.0 - bitmap->width() / 2.0, 0.5);
    if (onInvite)
        addInviteButton(parent, y + bitmap->height() + 55 * _metrics.s, std::move(onInvite));
    return bitmap;
}

ClipBitmap *Screen::addInviteButton(QGraphicsItem *parent, qreal top, std::function<void()> onInvite)
{
    Clip invite = clip(QStringLiteral("finvite"));
    invite.fitText(QStringLiteral("finviteTxt"), QStringLiteral("Invitar a amig@s"), Qt::black);
    ClipBitmap *button = addControl(invite, 330, 0, top, std::move(onInvite), parent);
    button->setX(_metrics.W + button->width());
    ElasticTween::animate(button, ElasticTween::Axis::X, _metrics.W / 2.0 - button->width() / 2.0, 0.5);
    return button;
}

ClipBitmap *Screen::addInfoButton(const QString &infoText, QGraphicsItem *parent)
{
    ClipBitmap *button = addControl(clip(QStringLiteral("infoMC")), 320, _metrics.W, 15 * _metrics.s, [this, infoText] { showInfo(infoText); }, parent);
    ElasticTween::animate(button, ElasticTween::Axis::X, _metrics.W - button->width() - 15 * _metrics.s, 1.1);
    return button;
}

void Screen::showInfo(const QString &infoText)
{
    clickSound();
    Clip panel = clip(QStringLiteral("infoCron"));
    panel.fitText(QStringLiteral("infoTxt"), infoText, Qt::black);
    // exitInfo
    overlay().panel().exitButton().dropped(panel, 680, 1.3);
}

ClipBitmap *Screen::addBackButton(std::function<void()> backToMenu3, QGraphicsItem *parent, bool flyIn)
{
    ClipBitmap *button = addControl(clip(QStringLiteral("backToMenuMC")), 320, 15 * _metrics.s, 15 * _metrics.s, std::move(backToMenu3), parent);
    if (flyIn) {
        button->setX(-button->width());
        ElasticTween::animate(button, ElasticTween::Axis::X, 15 * _metrics.s, 1.1);
    }
    return button;
}

ListScroller *Screen::setScroller(QGraphicsObject *content, bool withSpacer)
{
    if (withSpacer) {
        // The spacer lives in the content it was laid in; a content handed again keeps its one.
        if (_spacerContent != content)
            _spacer = nullptr;
        if (_spacer)
            _spacer->setParentItem(nullptr);
        const qreal top = content->childrenBoundingRect().bottom() + 20 * _metrics.s;
        if (!_spacer) {
            _spacer = new QGraphicsRectItem(0, 0, _metrics.fullScreen.width(), 30 * _metrics.s);
            _spacer->setPen(Qt::NoPen);
            _spacer->setBrush(Qt::NoBrush);
        }
        _spacer->setParentItem(content);
        _spacerContent = content;
        _spacer->setPos(0, top);
    }
    if (!_scroller)
        _scroller = new ListScroller(QSizeF(_metrics.W, _metrics.H), this);
    // Topmost child at this moment: overlays added later lie above it.
    _scroller->setParentItem(nullptr);
    _scroller->setParentItem(this);
    _scroller->setContent(content);
    return _scroller;
}

void Screen::stopAnsweringTaps()
{
    QList<QGraphicsItem *> pending = childItems();
    while (!pending.isEmpty()) {
        QGraphicsItem *item = pending.takeLast();
        if (auto *control = qobject_cast<ClipBitmap *>(item->toGraphicsObject()))
            control->setTappable(false);
        pending.append(item->childItems());
    }
}

void Screen::flyOut(ClipBitmap *first, ClipBitmap *second, ClipBitmap *third, std::function<void()> then)
{
    stopAnsweringTaps();
    const qreal gap = 50 * _metrics.s;
    ElasticTween::animate(first, ElasticTween::Axis::X, -first->width() - gap, 0.2);
    ElasticTween::animate(second, ElasticTween::Axis::X, -second->width() - gap, 0.3);
    ElasticTween::animate(third, ElasticTween::Axis::X, -third->width() - gap, 0.4, this, [this, then = std::move(then)] {
        if (!_left)
            then();
    });
}
