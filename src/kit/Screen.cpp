#include "kit/Screen.h"

#include "kit/ClipBitmap.h"
#include "kit/ElasticTween.h"
#include "kit/FullScreenPanel.h"
#include "kit/NativeTextInput.h"
#include "kit/ServerRequest.h"
#include "kit/Stage.h"
#include "platform/Platform.h"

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
    return stage()->platform();
}

void Screen::init()
{
    _metrics = Metrics::measure(stage()->fullScreenSize());
    _click = platform().sounds().load(QStringLiteral("click"), this);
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
    // Overlays built as screens of their own (the add-friend overlay) go with their host.
    for (QGraphicsItem *child : childItems()) {
        if (auto *inner = qobject_cast<Screen *>(child->toGraphicsObject()))
            inner->leave();
    }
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

void Screen::screenSwitch(Screen *next, bool withClick)
{
    if (_left) {
        delete next;
        return;
    }
    if (withClick)
        clickSound();
    stage()->showScreen(next);
}

bool Screen::soundOn() const
{
    return platform().stores().properties.text(QStringLiteral("soundCheck")) == QStringLiteral("true");
}

void Screen::clickSound()
{
    if (_click && soundOn())
        _click->play();
}

QString Screen::ownUserName() const
{
    return platform().stores().registered.text(QStringLiteral("username"));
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
    return platform().gameRequest(script);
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

ClipBitmap *Screen::dropIn(const Clip &dropped, qreal divisor, qreal seconds)
{
    ClipBitmap *bitmap = dropped.snapshot(divisor);
    bitmap->setPos(_metrics.W / 2.0 - bitmap->width() / 2.0, -bitmap->height());
    bitmap->setParentItem(this);
    ElasticTween::animate(bitmap, ElasticTween::Axis::Y, _metrics.H / 2.0 - bitmap->height() / 2.0, seconds);
    return bitmap;
}

Screen::OverlayRef Screen::showLoading()
{
    hideInputs();
    const OverlayRef loading = newOverlay();
    loading->panel = addPanel();
    ClipBitmap *bitmap = clip(QStringLiteral("LoadingReq")).snapshot(620);
    bitmap->setPos(_metrics.W / 2.0 - bitmap->width() / 2.0, 0);
    bitmap->setParentItem(this);
    ElasticTween::animate(bitmap, ElasticTween::Axis::Y, _metrics.H / 2.0 - bitmap->height() / 2.0, 0.9);
    loading->clip = bitmap;
    return loading;
}

Screen::OverlayRef Screen::showConnectionError(qreal dropSeconds, std::function<void()> onDismissed)
{
    hideInputs();
    const OverlayRef error = newOverlay();
    error->panel = addPanel();
    const std::weak_ptr<Overlay> shown = error;
    error->exitButton = addExitButton([this, shown, onDismissed = std::move(onDismissed)] {
        // removeReqFailedHinweis
        dismiss(shown.lock());
        if (onDismissed)
            onDismissed();
    });
    error->clip = dropIn(clip(QStringLiteral("SendenError")), 680, dropSeconds);
    return error;
}

Screen::OverlayRef Screen::showMessage(const QString &clipName, const QString &field, const QString &text, std::function<void()> onDismissed)
{
    hideInputs();
    const OverlayRef message = newOverlay();
    message->panel = addPanel();
    Clip shown = clip(clipName);
    shown.fitText(field, text, Qt::black);
    message->clip = dropIn(shown, 620, 0.7);
    const std::weak_ptr<Overlay> weak = message;
    // removeErrorFunc
    message->exitButton = addExitButton([this, weak, onDismissed = std::move(onDismissed)] {
        dismiss(weak.lock());
        if (onDismissed)
            onDismissed();
    });
    return message;
}

Screen::OverlayRef Screen::showNotice(const QString &text, std::function<void()> onDismissed)
{
    hideInputs();
    const OverlayRef notice = newOverlay();
    Clip shown = clip(QStringLiteral("errorMsg"));
    shown.fitText(QStringLiteral("errorMsgTxt"), text, Qt::black);
    // Built first, then panel, ExitButton and clip are added together.
    ClipBitmap *bitmap = shown.snapshot(550);
    notice->panel = addPanel();
    const std::weak_ptr<Overlay> weak = notice;
    // removeDeletedHinweis
    notice->exitButton = addExitButton([this, weak, onDismissed = std::move(onDismissed)] {
        dismiss(weak.lock());
        if (onDismissed)
            onDismissed();
    });
    bitmap->setPos(_metrics.W / 2.0 - bitmap->width() / 2.0, -bitmap->height());
    bitmap->setParentItem(this);
    ElasticTween::animate(bitmap, ElasticTween::Axis::Y, _metrics.H / 2.0 - bitmap->height() / 2.0, 0.5);
    notice->clip = bitmap;
    return notice;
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
    if (onInvite) {
        Clip invite = clip(QStringLiteral("finvite"));
        invite.fitText(QStringLiteral("finviteTxt"), QStringLiteral("Invitar a amig@s"), Qt::white);
        ClipBitmap *button = invite.snapshot(330);
        button->setPos(_metrics.W + button->width(), y + bitmap->height() + 55 * _metrics.s);
        button->setParentItem(parent ? parent : this);
        onTap(button, std::move(onInvite));
        ElasticTween::animate(button, ElasticTween::Axis::X, _metrics.W / 2.0 - button->width() / 2.0, 0.5);
    }
    return bitmap;
}

ClipBitmap *Screen::addInfoButton(const QString &infoText)
{
    ClipBitmap *button = addControl(clip(QStringLiteral("infoMC")), 320, _metrics.W, 15 * _metrics.s, [this, infoText] { showInfo(infoText); });
    ElasticTween::animate(button, ElasticTween::Axis::X, _metrics.W - button->width() - 15 * _metrics.s, 1.1);
    return button;
}

void Screen::showInfo(const QString &infoText)
{
    clickSound();
    hideInputs();
    const OverlayRef info = newOverlay();
    info->panel = addPanel();
    const std::weak_ptr<Overlay> weak = info;
    // exitInfo
    info->exitButton = addExitButton([this, weak] { dismiss(weak.lock()); });
    Clip panel = clip(QStringLiteral("infoCron"));
    panel.fitText(QStringLiteral("infoTxt"), infoText, Qt::black);
    info->clip = dropIn(panel, 680, 1.3);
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
        const qreal top = content->childrenBoundingRect().bottom() + 20 * _metrics.s;
        auto *spacer = new QGraphicsRectItem(0, 0, _metrics.fullScreen.width(), 30 * _metrics.s, content);
        spacer->setPen(Qt::NoPen);
        spacer->setBrush(Qt::NoBrush);
        spacer->setPos(0, top);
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
