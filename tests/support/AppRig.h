#pragma once

#include "kit/Clip.h"
#include "kit/ClipBitmap.h"
#include "kit/FullScreenPanel.h"
#include "kit/ListScreen.h"
#include "kit/Screen.h"
#include "kit/Stage.h"
#include "platform/Platform.h"
#include "sicher/SicherClass.h"
#include "support/AnimationClock.h"
#include "support/FakeGameServer.h"
#include "support/FakeSounds.h"
#include "support/FakeSystem.h"
#include "support/ScreenDriver.h"
#include "support/Screenshot.h"
#include "support/TestPlatform.h"
#include "views/QuibboHomeView.h"

#include <QGraphicsScene>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

// The app as a player meets it, for the tests of every screen: the home view of a registered
// player ("Ana") on the test platform, the fake game server on loopback, taps through real
// mouse events and animations that move only when the test advances the clock.
//
//   AppRig rig;
//   rig.server.reply("getFriends.php", AppRig::reply("getfriends", {{"success", "true"}, ...}));
//   QVERIFY(rig.open());
//   auto *screen = rig.show<ManageFriends>();
//   QVERIFY(rig.waitForReply("getFriends.php"));
//
// Options start the app before registration, off the test clock, at another window size or on
// the stores of an earlier run; prepare() and showView() let a test change the stores between.
// The area rigs (MatchRig, HubRig, ...) are kinds of it with their screens' reply builders.
class AppRig
{
    Q_DISABLE_COPY_MOVE(AppRig)

public:
    static QString own() { return QStringLiteral("Ana"); }

    struct Options
    {
        // Registered under `name`: the view opens on the menu. Otherwise on the registration screen.
        bool registered = true;
        QString name = own();
        // Animations on the test clock. The list scroller's drags need real time: QScroller
        // reads its own monotonic timer.
        bool clock = true;
        // Changes the test settings (window size, time-out).
        TestPlatform::Adjust adjust;
        // Stores an earlier platform left there (the app restarted); a fresh folder when empty.
        QString dataDir;
    };

    AppRig()
        : server(Settings::fromBuild().cipherKey)
    {
        Clip::forgetMissingNames();
    }
    // Whatever the screens drew, every clip and text field they asked for is in the assets.
    virtual ~AppRig()
    {
        if (!Clip::missingNames().isEmpty())
            QTest::qFail(qPrintable(QStringLiteral("clips or fields the assets lack: ") + Clip::missingNames().join(QLatin1String(", "))), __FILE__, __LINE__);
    }

    // Scripts given to the server before this go to the menu the view opens with.
    bool open(const TestPlatform::Adjust &adjust = {})
    {
        Options options;
        options.adjust = adjust;
        return open(options);
    }
    bool open(const Options &options) { return prepare(options) && showView(options.registered); }

    // The clock, the server and the platform with its stores, before the view: a test may
    // change the stores first.
    bool prepare(const Options &options)
    {
        if (options.clock)
            clock.install();
        if (!server.listen())
            return false;
        test = std::make_unique<TestPlatform>(server, options.adjust, options.dataDir);
        if (options.registered)
            setOwnName(options.name);
        return true;
    }
    // The home view shown; with `waitForMenu`, once the menu's list request is over.
    bool showView(bool waitForMenu = true)
    {
        makeView();
        if (!driver->show())
            return false;
        // The first frame is painted: what follows it, now rather than on the next turn.
        view->standUp();
        if (!waitForMenu)
            return true;
        if (!waitForReply(QStringLiteral("offenePartien.php")))
            return false;
        settle();
        return true;
    }

    // The app before registration with its view made but not shown yet.
    static std::unique_ptr<AppRig> unshown(bool clock, const TestPlatform::Adjust &adjust = {}, const QString &dataDir = QString())
    {
        auto rig = std::make_unique<AppRig>();
        Options options;
        options.registered = false;
        options.clock = clock;
        options.adjust = adjust;
        options.dataDir = dataDir;
        if (!rig->prepare(options))
            qFatal("AppRig: the fake game server does not listen");
        rig->makeView();
        rig->view->standUp();
        return rig;
    }

    // The home view and its driver, not shown yet.
    void makeView()
    {
        view = std::make_unique<QuibboHomeView>(platform());
        driver = std::make_unique<ScreenDriver>(*view);
        QObject::connect(&platform().network(), &QNetworkAccessManager::finished, view.get(),
            [this](QNetworkReply *reply) { arrived.append(reply->url().path()); });
    }

    // The device's registration under `name`, as the account screens leave it.
    void setOwnName(const QString &name) const
    {
        LocalStore &registered = platform().stores().registered;
        registered.setField(QStringLiteral("registered"), QStringLiteral("ja"));
        registered.setField(QStringLiteral("username"), name);
        registered.flush();
    }

    Platform &platform() const { return test->platform(); }
    FakeSounds &sounds() const { return *test->sounds(); }
    PropertyStore &properties() const { return platform().stores().properties; }
    Stage *stage() const { return view->stage(); }
    Screen *current() const { return stage()->currentScreen(); }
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

    // A new T whose request to `script` has been answered with `body`, then `ms` of the clock
    // (by default until every fly-in is over).
    template <class T>
    T *showAnswered(const QString &script, const QByteArray &body, int ms = 2000)
    {
        server.reply(script, body);
        T *screen = show<T>();
        if (!waitForReply(script))
            return nullptr;
        settle(ms);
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
    // The white panels the shown screen (or `screen`) lies under.
    int panels() const { return current() ? int(panels(current()).size()) : 0; }
    static QList<FullScreenPanel *> panels(const Screen *screen)
    {
        QList<FullScreenPanel *> found;
        for (QGraphicsItem *child : screen->childItems()) {
            if (auto *panel = dynamic_cast<FullScreenPanel *>(child))
                found.append(panel);
        }
        return found;
    }

    // The white panels anywhere on the stage: the shown screen's and a message held above it.
    int stagePanels() const { return int(shownPanels().size()); }
    QList<FullScreenPanel *> shownPanels() const
    {
        QList<FullScreenPanel *> found;
        for (QGraphicsItem *item : view->scene()->items()) {
            if (auto *panel = dynamic_cast<FullScreenPanel *>(item); panel && panel->isVisible())
                found.append(panel);
        }
        return found;
    }

    // The motion a holder is running, null when it stands still.
    static QPropertyAnimation *motion(const QObject *holder)
    {
        return holder ? holder->findChild<QPropertyAnimation *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    }
    // The motion a holder or any of its parts is running now, null when none runs.
    static QPropertyAnimation *runningMotion(const QObject *holder)
    {
        if (!holder)
            return nullptr;
        const QList<QPropertyAnimation *> motions = holder->findChildren<QPropertyAnimation *>();
        const auto running = std::find_if(motions.cbegin(), motions.cend(),
            [](const QPropertyAnimation *motion) { return motion->state() == QAbstractAnimation::Running; });
        return running != motions.cend() ? *running : nullptr;
    }
    // What a control's bitmap shows.
    static QImage picture(ClipBitmap *control)
    {
        QImage image(control->width(), control->height(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        control->paint(&painter, nullptr, nullptr);
        return image;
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
    // "soundCheck" as the settings screen leaves it; no value removes the key.
    void setSound(const std::optional<QString> &value) const
    {
        if (value)
            properties().setText(QStringLiteral("soundCheck"), *value);
        else
            properties().remove(QStringLiteral("soundCheck"));
    }

    // A value, or fields in their order, as they must travel: enciphered with the build's key.
    static QString enciphered(const QString &value) { return SicherClass().encrypt(value, Settings::fromBuild().cipherKey); }
    static QList<QPair<QString, QString>> enciphered(const QList<QPair<QString, QString>> &fields)
    {
        QList<QPair<QString, QString>> sent;
        for (const auto &[name, value] : fields)
            sent.append({name, enciphered(value)});
        return sent;
    }

    // A clip's bitmap size at W / divisor, as the kit draws it.
    int scaledWidth(const QString &clipName, qreal divisor) const { return int(std::floor(Clip::ownSize(clipName).width() * W() / divisor)); }
    int scaledHeight(const QString &clipName, qreal divisor) const { return int(std::floor(Clip::ownSize(clipName).height() * W() / divisor)); }
    QSize bitmapSize(const QString &clipName, qreal divisor) const { return QSize(scaledWidth(clipName, divisor), scaledHeight(clipName, divisor)); }
    int W() const { return test->settings().windowSize.width() / 2 * 2; }
    int H() const { return test->settings().windowSize.height(); }
    qreal s() const { return W() / 1080.0; }

    // Lets posted events run and moves the animations on by `ms`.
    // A long list adds its later rows in turns after its first frame: they are in before this returns.
    void settle(int ms = 0) const
    {
        clock.advance(ms);
        if (!view || !view->stage())
            return;
        const QPointer<ListScreen> list = qobject_cast<ListScreen *>(view->stage()->currentScreen());
        if (list && list->rowsToCome() && !QTest::qWaitFor([&list] { return !list || !list->rowsToCome(); }, 20000))
            qWarning("the list's later rows never came");
    }
    // Runs the clock until every drop-in and fly-in has come to rest.
    void settleAll() const { settle(2000); }
    QString screenshot(const QString &name) const { return Screenshot::save(view.get(), name); }

    mutable AnimationClock clock;
    FakeGameServer server;
    std::unique_ptr<TestPlatform> test;
    QStringList arrived;
    std::unique_ptr<QuibboHomeView> view;
    std::unique_ptr<ScreenDriver> driver;
};
