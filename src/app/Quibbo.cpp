#include "app/Quibbo.h"

#include "platform/Platform.h"
#include "views/QuibboHomeView.h"

#include <QJsonDocument>

Quibbo::Quibbo(Platform &platform, QObject *parent)
    : QObject(parent)
    , _platform(platform)
{
    connect(&_platform.system(), &SystemServices::deactivated, this, &Quibbo::onDeactivated);
}

Quibbo::~Quibbo() = default;

void Quibbo::initialize()
{
    if (_initialized)
        return;
    _initialized = true;
    setUpPush();
    // Guarded like the others, so a failing social-network SDK cannot take the dialogs, the
    // rating prompt and the notifications down with it.
    if (_platform.social().isSupported())
        setUpSocialNetwork();
    setUpDialogs();
    setUpRatingPrompt();
    if (_platform.notifications().isSupported())
        setUpLocalNotifications();

    _homeView = std::make_unique<QuibboHomeView>(_platform);
    _homeView->show();
}

void Quibbo::setUpPush()
{
    // A failing service is passed over: it ends only what remains of its own block.
    PushService &push = _platform.push();
    if (!push.setUp())
        return;
    connect(&push, &PushService::registered, this, &Quibbo::pn_registerSuccessHandler, Qt::UniqueConnection);
    connect(&push, &PushService::messageReceived, this, &Quibbo::pn_notificationHandler, Qt::UniqueConnection);
    push.registerWithSender(_platform.settings().pushSenderId);
}

void Quibbo::setUpSocialNetwork()
{
    _platform.social().initialize(_platform.settings().socialAppId);
}

void Quibbo::setUpDialogs()
{
    _platform.dialogs().setUp();
}

void Quibbo::setUpRatingPrompt()
{
    RatingPrompt &rating = _platform.rating();
    // Each step runs only when the one before it worked.
    (void)(rating.setUp() && rating.setLaunchesUntilPrompt(3) && rating.setSignificantEventsUntilPrompt(4) && rating.setDaysBeforeReminding(1)
        && rating.setStore(RatingPrompt::Implementation::Android, _platform.settings().storeId) && rating.setDebugMode(false)
        && rating.setTitle(QStringLiteral("Tu evaluación"))
        && rating.setMessage(QStringLiteral("Daríamos saltitos de alegría si nos dieras una evaluación."))
        && rating.setLabels(QStringLiteral("Si"), QStringLiteral("Nunca"), QStringLiteral("No")) && rating.applicationLaunched());
}

void Quibbo::setUpLocalNotifications()
{
    LocalNotifications &notifications = _platform.notifications();
    if (!notifications.setUp())
        return;
    _notificationsSetUp = true;
    connect(&notifications, &LocalNotifications::notificationSelected, this, &Quibbo::clearNotifications, Qt::UniqueConnection);
}

void Quibbo::onDeactivated()
{
    clearNotifications();
}

void Quibbo::clearNotifications()
{
    // Without the service (unsupported, or its set-up failed) there is nothing of ours to clear.
    if (!_notificationsSetUp)
        return;
    _platform.notifications().clearAll();
}

void Quibbo::pn_registerSuccessHandler(const QString &registrationId)
{
    LocalStore &store = _platform.stores().regId;
    store.setField(QStringLiteral("regID"), registrationId);
    store.flush();
}

void Quibbo::pn_notificationHandler(const QString &payload)
{
    // Read as JSON and left alone: the main menu and the match screen listen for themselves.
    QJsonParseError error;
    QJsonDocument::fromJson(payload.toUtf8(), &error);
}
