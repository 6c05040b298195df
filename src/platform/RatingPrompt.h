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
    // Each reports false when the service cannot do it.
    virtual bool setUp() = 0;
    virtual bool setLaunchesUntilPrompt(int launches) = 0;
    virtual bool setSignificantEventsUntilPrompt(int events) = 0;
    virtual bool setDaysBeforeReminding(int days) = 0;
    virtual bool setStore(Implementation implementation, const QString &storeId) = 0;
    virtual bool setDebugMode(bool on) = 0;
    virtual bool setTitle(const QString &title) = 0;
    virtual bool setMessage(const QString &message) = 0;
    virtual bool setLabels(const QString &rateNow, const QString &never, const QString &notNow) = 0;
    virtual bool applicationLaunched() = 0;
    virtual bool userDidSignificantEvent() = 0;

Q_SIGNALS:
    void promptShown();
    void promptCancelled();
    void rateChosen();
    void laterChosen();
    void declineChosen();
};
