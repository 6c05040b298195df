#pragma once

#include "kit/Clip.h"
#include "kit/ClipBitmap.h"
#include "kit/FullScreenPanel.h"
#include "kit/Screen.h"
#include "kit/Stage.h"
#include "platform/Platform.h"
#include "support/AnimationClock.h"
#include "support/FakeGameServer.h"
#include "support/FakeSounds.h"
#include "support/FakeSystem.h"
#include "support/ScreenDriver.h"
#include "support/Screenshot.h"
#include "support/TestPlatform.h"
#include "views/QuibboHomeView.h"

#include <QGraphicsScene>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

// The app as a player meets it, for the tests of every screen: the home view of a registered
// player ("Ana") on the test platform, the fake game server on loopback, taps through real
// mouse events and animations that move only when the test advances the clock.
//
//   AppRig rig;
//   rig.server.reply("getFriends.php", AppRig::reply("getfriends", {{"success", "true"}, ...}));
//   QVERIFY(rig.open());
//   auto *screen = rig.show<ManageFriends>();
//   QVERIFY(rig.waitForReply("getFriends.php"));
class AppRig
{
    Q_DISABLE_COPY_MOVE(AppRig)

public:
    static QString own() { return QStringLiteral("Ana"); }

    AppRig()
        : server(Settings::fromBuild().cipherKey)
    {
        clock.install();
        Clip::forgetMissingNames();
    }
    // Whatever the screens drew, every clip and text field they asked for is in the assets.
    virtual ~AppRig()
    {
        if (!Clip::missingNames().isEmpty())
            QTest::qFail(qPrintable(QStringLiteral("clips or fields the assets lack: ") + Clip::missingNames().join(QLatin1String(", "))), __FILE__, __LINE__);
    }

    // Scripts given to the server before this go to the menu the view opens with; `adjust`
    // changes the test settings (window size, time-out).
    bool open(const TestPlatform::Adjust &adjust = {})
    {
        if (!server.listen())
            return false;
        test = adjust ? std::make_unique<TestPlatform>(server, adjust) : std::make_unique<TestPlatform>(server);
        LocalStore &registered = platform().stores().registered;
        registered.setField(QStringLiteral("registered"), QStringLiteral("ja"));
        registered.setField(QStringLiteral("username"), own());
        registered.flush();
        view = std::make_unique<QuibboHomeView>(platform());
        driver = std::make_unique<ScreenDriver>(*view);
        QObject::connect(&platform().network(), &QNetworkAccessManager::finished, view.get(),
            [this](QNetworkReply *reply) { arrived.append(reply->url().path()); });
        if (!driver->show())
            return false;
        // The menu's list request is over before the test starts.
        if (!waitForReply(QStringLiteral("offenePartien.php")))
            return false;
        settle();
        return true;
    }

    Platform &platform() const { return test->platform(); }
    FakeSounds &sounds() const { return *test->sounds(); }
    PropertyStore &properties() const { return platform().stores().properties; }
    Screen *current() const { return view->stage()->currentScreen(); }
    template <class T>
    T *currentAs() const { return qobject_cast<T *>(current()); }

    // Puts a new screen on the stage as a switch would.
    template <class T, typename... Args>
    T *show(Args &&...args)
    {
        auto *screen = new T(std::forward<Args>(args)...);
        view->stage()->showScreen(screen);
        settle();
        return screen;
    }

    // A reply holding `arrayName` with the given elements.
    static QByteArray reply(const QString &arrayName, const QJsonArray &elements)
    {
        return QJsonDocument(QJsonObject{{arrayName, elements}}).toJson(QJsonDocument::Compact);
    }
    // A reply whose element 0 is accepted (`success` "true", `request` the array) with more keys.
    static QByteArray accepted(const QString &arrayName, const QJsonObject &more = {})
    {
        QJsonObject element = more;
        element.insert(QStringLiteral("success"), QStringLiteral("true"));
        element.insert(QStringLiteral("request"), arrayName);
        return reply(arrayName, QJsonArray{element});
    }

    // Items of type T shown on the stage, in scene order.
    template <class T>
    QList<T *> shownItems() const
    {
        QList<T *> found;
        for (QGraphicsItem *item : view->scene()->items(Qt::AscendingOrder)) {
            if (auto *object = qobject_cast<T *>(item->toGraphicsObject()); object && object->isVisible())
                found.append(object);
        }
        return found;
    }
    // The white panels the shown screen lies under.
    int panels() const
    {
        const Screen *screen = current();
        if (!screen)
            return 0;
        return int(std::count_if(screen->childItems().cbegin(), screen->childItems().cend(),
            [](QGraphicsItem *child) { return dynamic_cast<FullScreenPanel *>(child) != nullptr; }));
    }

    bool tap(const QString &clipName) const
    {
        const bool tapped = driver->tap(clipName);
        settle();
        return tapped;
    }
    bool tap(ClipBitmap *control) const
    {
        const bool tapped = driver->tap(control);
        settle();
        return tapped;
    }
    bool tapText(const QString &text) const
    {
        const bool tapped = driver->tapText(text);
        settle();
        return tapped;
    }
    void pressBack() const
    {
        driver->pressBack();
        settle();
    }

    // Replies (and failures) of a script that reached the app.
    int repliesArrived(const QString &script) const { return int(arrived.count(FakeGameServer::fullPath(script))); }
    bool waitForReply(const QString &script, int count = 1) const
    {
        return QTest::qWaitFor([this, script, count] { return repliesArrived(script) >= count; }, 5000);
    }
    int clicks() const { return sounds().playCount(QStringLiteral("click")); }
    void setSound(const QString &value) const { properties().setText(QStringLiteral("soundCheck"), value); }

    // A clip's bitmap size at W / divisor, as the kit draws it.
    int scaledWidth(const QString &clipName, qreal divisor) const { return int(std::floor(Clip::ownSize(clipName).width() * W() / divisor)); }
    int scaledHeight(const QString &clipName, qreal divisor) const { return int(std::floor(Clip::ownSize(clipName).height() * W() / divisor)); }
    int W() const { return test->settings().windowSize.width() / 2 * 2; }
    int H() const { return test->settings().windowSize.height(); }
    qreal s() const { return W() / 1080.0; }

    // Lets posted events run and moves the animations on by `ms`.
    void settle(int ms = 0) const { clock.advance(ms); }
    QString screenshot(const QString &name) const { return Screenshot::save(view.get(), name); }

    mutable AnimationClock clock;
    FakeGameServer server;
    std::unique_ptr<TestPlatform> test;
    QStringList arrived;
    std::unique_ptr<QuibboHomeView> view;
    std::unique_ptr<ScreenDriver> driver;
};
