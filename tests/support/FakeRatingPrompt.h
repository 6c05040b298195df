/*
 * Joins the app's interface to the prompt with the recorder: the overrides leave entries in
 * calls(), and the player's methods emit the signals inherited from RatingPrompt.
 */
#pragma once

#include "platform/RatingPrompt.h"
#include "support/FakeRecorder.h"

// The rating prompt: its settings are recorded with their values, in order
// ("setLaunchesUntilPrompt:3", "setStore:Android|com.quibbo.es", "setDebugMode:false").
class FakeRatingPrompt final : public RatingPrompt, public FakeRecorder
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FakeRatingPrompt)

public:
    // The log is not owned and has to outlive the calls made here; without one, the calls are kept
    // only in this object.
    explicit FakeRatingPrompt(CallLog *log = nullptr, QObject *parent = nullptr);

    bool setUp() override;
    bool setLaunchesUntilPrompt(int launches) override;
    bool setSignificantEventsUntilPrompt(int events) override;
    bool setDaysBeforeReminding(int days) override;
    bool setStore(Implementation implementation, const QString &storeId) override;
    bool setDebugMode(bool on) override;
    bool setTitle(const QString &title) override;
    bool setMessage(const QString &message) override;
    bool setLabels(const QString &rateNow, const QString &never, const QString &notNow) override;
    bool applicationLaunched() override;
    bool userDidSignificantEvent() override;

    // Taken from the recorded calls, so clearCalls sets it back to 0, and a call scripted to fail
    // counts too.
    int significantEvents() const { return callCount(QStringLiteral("userDidSignificantEvent")); }

    // The player's side of the prompt.
    void showPrompt();
    // The answers keep no state and work without showPrompt before them.
    void chooseRate();
    void chooseLater();
    void chooseDecline();
    void cancelPrompt();
};
