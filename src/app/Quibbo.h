#pragma once

#include <QObject>
#include <memory>

class Platform;
class QuibboHomeView;

// The application: sets up the platform services once, keeps the push registration id and
// clears the shown notifications when the app leaves the foreground. It has no screen of its own.
class Quibbo final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Quibbo)

public:
    explicit Quibbo(Platform &platform, QObject *parent = nullptr);
    ~Quibbo() override;

    // Runs the set-up sequence, then builds and shows the home view. Once per run.
    void initialize();
    QuibboHomeView *homeView() const { return _homeView.get(); }

private:
    void setUpPush();
    void setUpSocialNetwork();
    void setUpDialogs();
    void setUpRatingPrompt();
    void setUpLocalNotifications();
    void onDeactivated();
    void pn_registerSuccessHandler(const QString &registrationId);
    void pn_notificationHandler(const QString &payload);
    void clearNotifications();

    Platform &_platform;
    std::unique_ptr<QuibboHomeView> _homeView;
    bool _initialized = false;
    bool _notificationsSetUp = false;
};
