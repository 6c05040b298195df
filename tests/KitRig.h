#pragma once

#include "KitScreen.h"

#include "kit/FullScreenPanel.h"
#include "kit/Stage.h"
#include "platform/Platform.h"
#include "support/AnimationClock.h"
#include "support/FakeGameServer.h"
#include "support/FakeSounds.h"
#include "support/ScreenDriver.h"
#include "support/TestPlatform.h"
#include "views/QuibboHomeView.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <cmath>
#include <memory>
#include <optional>

// The home view on the test platform with a KitScreen shown, tapped through the real view.
// With the clock, animations move only when the test advances it; the list tests leave it
// out, as the scroller's glide runs on real time.
class KitRig final
{
    Q_DISABLE_COPY_MOVE(KitRig)

public:
    struct Setup
    {
        KitScreen::Options screen;
        bool clock = true;
        QSize windowSize;
    };

    KitRig() = default;

    bool open() { return open(Setup{KitScreen::Options{true, 0}, true, QSize()}); }
    bool open(const Setup &setup)
    {
        _server = std::make_unique<FakeGameServer>(Settings::fromBuild().cipherKey);
        if (!_server->listen())
            return false;
        const QSize windowSize = setup.windowSize;
        _test = std::make_unique<TestPlatform>(*_server, [windowSize](Settings &settings) {
            if (windowSize.isValid())
                settings.windowSize = windowSize;
        });
        if (setup.clock) {
            _clock = std::make_unique<AnimationClock>();
            _clock->install();
        }
        _view = std::make_unique<QuibboHomeView>(_test->platform());
        _driver = std::make_unique<ScreenDriver>(*_view);
        if (!_driver->show())
            return false;
        _screen = new KitScreen(setup.screen);
        _view->stage()->showScreen(_screen);
        settle();
        sounds()->clearPlays();
        return _screen && _screen->isBuilt();
    }

    ~KitRig()
    {
        _driver.reset();
        _view.reset();
        _test.reset();
        _clock.reset();
        _server.reset();
    }

    FakeGameServer &server() const { return *_server; }
    TestPlatform &test() const { return *_test; }
    AnimationClock &clock() const { return *_clock; }
    QuibboHomeView &view() const { return *_view; }
    ScreenDriver &driver() const { return *_driver; }
    Stage *stage() const { return _view->stage(); }
    KitScreen *screen() const { return _screen; }
    FakeSounds *sounds() const { return _test->sounds(); }
    const Metrics &metrics() const { return _screen->metrics(); }
    int clicks() const { return sounds()->playCount(QStringLiteral("click")); }

    // "soundCheck" as the settings screen leaves it; no value removes the key.
    void setSoundCheck(const std::optional<QString> &value) const
    {
        PropertyStore &properties = _test->platform().stores().properties;
        if (value)
            properties.setText(QStringLiteral("soundCheck"), *value);
        else
            properties.remove(QStringLiteral("soundCheck"));
    }

    // Lets the posted calls and deletions of the last handler run.
    static void settle()
    {
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The white panels the shown screen lies under.
    static QList<FullScreenPanel *> panels(const Screen *screen)
    {
        QList<FullScreenPanel *> found;
        for (QGraphicsItem *child : screen->childItems()) {
            if (auto *panel = dynamic_cast<FullScreenPanel *>(child))
                found.append(panel);
        }
        return found;
    }

    // The motion a holder is running, null when it stands still.
    static QPropertyAnimation *motion(const QObject *holder)
    {
        return holder ? holder->findChild<QPropertyAnimation *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    }

    // What the holder's bitmap shows.
    static QImage picture(ClipBitmap *bitmap)
    {
        QImage image(bitmap->width(), bitmap->height(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        bitmap->paint(&painter, nullptr, nullptr);
        return image;
    }

    // The size a clip's bitmap has at W / divisor: whole pixels, rounded down.
    QSize bitmapSize(const QString &clipName, qreal divisor) const
    {
        const QSizeF own = Clip::ownSize(clipName);
        const qreal scale = metrics().W / divisor;
        return QSize(int(std::floor(own.width() * scale)), int(std::floor(own.height() * scale)));
    }

private:
    std::unique_ptr<FakeGameServer> _server;
    std::unique_ptr<TestPlatform> _test;
    std::unique_ptr<AnimationClock> _clock;
    std::unique_ptr<QuibboHomeView> _view;
    std::unique_ptr<ScreenDriver> _driver;
    QPointer<KitScreen> _screen;
};
