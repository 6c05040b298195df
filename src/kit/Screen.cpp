/*
 * Runs a screen from its placing on a stage to its leaving. The scene change triggers init() once,
 * which fetches services and metrics and then builds the content; leave() ends its connections,
 * inputs and click, and _left keeps the back key and the switch from acting afterwards.
 */
#include "kit/Screen.h"

#include "kit/ScreenServices.h"
#include "kit/Stage.h"

Screen::Screen(QGraphicsItem *parent)
    : QGraphicsObject(parent)
{
}

Screen::~Screen() = default;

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
    // Services and metrics come before buildBG(), since clip() and the click depend on them.
    _platform = &stage()->platform();
    _services = &stage()->services();
    _metrics = Metrics::measure(stage()->fullScreenSize());
    _click = services().loadClick(this);
    buildBG();
}

QVariant Screen::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemSceneHasChanged && !_built && !_left && stage()) {
        // Set before init(), so a scene change during the build does not start a second one.
        _built = true;
        init();
    }
    return QGraphicsObject::itemChange(change, value);
}

void Screen::leave()
{
    if (_left)
        return;
    // Set first, so a nested leave() from one of the steps below returns at once.
    _left = true;
    stopListeningToBackKey();
    for (const QMetaObject::Connection &connection : std::as_const(_outside))
        disconnect(connection);
    _outside.clear();
    releaseOnLeave();
    setEnabled(false);
    _overlays.disposeInputs();
    _controls.releaseScroller();
    delete _click;
    _click = nullptr;
    // The children go with the screen when the stage deletes it, never inside a handler of theirs.
    hide();
}

bool Screen::handleBackKey()
{
    if (_left || !_onBack)
        return false;
    // Called through a copy: the handler may leave the screen, which empties _onBack while it
    // still runs.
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
    // Ownership passes to the stage here; on the early return the unique_ptr deletes the next
    // screen.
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
