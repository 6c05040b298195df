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
    explicit FakeRatingPrompt(CallLog *log = nullptr, QObject *parent = nullptr);

    void setUp() override;
    void setLaunchesUntilPrompt(int launches) override;
    void setSignificantEventsUntilPrompt(int events) override;
    void setDaysBeforeReminding(int days) override;
    void setStore(Implementation implementation, const QString &storeId) override;
    void setDebugMode(bool on) override;
    void setTitle(const QString &title) override;
    void setMessage(const QString &message) override;
    void setLabels(const QString &rateNow, const QString &never, const QString &notNow) override;
    void applicationLaunched() override;
    void userDidSignificantEvent() override;

    int significantEvents() const { return callCount(QStringLiteral("userDidSignificantEvent")); }

    // The player's side of the prompt.
    void showPrompt();
    void chooseRate();
    void chooseLater();
    void chooseDecline();
    void cancelPrompt();
};
