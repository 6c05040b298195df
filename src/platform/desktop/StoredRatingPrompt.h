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

    bool setUp() override;
    bool setLaunchesUntilPrompt(int launches) override { _launchesUntilPrompt = launches; return true; }
    bool setSignificantEventsUntilPrompt(int events) override { _eventsUntilPrompt = events; return true; }
    bool setDaysBeforeReminding(int days) override { _daysBeforeReminding = days; return true; }
    bool setStore(Implementation implementation, const QString &storeId) override;
    bool setDebugMode(bool on) override { _debug = on; return true; }
    bool setTitle(const QString &title) override { _title = title; return true; }
    bool setMessage(const QString &message) override { _message = message; return true; }
    bool setLabels(const QString &rateNow, const QString &never, const QString &notNow) override;
    bool applicationLaunched() override;
    bool userDidSignificantEvent() override;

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
