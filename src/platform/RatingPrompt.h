#pragma once

#include <QObject>
#include <QString>

// The prompt asking the player to rate the app, after some launches and significant events.
class RatingPrompt : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RatingPrompt)

public:
    enum class Implementation { Android };

    using QObject::QObject;
    // Each may throw PlatformFailure.
    virtual void setUp() = 0;
    virtual void setLaunchesUntilPrompt(int launches) = 0;
    virtual void setSignificantEventsUntilPrompt(int events) = 0;
    virtual void setDaysBeforeReminding(int days) = 0;
    virtual void setStore(Implementation implementation, const QString &storeId) = 0;
    virtual void setDebugMode(bool on) = 0;
    virtual void setTitle(const QString &title) = 0;
    virtual void setMessage(const QString &message) = 0;
    virtual void setLabels(const QString &rateNow, const QString &never, const QString &notNow) = 0;
    virtual void applicationLaunched() = 0;
    virtual void userDidSignificantEvent() = 0;

Q_SIGNALS:
    void promptShown();
    void promptCancelled();
    void rateChosen();
    void laterChosen();
    void declineChosen();
};
