#pragma once

#include "kit/Clip.h"
#include "kit/Layout.h"
#include "kit/Metrics.h"
#include "kit/OverlayStack.h"
#include "kit/ScreenControls.h"
#include "kit/ScreenRequests.h"

#include <QGraphicsObject>
#include <QList>

#include <functional>
#include <memory>

class Platform;
class ScreenServices;
class Stage;

// Base of every screen: constructed off the stage, it builds itself once it is placed on the
// stage (init, then buildBG) and is left exactly once, by the switch to the next screen. A left
// screen shows nothing more and answers nothing: every handler of the kit checks for it.
// What it shows and sends lives in three parts it hands out: its controls, its overlays (with
// the native inputs they cover) and its requests.
class Screen : public QGraphicsObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Screen)

public:
    using OverlayRef = OverlayStack::Ref;
    using OverlayBuilder = OverlayStack::Builder;
    using SendOptions = ScreenRequests::SendOptions;
    using FailureShown = ScreenRequests::FailureShown;
    using MessageStyle = ::MessageStyle;
    using ReplyMessage = ::ReplyMessage;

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

    ScreenControls &controls() { return _controls; }
    OverlayStack &overlays() { return _overlays; }
    ScreenRequests &requests() { return _requests; }
    const OverlayStack &overlays() const { return _overlays; }
    const ScreenControls &controls() const { return _controls; }

    // Called by the stage when the next screen takes this one's place.
    void leave();
    // The back key pressed while this screen is shown; false when the screen does not listen.
    bool handleBackKey();

    // The switch to the next screen (kit/Screens.h names them all), with the click when a tap,
    // the back key or a reload runs it. A left screen switches to nothing: the next one is dropped.
    void screenSwitch(std::unique_ptr<Screen> next, bool withClick);

    // Plays the screen's click, only when the sound preference is exactly "true".
    void clickSound();
    bool soundOn() const;
    QString ownUserName() const;

    Clip clip(const QString &name) const { return Clip(name, metrics()); }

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

private:
    Metrics _metrics;
    bool _built = false;
    bool _left = false;
    std::function<void()> _onBack;
    QList<QMetaObject::Connection> _outside;
    QObject *_click = nullptr;
    Platform *_platform = nullptr;
    ScreenServices *_services = nullptr;
    ScreenControls _controls{*this};
    OverlayStack _overlays{*this};
    ScreenRequests _requests{*this};
};

// RowList: row k of a list stands at list top + k * (row height + 15 s).
inline qreal rowY(qreal listTop, int k, qreal rowHeight, qreal s)
{
    return listTop + k * (rowHeight + Layout::gap * s);
}
