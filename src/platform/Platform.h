#pragma once

#include "kit/ScreenServices.h"
#include "kit/Settings.h"
#include "platform/DialogService.h"
#include "platform/LocalNotifications.h"
#include "platform/PushService.h"
#include "platform/RatingPrompt.h"
#include "platform/ShareSheet.h"
#include "platform/SocialNetwork.h"
#include "platform/SoundPlayer.h"
#include "platform/Stores.h"
#include "platform/SystemServices.h"

#include <QNetworkAccessManager>

#include <functional>
#include <memory>

class ServerRequest;

// The services of the device the app runs on, handed to the home view and reached by every
// screen through its stage. The desktop build and the tests fill it with their own services.
class Platform final : public ScreenServices
{
    Q_DISABLE_COPY_MOVE(Platform)

public:
    struct Services
    {
        std::unique_ptr<PushService> push;
        std::unique_ptr<SocialNetwork> social;
        std::unique_ptr<DialogService> dialogs;
        std::unique_ptr<RatingPrompt> rating;
        std::unique_ptr<LocalNotifications> notifications;
        std::unique_ptr<ShareSheet> share;
        std::unique_ptr<SoundPlayer> sounds;
        std::unique_ptr<SystemServices> system;
        // The HTTP client of every request; the platform makes Qt's own when none is given.
        std::unique_ptr<QNetworkAccessManager> network;
    };

    Platform(const Settings &settings, Services services);
    ~Platform();

    const Settings &settings() const { return _settings; }
    Stores &stores() { return *_stores; }
    QNetworkAccessManager &network() { return *_network; }

    PushService &push() { return *_services.push; }
    SocialNetwork &social() { return *_services.social; }
    DialogService &dialogs() { return *_services.dialogs; }
    RatingPrompt &rating() { return *_services.rating; }
    LocalNotifications &notifications() { return *_services.notifications; }
    ShareSheet &share() { return *_services.share; }
    SoundPlayer &sounds() { return *_services.sounds; }
    SystemServices &system() { return *_services.system; }

    // A request to "/QuibboES/" + script on the game server. It lives on the platform, not on
    // the screen that sends it, so a reply for a left screen still finds its request.
    ServerRequest *gameRequest(const QString &script) override;
    QObject *loadClick(QObject *owner) override;
    void playClick(QObject *click) override;
    bool soundOn() const override;
    QString ownUserName() const override;
    void shareInvitation(InviteWording wording) override;
    // A request to a path of the word-suggestion server.
    ServerRequest *wordRequest(const QString &path);
    // `deviceid` as the game server receives it.
    QString deviceId() const;

    // A uniform number in [0, 1) for the game's random draws; tests fix the sequence.
    double randomUnit() const { return _random(); }
    void setRandomSource(std::function<double()> random) { _random = std::move(random); }

private:
    Settings _settings;
    Services _services;
    std::unique_ptr<Stores> _stores;
    std::unique_ptr<QNetworkAccessManager> _network;
    std::unique_ptr<QObject> _requests;
    std::function<double()> _random;
};

// The services of this desktop build: Qt where Qt has them, "unsupported" where it has none.
Platform::Services desktopServices(const Settings &settings);
