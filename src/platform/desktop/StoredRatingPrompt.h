#pragma once

#include "platform/LocalStore.h"
#include "platform/RatingPrompt.h"

class DialogService;
class SystemServices;

// Our own rating prompt: counts launches and significant events in the local store "rating"
// and asks through the alert dialogs once both thresholds are reached. "Nunca" stops it for
// good, a rating too; "No" asks again after the reminding time, counted in days.
class StoredRatingPrompt final : public RatingPrompt
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StoredRatingPrompt)

public:
    static inline const QString dialogId = QStringLiteral("ratingPrompt");

    StoredRatingPrompt(DialogService &dialogs, SystemServices &system, const QString &storeFolder, QObject *parent = nullptr);

    void setUp() override;
    void setLaunchesUntilPrompt(int launches) override { _launchesUntilPrompt = launches; }
    void setSignificantEventsUntilPrompt(int events) override { _eventsUntilPrompt = events; }
    void setDaysBeforeReminding(int days) override { _daysBeforeReminding = days; }
    void setStore(Implementation implementation, const QString &storeId) override;
    void setDebugMode(bool on) override { _debug = on; }
    void setTitle(const QString &title) override { _title = title; }
    void setMessage(const QString &message) override { _message = message; }
    void setLabels(const QString &rateNow, const QString &never, const QString &notNow) override;
    void applicationLaunched() override;
    void userDidSignificantEvent() override;

    QUrl storeUrl() const;

private:
    int count(const QString &field) const;
    void increment(const QString &field);
    void promptIfDue();
    void onDialogClosed(const QString &id, const QString &buttonIndex);
    void onDialogCancelled(const QString &id);

    DialogService &_dialogs;
    SystemServices &_system;
    LocalStore _store;
    int _launchesUntilPrompt = 3;
    int _eventsUntilPrompt = 4;
    int _daysBeforeReminding = 1;
    QString _storeId;
    bool _debug = false;
    bool _showing = false;
    QString _title;
    QString _message;
    QString _rateNow = QStringLiteral("Si");
    QString _never = QStringLiteral("Nunca");
    QString _notNow = QStringLiteral("No");
};
